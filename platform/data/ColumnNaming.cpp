/*
 * Picks the field name a result column gets: expressions and aliased columns keep the engine's
 * name, and table columns are qualified only when the name is ambiguous.
 */
#include "platform/data/ColumnNaming.h"

namespace platform {

QString ProviderColumnName(const TResultColumn &column, const QStringList &tables,
                           const TTableHasColumn &hasColumn)
{
    if (column.table.isEmpty() || column.origin.isEmpty())
        return column.shown;
    const bool aliased =
        column.shown.compare(column.origin, Qt::CaseInsensitive) != 0
        && column.shown.compare(column.table + QLatin1Char('.') + column.origin, Qt::CaseInsensitive) != 0;
    if (aliased)
        return column.shown;
    int having = 0;
    for (const QString &joined : tables)
        if (hasColumn(joined, column.origin))
            ++having;
    // Example: origin "id" read from img, where both img and data have an id column, gives
    // "img.id"; if only img has one, it gives "id".
    return having > 1 ? column.table + QLatin1Char('.') + column.origin : column.origin;
}

} // namespace platform
