// The picture strip's and the columns' arithmetic, without a window.

#include "catalog/ColumnLimits.h"
#include "catalog/StripLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace vitrane;
using platform::TJPEGScale;

TEST(StripArithmetic, DecodeScaleIsTheFirstAtMostTwiceThePanel)
{
    struct Case {
        int picture, panel;
        TJPEGScale scale;
    };
    const Case cases[] = {
        {356, 178, TJPEGScale::jsFullSize},  // exactly twice
        {357, 178, TJPEGScale::jsHalf},      // 179 at half
        {713, 178, TJPEGScale::jsQuarter},   // 357 at half (rounded up), 179 at a quarter
        {1424, 178, TJPEGScale::jsQuarter},  // 356 at a quarter
        {1425, 178, TJPEGScale::jsEighth},   // 357 at a quarter
        {4000, 178, TJPEGScale::jsEighth},   // still 500 at an eighth
        {100, 564, TJPEGScale::jsFullSize},
        {8, 0, TJPEGScale::jsEighth},        // a panel of no width
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodeScaleFor(c.picture, c.panel), c.scale) << c.picture << " in " << c.panel;
}

TEST(StripArithmetic, SlotGeometry)
{
    // 4:3 pictures in a 178 x 465 panel: three slots of 168 x 126.
    const TSlotSize slot = FitToPanelWidth(200, 150, 178);
    EXPECT_EQ(slot.width, 168);
    EXPECT_EQ(slot.height, 126);
    EXPECT_EQ(SlotLeft(178, slot.width), 5);
    EXPECT_EQ(NextSlotTop(kSlotGap, 126), 146);
    EXPECT_EQ(NextSlotTop(146, 126), 282);
    long long used = 0;
    for (int i = 0; i < 3; ++i)
        used = UsedHeightAfter(used, slot.height);
    EXPECT_EQ(used, 408);

    // 100 x 75 in a 564 px panel: 554 x 415.5, the half going to the even 416.
    const TSlotSize wide = FitToPanelWidth(100, 75, 564);
    EXPECT_EQ(wide.width, 554);
    EXPECT_EQ(wide.height, 416);

    // A tall first picture fitted to the height less 20, centred.
    const TSlotSize tall = FitToPanelHeight(300, 900, 465);
    EXPECT_EQ(tall.height, 445);
    EXPECT_EQ(tall.width, 148); // 148.33
    EXPECT_EQ(SlotLeft(178, tall.width), 15);
    EXPECT_EQ(SlotLeft(178, 97), 40); // 40.5: halves to even
    EXPECT_EQ(SlotLeft(178, 95), 42); // 41.5

    // Absurd proportions stay within int.
    EXPECT_EQ(FitToPanelWidth(1, 65500, 1000000).height, 1000000000);
    EXPECT_EQ(NearestPixels(2.5), 2);
    EXPECT_EQ(NearestPixels(-2.5), -2);
    EXPECT_EQ(NearestPixels(3.5), 4);
}

TEST(StripArithmetic, ImageBackAndPagingButtonsAreCentred)
{
    EXPECT_EQ(ImageBackLeft(178, 201), -11); // -11.5 truncated toward zero
    EXPECT_EQ(ImageBackLeft(564, 201), 181);
    const TPagingButtonLefts lefts = PagingButtonLefts(178, 46, 46);
    EXPECT_EQ(lefts.prev, 38);
    EXPECT_EQ(lefts.next, 94);
}

TEST(StripArithmetic, PagingSteps)
{
    struct Case {
        const char *what;
        bool next;
        int top;
        bool backward;
        int shown, count, result;
    };
    const Case cases[] = {
        {"next forward moves by the pictures shown", true, 1, false, 3, 5, 4},
        {"next forward past the end stays", true, 4, false, 3, 5, 4},
        {"next forward landing on the last", true, 4, false, 3, 7, 7},
        {"next backward moves one on", true, 3, true, 3, 5, 4},
        {"prev forward moves one back", false, 4, false, 2, 5, 3},
        {"prev backward moves by the pictures shown", false, 6, true, 3, 7, 3},
        {"prev backward below 1 stays", false, 2, true, 2, 7, 2},
        {"prev backward landing on 1", false, 4, true, 3, 7, 1},
    };
    for (const Case &c : cases) {
        const int got = c.next ? NextPageTop(c.top, c.backward, c.shown, c.count)
                               : PrevPageTop(c.top, c.backward, c.shown);
        EXPECT_EQ(got, c.result) << c.what;
    }
}

