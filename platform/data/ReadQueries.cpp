/*
 * Each helper builds one TReadStatement on the caller's connection and steps it to the end or to a
 * row cap; Compiles only constructs one and reports whether construction threw EDatabaseError.
 */
#include "platform/data/ReadQueries.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/TReadConnection.h"
#include "platform/data/TReadStatement.h"

namespace platform {

std::vector<qint64> Integers(TReadConnection &connection, const QString &sql, int limit)
{
    TReadStatement statement(connection, sql);
    std::vector<qint64> values;
    // The size test runs before Step, so no row past the cap is fetched; a limit of zero or less
    // returns empty without stepping.
    while (int(values.size()) < limit && statement.Step())
        values.push_back(statement.Int(0));
    return values;
}

QStringList Plan(TReadConnection &connection, const QString &sql)
{
    TReadStatement statement(connection, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList lines;
    while (statement.Step())
        lines << statement.Text(3);
    return lines;
}

bool Compiles(TReadConnection &connection, const QString &sql)
{
    try {
        TReadStatement statement(connection, sql);
        return true;
    } catch (const EDatabaseError &) {
        return false;
    }
}

} // namespace platform
