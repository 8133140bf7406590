#pragma once
// How the old provider names the columns of a result, on which the programs'
// FieldByName calls rely ("img.id", "data.absindex", plain "caption").

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// One result column as the engine describes it.
struct TResultColumn {
    QString shown;  // the name the statement gives it: an alias or the engine's own
    QString table;  // the table it is read from; empty for an expression
    QString origin; // its name in that table; empty for an expression
};

// Whether table `table` has a column named `column` (case-insensitive).
using TTableHasColumn = std::function<bool(const QString &table, const QString &column)>;

// The field name of `column` in a result that reads `tables`: an expression or
// an aliased column keeps its shown name; a table column is "table.column"
// exactly when more than one of `tables` has a column of that name, else the
// bare column name.
QString ProviderColumnName(const TResultColumn &column, const QStringList &tables,
                           const TTableHasColumn &hasColumn);

} // namespace platform
