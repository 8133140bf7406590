// The plans SQLite makes for the queries the programs run on a section change
// and for the walk over all documents: never an automatic index (one on `doc`
// copies every stored document), and on makebook's layout never a table
// scanned inside a loop, nor a sort that holds every document.

#include "book/BookSql.h"
#include "catalog/CatalogSql.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "reader/ReaderSql.h"
#include "tools/makebook/BookWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::TADOConnection;
using platform::TADOQuery;

// What the programs run when a section is selected, and their searches: the
// walk over all documents (and the reader's over all titles), as they run them.
QStringList ReaderQueries()
{
    return {book::SectionRowSql(2), book::SectionDocumentsSql(3), folistra::SectionPicturesSql(3),
            folistra::TitlesSearchSql(), folistra::TextsSearchSql(), book::SearchPlanSql()};
}
QStringList CatalogQueries()
{
    return {book::SectionRowSql(2), book::SectionDocumentsSql(3), vitrane::SectionPicturesSql(3),
            vitrane::SectionTableSql(3), vitrane::TextsSearchSql(), book::SearchPlanSql()};
}

struct PlanRow {
    int order = 0;
    QString detail;
};

QList<PlanRow> Plan(TADOConnection &connection, const QString &sql)
{
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    query.Open();
    QList<PlanRow> rows;
    for (; !query.Eof(); query.Next())
        rows.append({query.FieldByName(QStringLiteral("order")).AsInteger(),
                     query.FieldByName(QStringLiteral("detail")).AsString()});
    return rows;
}

QString Describe(const QList<PlanRow> &plan)
{
    QString text;
    for (const PlanRow &r : plan)
        text += QStringLiteral("\n  %1 %2").arg(r.order).arg(r.detail);
    return text;
}

// A table read in full inside a loop over another: "SCAN TABLE t" with no
// index, below the outermost loop.
bool ScansInsideALoop(const QList<PlanRow> &plan)
{
    for (const PlanRow &r : plan)
        if (r.order > 0 && r.detail.startsWith(QLatin1String("SCAN TABLE"))
            && !r.detail.contains(QLatin1String(" USING ")))
            return true;
    return false;
}

struct LayoutCase {
    const char *name;
    makebook::BookKind kind;
    bool bare;
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.name;
}

makebook::Book SmallBook(makebook::BookKind kind)
{
    makebook::Book book;
    book.kind = kind;
    for (int i = 0; i < 12; ++i) {
        const int s = book.AddSection(QStringLiteral("Раздел %1").arg(i), i % 3 == 0 ? -1 : i - 1);
        book.AddDocument(100 + i, "{\\rtf1 text " + QByteArray::number(i) + "}", s);
        book.AddPicture(200 + i, QStringLiteral("Рис. %1").arg(i), "jpeg", s);
        if (kind == makebook::BookKind::Catalog) {
            QStringList values;
            for (int v = 0; v < 14; ++v)
                values << QString::number(v);
            book.AddTableRow(300 + i, values, s);
        }
    }
    if (kind == makebook::BookKind::Catalog)
        book.catalogAbout = QByteArray("{\\rtf1 about}");
    return book;
}

class Plans : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override
    {
        makebook::WriteOptions options;
        options.bareLayout = GetParam().bare;
        const makebook::WrittenBook out = makebook::WriteBook(SmallBook(GetParam().kind), dir_.path(), options);
        connection_.SetKeyEncoding(GetParam().kind == makebook::BookKind::Reader
                                       ? platform::PasswordEncoding::Latin1
                                       : platform::PasswordEncoding::Utf8);
        connection_.SetConnectionString(out.ConnectionString());
        connection_.Open();
    }

    QStringList Queries() const
    {
        return GetParam().kind == makebook::BookKind::Reader ? ReaderQueries() : CatalogQueries();
    }

    QTemporaryDir dir_;
    TADOConnection connection_;
};

TEST_P(Plans, NoQueryBuildsAnAutomaticIndex)
{
    for (const QString &sql : Queries()) {
        const QList<PlanRow> plan = Plan(connection_, sql);
        ASSERT_FALSE(plan.isEmpty()) << sql.toStdString();
        for (const PlanRow &r : plan)
            EXPECT_FALSE(r.detail.contains(QLatin1String("AUTOMATIC")))
                << sql.toStdString() << Describe(plan).toStdString();
    }
}

TEST_P(Plans, ASectionsDocumentsComeBackWhateverTheLayout)
{
    TADOQuery query;
    query.SetConnection(&connection_);
    query.SQL().Add(book::SectionDocumentsSql(3));
    query.Open();
    ASSERT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldByName(QStringLiteral("doc.id")).AsInteger(), 102);
}

