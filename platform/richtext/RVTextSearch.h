#pragma once
// The document walks of the search windows, on a document as loaded (no
// layout): a match lies inside the text of one item, so a string running
// across a change of look, a line or a paragraph is not found.
// Nothing throws but std::bad_alloc.

#include "platform/richtext/AnsiFold.h"
#include "platform/richtext/RVDocument.h"

namespace platform {

// The number of text items holding the search text: the document's own items
// in order and, for each table, its rows in order and the cells each row holds
// (places covered by a merged cell skipped), nested tables to any depth.
// Pictures, breaks and other items count nothing.
int CountTextItemsContaining(const TRVDocument &doc, const TAnsiMatcher &text);

// The index of the first top-level item whose text holds the search text, or
// -1. Table cells are not visited; an item that is no text has no text.
int FirstTopLevelItemContaining(const TRVDocument &doc, const TAnsiMatcher &text);

} // namespace platform
