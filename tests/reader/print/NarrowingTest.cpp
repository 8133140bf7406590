// The narrowing of wide tables in the reader's print copy.

#include "reader/PrintNarrowing.h"

#include <gtest/gtest.h>

using namespace folistra;
using platform::TRVDocument;
using platform::TRVTable;

namespace {

// Each case is one table with three columns. tableWidth is the table's BestWidth before narrowing,
// and rows is its row count. Read from the cases, shrink is the excess over kPrintTableWidth
// (710), divided by the rows and rounded half to even: for 717 and 2 rows, 7 / 2 = 3.5, which
// gives 4.
struct NarrowCase {
    int tableWidth;
    int rows;
    int cellWidth;
    int shrink;     // what every cell loses
};

class Narrowing : public ::testing::TestWithParam<NarrowCase> {};

// The "before" paragraph is item 0, so the table becomes item 1, which is why GetTable(1) is read
// below.
TEST_P(Narrowing, EveryCellLosesTheShareOfTheExcessAndTheTableFits)
{
    const NarrowCase c = GetParam();
    TRVDocument doc;
    doc.AddTextNL(QStringLiteral("before"), 0, 0);
    TRVTable &table = doc.AddTable(c.rows, 3);
    table.BestWidth = c.tableWidth;
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < 3; ++col)
            table.Cell(r, col)->BestWidth = c.cellWidth;

    // TableShrink is checked on its own first, so a wrong share shows up apart from how
    // NarrowWideTables applies it.
    EXPECT_EQ(TableShrink(c.tableWidth, c.rows), c.shrink);
    NarrowWideTables(doc);

    const TRVTable *after = doc.GetTable(1);
    ASSERT_NE(after, nullptr);
    // Wider tables are capped at kPrintTableWidth, and narrower ones keep their width.
    EXPECT_EQ(after->BestWidth, std::min(c.tableWidth, kPrintTableWidth));
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(after->Cell(r, col)->BestWidth, c.cellWidth - c.shrink) << r << "," << col;
}

// For 900 wide and 4 rows, (900 - 710) / 4 = 47.5, which rounds to 48. Cells at 0 end at -48,
// which shows the width is not clamped at zero.
INSTANTIATE_TEST_SUITE_P(Cases, Narrowing,
                         ::testing::Values(NarrowCase{710, 2, 300, 0},   // exactly the width: untouched
                                           NarrowCase{500, 2, 150, 0},   // narrower: untouched
                                           NarrowCase{711, 3, 200, 0},   // 1/3 rounds to 0
                                           NarrowCase{715, 2, 200, 2},   // 2.5 to the even 2
                                           NarrowCase{717, 2, 200, 4},   // 3.5 to the even 4
                                           NarrowCase{900, 4, 0, 48},    // 47.5 to 48; 0 ends at -48
                                           NarrowCase{800, 1, 300, 90})); // one row takes it all

// The table is 910 wide with 2 rows, so (910 - 710) / 2 = 100. MergeCells(0, 0, 1, 2) makes row 0
// one cell, so Cell(0, 1) is null. The table inside cell (1, 1) keeps 900, so narrowing does not
// go into cell documents.
TEST(Narrowing, MergedPlacesAreSkippedAndNestedTablesKeepTheirWidth)
{
    TRVDocument doc;
    TRVTable &table = doc.AddTable(2, 2);
    table.BestWidth = 910; // shrink 100
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            table.Cell(r, c)->BestWidth = 400;
    ASSERT_TRUE(table.MergeCells(0, 0, 1, 2));
    TRVTable &inner = table.Cell(1, 1)->Document().AddTable(1, 1);
    inner.BestWidth = 900;
    inner.Cell(0, 0)->BestWidth = 900;

    NarrowWideTables(doc);

    const TRVTable &t = *doc.GetTable(0);
    EXPECT_EQ(t.BestWidth, kPrintTableWidth);
    EXPECT_EQ(t.Cell(0, 0)->BestWidth, 300); // the merged cell loses the share once
    EXPECT_EQ(t.Cell(0, 1), nullptr);
    EXPECT_EQ(t.Cell(1, 0)->BestWidth, 300);
    EXPECT_EQ(t.Cell(1, 1)->BestWidth, 300);
    const TRVTable &nested = *t.Cell(1, 1)->Document().GetTable(0);
    EXPECT_EQ(nested.BestWidth, 900);
    EXPECT_EQ(nested.Cell(0, 0)->BestWidth, 900);
}

// The 0x0 table still gets kPrintTableWidth with no rows to divide by. The cell starts at int
// minimum + 5 and loses a huge share, but it ends at int minimum instead of wrapping round.
TEST(Narrowing, ExtremeWidthsNeitherOverflowNorDivideByZero)
{
    TRVDocument doc;
    TRVTable &empty = doc.AddTable(0, 0);
    empty.BestWidth = 5000;
    TRVTable &wide = doc.AddTable(1, 1);
    wide.BestWidth = std::numeric_limits<int>::max();
    wide.Cell(0, 0)->BestWidth = std::numeric_limits<int>::min() + 5;

    NarrowWideTables(doc);

    EXPECT_EQ(doc.GetTable(0)->BestWidth, kPrintTableWidth);
    EXPECT_EQ(doc.GetTable(1)->BestWidth, kPrintTableWidth);
    EXPECT_EQ(doc.GetTable(1)->Cell(0, 0)->BestWidth, std::numeric_limits<int>::min());
}

} // namespace