// Over the whole book, whatever the layout: every document once, in section
// order (on a book without keys the statement is planned again with automatic
// indexes rather than scan a table inside a loop).
TEST_P(Plans, TheWalkOverAllDocumentsGivesEachOnceInSectionOrder)
{
    TADOQuery query;
    query.SetConnection(&connection_);
    query.SQL().Add(folistra::TextsSearchSql());
    query.Open();
    ASSERT_EQ(query.RecordCount(), 12);
    for (int i = 0; !query.Eof(); query.Next(), ++i) {
        EXPECT_EQ(query.FieldByName(QStringLiteral("data.absindex")).AsInteger(), i);
        EXPECT_EQ(query.FieldByName(QStringLiteral("doc.id")).AsInteger(), 100 + i);
    }
}

// A book without keys large enough that the nested scans run past their
// budget: the statement is stopped, planned again, and still gives every
// document once, in order, and navigates.
TEST(PlansBudget, AWholeBookJoinPlannedAgainGivesTheSameRows)
{
    QTemporaryDir dir;
    makebook::Book book;
    book.kind = makebook::BookKind::Catalog;
    book.catalogAbout = QByteArray("{\\rtf1 about}");
    constexpr int kSections = 300;
    for (int i = 0; i < kSections; ++i)
        book.AddDocument(1000 - i, "{\\rtf1 " + QByteArray::number(i) + "}", book.AddSection(QString::number(i)));
    makebook::WriteOptions options;
    options.bareLayout = true;
    const makebook::WrittenBook out = makebook::WriteBook(book, dir.path(), options);
    TADOConnection connection;
    connection.SetConnectionString(out.ConnectionString());
    connection.Open();
    TADOQuery all;
    all.SetConnection(&connection);
    all.SQL().Add(vitrane::TextsSearchSql());
    all.Open();
    ASSERT_EQ(all.RecordCount(), kSections);
    for (int i = 0; !all.Eof(); all.Next(), ++i)
        ASSERT_EQ(all.FieldByName(QStringLiteral("doc.id")).AsInteger(), 1000 - i);
    all.Last();
    EXPECT_EQ(all.FieldByName(QStringLiteral("data.absindex")).AsInteger(), kSections - 1);
    // The connection plans without automatic indexes again afterwards.
    const QList<PlanRow> section = Plan(connection, book::SectionDocumentsSql(3));
    for (const PlanRow &r : section)
        EXPECT_FALSE(r.detail.contains(QLatin1String("AUTOMATIC"))) << Describe(section).toStdString();
}

// makebook's layout: `id` columns are row keys, the link columns indexed.
class KeyedPlans : public Plans {};

TEST_P(KeyedPlans, EveryJoinFollowsAKeyOrAnIndex)
{
    for (const QString &sql : Queries()) {
        const QList<PlanRow> plan = Plan(connection_, sql);
        EXPECT_FALSE(ScansInsideALoop(plan)) << sql.toStdString() << Describe(plan).toStdString();
    }
    // The searches' walks run in section order along data's index: no sort
    // that would hold every document at once. The workers' ranges also scan
    // no whole table (else the search keeps to one walk).
    QStringList walks = {book::SearchRangeSql()};
    if (GetParam().kind == makebook::BookKind::Reader)
        walks << folistra::TitlesSearchSql() << folistra::TextsSearchSql();
    else
        walks << vitrane::TextsSearchSql();
    for (const QString &sql : walks) {
        const QList<PlanRow> all = Plan(connection_, sql);
        for (const PlanRow &r : all)
            EXPECT_FALSE(r.detail.contains(QLatin1String("TEMP B-TREE")))
                << sql.toStdString() << Describe(all).toStdString();
    }
    const QList<PlanRow> range = Plan(connection_, book::SearchRangeSql());
    for (const PlanRow &r : range)
        EXPECT_FALSE(r.detail.startsWith(QLatin1String("SCAN "))) << Describe(range).toStdString();
    const QList<PlanRow> section = Plan(connection_, book::SectionDocumentsSql(3));
    ASSERT_EQ(section.size(), 2) << Describe(section).toStdString();
    EXPECT_TRUE(section[1].detail.contains(QLatin1String("doc USING INTEGER PRIMARY KEY")))
        << Describe(section).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Layouts, Plans,
                         ::testing::Values(LayoutCase{"reader", makebook::BookKind::Reader, false},
                                           LayoutCase{"catalog", makebook::BookKind::Catalog, false},
                                           LayoutCase{"reader_bare", makebook::BookKind::Reader, true},
                                           LayoutCase{"catalog_bare", makebook::BookKind::Catalog, true}),
                         [](const auto &info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Layouts, KeyedPlans,
                         ::testing::Values(LayoutCase{"reader", makebook::BookKind::Reader, false},
                                           LayoutCase{"catalog", makebook::BookKind::Catalog, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
