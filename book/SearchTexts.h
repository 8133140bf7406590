#pragma once
// The search over a book's documents, run on the caller's (GUI) thread: one
// hit (caption, section index) per document that holds the search text, in
// ascending section order, the rows counted and visited as the report asks.
//
// With a pool whose workers read the book and a book whose indexes serve a
// range of sections, the documents are read and tested in parallel (see
// SearchPool.h). Otherwise (no pool, a book without those indexes, or a
// section index stored as something other than an integer) the program's
// own query text is walked row by row on `query`, with the same tester, as
// the programs did before: its rows, its order and its errors.
// Throws platform::EDatabaseError; the hits reported until then stay.

#include "book/SearchDocument.h"
#include "book/SearchReport.h"

#include <QString>

namespace platform {
class TADOQuery;
} // namespace platform

namespace book {

class TSearchPool;

void SearchTexts(TSearchPool *pool, platform::TADOQuery &query, const QString &sql,
                 const TSearchRules &rules, const QString &text, const TSearchReport &report);

} // namespace book
