/*
 * Walks a loaded document's items to count, or to locate, the text items in which the matcher
 * finds the search text. The count recurses into the document of each present table cell, so
 * nested tables add to it. The locating walk stays among top-level items.
 */
#include "platform/richtext/RVTextSearch.h"

namespace platform {

int CountTextItemsContaining(const TRVDocument &doc, const TAnsiMatcher &text)
{
    int count = 0;
    for (int i = 0; i < doc.ItemCount(); ++i) {
        const TRVItem &item = doc.Item(i);
        if (item.IsText()) {
            if (text.In(item.Text))
                ++count;
        } else if (const TRVTable *table = doc.GetTable(i)) {
            for (int r = 0; r < table->RowCount(); ++r)
                for (int c = 0; c < table->CellCount(r); ++c)
                    if (const TRVTableCell *cell = table->Cell(r, c))
                        count += CountTextItemsContaining(cell->Document(), text);
        }
    }
    return count;
}

int FirstTopLevelItemContaining(const TRVDocument &doc, const TAnsiMatcher &text)
{
    for (int i = 0; i < doc.ItemCount(); ++i) {
        const TRVItem &item = doc.Item(i);
        // The scan runs in index order, so the lowest matching index is returned.
        if (item.IsText() && text.In(item.Text))
            return i;
    }
    return -1;
}

} // namespace platform
