#pragma once
// The narrowing of wide tables in the reader's print copy: a top-level table
// wider than the print table width is brought to that width, each of its
// cells losing the excess shared out over the rows. Window-free, so that
// tests call it directly. Nothing here throws.

#include "platform/richtext/RVDocument.h"

namespace folistra {

// The widest a printed table may be, in the units of a table's best width.
inline constexpr int kPrintTableWidth = 710;

// What each cell of a table of this width and row count loses: the excess
// over kPrintTableWidth divided by the rows, to the nearest integer, an
// exact half going to the even neighbour. 0 for a table that is not wider,
// or has no rows.
int TableShrink(int bestWidth, int rows);

// Narrows every top-level table of `doc` wider than kPrintTableWidth: every
// existing cell (merged-away places are skipped) loses TableShrink, unclamped,
// so a cell may end at zero or below; the table's best width becomes
// kPrintTableWidth. Tables inside cells are left alone.
void NarrowWideTables(platform::TRVDocument &doc);

} // namespace folistra
