// The old provider's column names, as a table: bare unless another read table
// has a column of that name, aliases and expressions as the statement gives them.

#include "platform/data/ColumnNaming.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

using platform::ProviderColumnName;
using platform::TResultColumn;

TEST(ColumnNaming, TheOldProvidersRule)
{
    const QHash<QString, QStringList> columns = {
        {QStringLiteral("data"), {"id", "caption", "parent", "absindex"}},
        {QStringLiteral("conn"), {"id", "id_data", "id_doc", "id_img", "absindex"}},
        {QStringLiteral("img"), {"id", "name", "img", "absindex"}},
        {QStringLiteral("doc"), {"id", "doc"}},
    };
    const platform::TTableHasColumn has = [&](const QString &table, const QString &column) {
        return columns.value(table.toLower()).contains(column, Qt::CaseInsensitive);
    };
    struct Case {
        const char *shown, *table, *origin;
        QStringList tables;
        const char *name;
    };
    const QStringList connImg = {"conn", "img"};
    const Case cases[] = {
        {"caption", "data", "caption", {"data"}, "caption"},        // one table
        {"id", "data", "id", {"data"}, "id"},
        {"id", "img", "id", connImg, "img.id"},                     // in both joined tables
        {"id", "conn", "id", connImg, "conn.id"},
        {"name", "img", "name", connImg, "name"},                   // in one of them
        {"ID", "img", "id", connImg, "img.id"},                     // any case is the column's own
        {"img.id", "img", "id", connImg, "img.id"},                 // written qualified
        {"absindex", "data", "absindex", {"data", "conn", "doc"}, "data.absindex"},
        {"doc", "doc", "doc", {"data", "conn", "doc"}, "doc"},
        {"id", "data", "id", {"data", "Conn"}, "data.id"},          // table names any case
        {"next", "data", "absindex", {"data"}, "next"},             // an alias stays
        {"picture", "img", "id", connImg, "picture"},
        {"next", "", "", {"data"}, "next"},                         // an expression
        {"min(absindex)", "", "", {"data", "conn"}, "min(absindex)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        const TResultColumn column{QString::fromUtf8(c.shown), QString::fromUtf8(c.table),
                                   QString::fromUtf8(c.origin)};
        EXPECT_EQ(ProviderColumnName(column, c.tables, has), QString::fromUtf8(c.name));
    }
}

} // namespace
