#pragma once
// The two phases of the reader's search, without a window: the search window
// runs them on its query, progress bar and hit list, the benchmark on bare
// ones. The texts phase is the book layer's search core, given what is the
// reader's own: its query text, its cipher, and tables searched to any depth.

#include "book/SearchDocument.h"
#include "book/SearchReport.h"

#include <QByteArray>
#include <QString>

namespace platform {
class TADOQuery;
} // namespace platform

namespace book {
class TSearchPool;
} // namespace book

namespace folistra {

using TSearchReport = book::TSearchReport;

// Titles: every `data` row in section order; a hit when the lower-cased
// search text occurs in the lower-cased caption ("ANSI" case mapping).
// Throws platform::EDatabaseError.
void SearchTitles(platform::TADOQuery &query, const QString &text, const TSearchReport &report);

// What the core needs of the reader's documents: native streams enciphered
// with `key`, every text item searched, table cells at any depth included.
book::TSearchRules ReaderSearchRules(const QByteArray &key);

// Texts: every link from a section to a document, in section order; a
// document gives one hit when any text item of it, table cells included,
// holds the search text. In parallel on `pool` when there is one (see
// book/SearchTexts.h), else row by row on `query`. Throws
// platform::EDatabaseError.
void SearchTexts(book::TSearchPool *pool, platform::TADOQuery &query, const QString &text,
                 const QByteArray &key, const TSearchReport &report);

} // namespace folistra
