#pragma once
// The text of a statement that counts the rows of one SELECT without reading
// its result columns, for TADOQuery::Open:
//
//   SELECT count(*) FROM (<select without its ORDER BY>)
//
// The select's top-level ORDER BY is left out: order changes no count, and a
// sort would read every column of every row into the sorter. Its LIMIT and
// OFFSET stay. SQLite folds such a subquery into the count, so the engine
// reads only what the joins and the WHERE need: a row's stored blobs are
// never read.
//
// `select` is the text of one statement (what follows its first top-level
// ';' is ignored). The result is empty when the text cannot be split safely
// (a quote or comment left open, unbalanced parentheses); the caller then
// counts another way. The result may still fail to prepare (the statement is
// no plain SELECT, for example EXPLAIN): the caller must handle that too.

#include <QByteArray>

namespace platform {

QByteArray RowCountText(const QByteArray &select);

} // namespace platform
