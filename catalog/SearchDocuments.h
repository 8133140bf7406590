#pragma once
// The catalogue's search over the section texts, without a window: the search
// window runs it on its query, progress bar and hit list. It is the book
// layer's search core, given what is the catalogue's own: its query text,
// plain RTF documents read onto its style sheet, top-level items only.

#include "book/SearchDocument.h"
#include "book/SearchReport.h"

#include <QString>

namespace platform {
class TADOQuery;
class TRVStyle;
} // namespace platform

namespace book {
class TSearchPool;
} // namespace book

namespace vitrane {

using TSearchReport = book::TSearchReport;

// What the core needs of the catalogue's documents: plain RTF mapped onto
// `sheet` as the text view maps it, top-level text items searched.
book::TSearchRules CatalogSearchRules(const platform::TRVStyle &sheet);

// Every link from a section to a document, in section order: a document gives
// one hit when one of its top-level text items holds the search text ("ANSI"
// case mapping); table cells are not searched. In parallel on `pool` when
// there is one (see book/SearchTexts.h), else row by row on `query`. Throws
// platform::EDatabaseError.
void SearchDocuments(book::TSearchPool *pool, platform::TADOQuery &query,
                     const platform::TRVStyle &sheet, const QString &text,
                     const TSearchReport &report);

} // namespace vitrane
