#pragma once
// Small questions asked of a TReadConnection on the thread that uses it: the
// keys a query gives, the engine's plan of one, whether a text compiles. Each
// takes one reading statement; anything else throws EDatabaseError, as does a
// failed step.

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

class TReadConnection;

// The first column of every row of a SELECT, as 64-bit integers (NULL 0), in
// the order the engine gives; at most `limit` rows.
std::vector<qint64> Integers(TReadConnection &connection, const QString &sql, int limit);

// The engine's plan of a SELECT, one line per step, as EXPLAIN QUERY PLAN
// gives it.
QStringList Plan(TReadConnection &connection, const QString &sql);

// Whether the statement compiles (a column or table it names exists).
bool Compiles(TReadConnection &connection, const QString &sql);

} // namespace platform
