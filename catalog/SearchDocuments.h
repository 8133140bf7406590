#pragma once
// The catalogue's search over the section texts, without a window: the search
// window runs it on its query, hidden viewer, progress bar and hit list.

#include <QString>

#include <functional>

namespace platform {
class TADOQuery;
class TRichView;
} // namespace platform

namespace vitrane {

// Where the search reports: the number of rows it will visit, the 1-based
// number of each row once visited, and each hit (caption, section index) in
// row order.
struct TSearchReport {
    std::function<void(int rows)> Rows;
    std::function<void(int recNo)> Visited;
    std::function<void(const QString &caption, int sectionIndex)> Hit;
};

// Every link from a section to a document, in section order: the RTF document
// is loaded into `buffer` (not laid out) and gives one hit when one of its
// top-level text items holds the search text ("ANSI" case mapping); table
// cells are not searched. A document that does not read is examined as far
// as it was read. Memory holds one document at a time. Throws
// platform::EDatabaseError.
void SearchDocuments(platform::TADOQuery &query, platform::TRichView &buffer, const QString &text,
                     const TSearchReport &report);

} // namespace vitrane
