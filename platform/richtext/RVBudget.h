#pragma once
// How much of a stored document a view agrees to lay out. Layout takes time
// and memory in proportion to paragraphs and characters: a document beyond
// any limit is not laid out, and the view shows a message in its place. The
// defaults stand far above real sections (a 2 MB section of text holds about
// 500,000 characters in under 2,000 paragraphs) and keep the largest document
// allowed within a few seconds and a few hundred megabytes.

#include "platform/richtext/RVDocument.h"

#include <QString>

namespace platform {

struct TRVBudget {
    qint64 MaxBytes = qint64(64) << 20; // the stored form, before it is read
    int MaxParagraphs = 100000;         // the paragraphs of table cells too
    qint64 MaxCharacters = 3000000;
    qint64 MaxItems = 1000000;          // runs, pictures, breaks, tables, in cells too

    // Counts paragraphs, characters and items, stopping as soon as one is over.
    bool Fits(const TRVDocument &doc) const;
    // The text shown in place of a document beyond the budget.
    static QString Message();
};

} // namespace platform