TEST(StripArithmetic, PagingButtonsAfterAFill)
{
    struct Case {
        int recNo, count, top;
        bool prev, next;
    };
    const Case cases[] = {
        {3, 5, 1, false, true}, // 1, 2, 3 of 5
        {5, 5, 4, true, false}, // 4, 5
        {1, 5, 3, false, true}, // 3, 2, 1 walking backward
        {3, 3, 1, false, false}, // all shown
        {7, 7, 7, true, false}, // the last alone
        {1, 1, 1, false, false},
    };
    for (const Case &c : cases) {
        const TPagingButtons b = PagingButtonsAfterFill(c.recNo, c.count, c.top);
        EXPECT_EQ(b.prevEnabled, c.prev) << c.recNo << "/" << c.count << " top " << c.top;
        EXPECT_EQ(b.nextEnabled, c.next) << c.recNo << "/" << c.count << " top " << c.top;
    }
}

TEST(StripArithmetic, ClickedPictureBecomesTheFirstWithinTheRecords)
{
    EXPECT_EQ(ClickedSlotTop(1, false, 1, 5), 1);
    EXPECT_EQ(ClickedSlotTop(1, false, 2, 5), 2);
    EXPECT_EQ(ClickedSlotTop(1, false, 3, 5), 3);
    EXPECT_EQ(ClickedSlotTop(3, true, 2, 5), 2);
    EXPECT_EQ(ClickedSlotTop(3, true, 3, 5), 1);
    EXPECT_EQ(ClickedSlotTop(4, false, 3, 5), 5); // 6 kept within the count
    EXPECT_EQ(ClickedSlotTop(1, true, 3, 5), 1);  // -1 kept at 1
    EXPECT_EQ(ClickedSlotTop(1, false, 2, 0), 1);
}

TEST(ColumnArithmetic, SplitterLimits)
{
    EXPECT_EQ(TreeWidthAfterSplitter(400), 300);
    EXPECT_EQ(TreeWidthAfterSplitter(100), 185);
    EXPECT_EQ(TreeWidthAfterSplitter(250), 250);

    // A 1000 px window with a 250 px tree column.
    EXPECT_EQ(TextWidthAfterSplitter(600, 250, 1000), 550); // 850 > 800
    EXPECT_EQ(TextWidthAfterSplitter(550, 250, 1000), 550); // exactly 800 stays
    EXPECT_EQ(TextWidthAfterSplitter(551, 250, 1000), 550);
    EXPECT_EQ(TextWidthAfterSplitter(150, 250, 1000), 200);
    // 0.8 x 1001 = 800.8: a sum of 801 is above it.
    EXPECT_EQ(TextWidthAfterSplitter(551, 250, 1001), 551);
    EXPECT_EQ(TextWidthAfterSplitter(552, 250, 1001), 551);
    // A window narrower than the tree column plus 200 gives no width, not less.
    EXPECT_EQ(TextWidthAfterSplitter(300, 400, 500), 0);
}

TEST(ColumnArithmetic, ResplitProportionsAndButtons)
{
    EXPECT_FALSE(NeedsResplit(202, 459, 139, 806));
    EXPECT_FALSE(NeedsResplit(202, 459, 145, 806));
    EXPECT_TRUE(NeedsResplit(202, 459, 146, 806));
    EXPECT_EQ(ColumnSplit(810).tree, 202); // 202.5
    EXPECT_EQ(ColumnSplit(814).tree, 204); // 203.5
    EXPECT_EQ(ColumnSplit(150).text, 86);  // 85.5
    EXPECT_EQ(ColumnSplit(1000).picture, 220);

    const TRightButtonLefts lefts = RightButtonLefts(806, 25, 25);
    EXPECT_EQ(806 - lefts.exit, 29);
    EXPECT_EQ(806 - lefts.about, 58);
    EXPECT_EQ(TreeCheckBoxTop(510), 495);
}

} // namespace
