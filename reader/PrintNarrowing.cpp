#include "reader/PrintNarrowing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace folistra {

int TableShrink(int bestWidth, int rows)
{
    if (bestWidth <= kPrintTableWidth || rows <= 0)
        return 0;
    const double excess = double(bestWidth) - kPrintTableWidth;
    // nearbyint rounds to nearest, ties to even, in the default rounding mode.
    return int(std::nearbyint(excess / rows));
}

void NarrowWideTables(platform::TRVDocument &doc)
{
    const int count = doc.ItemCount();
    for (int i = 0; i < count; ++i) {
        platform::TRVTable *table = doc.GetTable(i);
        if (!table || table->BestWidth <= kPrintTableWidth)
            continue;
        const int shrink = TableShrink(table->BestWidth, table->RowCount());
        for (int r = 0; r < table->RowCount(); ++r)
            for (int c = 0; c < table->CellCount(r); ++c)
                if (platform::TRVTableCell *cell = table->Cell(r, c)) {
                    // Widths come from stored documents: keep the sum in range.
                    const long long width = (long long)cell->BestWidth - shrink;
                    cell->BestWidth = int(std::max<long long>(width, std::numeric_limits<int>::min()));
                }
        table->BestWidth = kPrintTableWidth;
    }
}

} // namespace folistra
