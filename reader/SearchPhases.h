#pragma once
// The two phases of the reader's search, without a window: the search window
// runs them on its query, hidden viewer, progress bar and hit list, the
// benchmark on bare ones.

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {
class TADOQuery;
class TRichView;
} // namespace platform

namespace folistra {

// Where a phase reports: the number of rows it will visit, the 1-based number
// of each row once visited, and each hit (caption, section index) in row order.
struct TSearchReport {
    std::function<void(int rows)> Rows;
    std::function<void(int recNo)> Visited;
    std::function<void(const QString &caption, int sectionIndex)> Hit;
};

// Titles: every `data` row in section order; a hit when the lower-cased
// search text occurs in the lower-cased caption ("ANSI" case mapping).
// Throws platform::EDatabaseError.
void SearchTitles(platform::TADOQuery &query, const QString &text, const TSearchReport &report);

// Texts: every link from a section to a document, in section order. Each
// document is deciphered with `key`, loaded into `buffer` (not laid out) and
// gives one hit when any text item of it, table cells included, holds the
// search text. A document that does not read is examined as far as it was
// read. Memory holds one document at a time. Throws platform::EDatabaseError.
void SearchTexts(platform::TADOQuery &query, platform::TRichView &buffer, const QString &text,
                 const QByteArray &key, const TSearchReport &report);

} // namespace folistra
