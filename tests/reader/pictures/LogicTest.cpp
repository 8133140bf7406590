// The picture viewer's and the picture lists' arithmetic, without windows.

#include "reader/ImagesViewLogic.h"
#include "reader/ViewImageLogic.h"

#include <gtest/gtest.h>

using namespace folistra;

namespace {

// Halves go to the even neighbour (553.5 to 554, 556.5 to 556, -2.5 to -2); other fractions go to
// the closer integer.
TEST(Nearest, HalvesGoToTheEvenNeighbour)
{
    EXPECT_EQ(Nearest(553.5), 554);
    EXPECT_EQ(Nearest(556.5), 556);
    EXPECT_EQ(Nearest(50.5), 50);
    EXPECT_EQ(Nearest(151.5), 152);
    EXPECT_EQ(Nearest(25.25), 25);
    EXPECT_EQ(Nearest(-2.5), -2);
}

// A full-screen client size, picture size and caption height in; the expected window size and
// top-left place out.
struct WindowCase {
    const char *name;
    QSize fullScreen;
    QSize picture;
    int caption;
    QSize window;
    QPoint place;
};

class ViewerWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ViewerWindow, SizeAndPlace)
{
    const WindowCase &c = GetParam();
    TSizeLimits limits;
    limits.min = QSize(400, 300);
    limits.max = QSize(4000, 4000);
    // With a minimum of 400 x 300 and a maximum of 4000 x 4000, only the minimum binds in these
    // cases.
    const QSize window = ViewerWindowSize(c.fullScreen, c.picture, c.caption, limits);
    EXPECT_EQ(window, c.window);
    EXPECT_EQ(ViewerPlacement(c.fullScreen, window), c.place);
}

// A fitting picture gets its width plus 10 and its height plus the caption plus 70 (900 x 700 with
// caption 180 gives 910 x 950), centred at (1280 - 910) / 2 = 185 and (994 - 950) / 2 = 22.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerWindow,
    ::testing::Values(
        // Three quarters of 738 is 553.5, which goes to the even 554: equality fits.
        WindowCase{"ExactlyThreeQuarters", {1024, 738}, {768, 554}, 60, {778, 684}, {123, 27}},
        WindowCase{"OnePixelTooWide", {1024, 738}, {769, 554}, 60, {768, 553}, {128, 92}},
        WindowCase{"SmallRaisedToMinimum", {1280, 994}, {200, 100}, 60, {400, 300}, {440, 347}},
        WindowCase{"TooLarge", {1280, 994}, {1600, 1200}, 60, {960, 720}, {160, 137}},
        WindowCase{"TooTallCutToScreen", {1280, 994}, {500, 1500}, 60, {960, 994}, {160, 0}},
        WindowCase{"NoPicture", {1280, 994}, {0, 0}, 60, {400, 300}, {440, 347}},
        WindowCase{"FitsButCaptionMakesItTall", {1280, 994}, {900, 700}, 180, {910, 950}, {185, 22}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ViewerWindow, WidthAsTheLimitsLetItBeforeTheHeight)
{
    TSizeLimits limits;
    limits.min = QSize(400, 300);
    limits.max = QSize(700, 2000); // a work area narrower than 3/4 of the screen
    // 960 wide is cut to 700; the height follows the width taken: 700 * 3/4.
    EXPECT_EQ(ViewerWindowSize({1280, 994}, {1600, 1200}, 60, limits), QSize(700, 525));
}

// A window larger than the screen goes to 0, 0 rather than to the negative centre (800 - 1000) / 2
// = -100.
TEST(ViewerWindow, PlacementNeverNegative)
{
    EXPECT_EQ(ViewerPlacement({800, 600}, {1000, 700}), QPoint(0, 0));
}

// The view is the document height plus 10 up to 300; above a document of 290 it drops to a fixed
// 180, so 291 gives 180 and not 301.
TEST(CaptionView, HeightRule)
{
    const std::pair<int, int> cases[] = {{0, 10}, {50, 60}, {290, 300}, {291, 180}, {1000, 180}};
    for (const auto &[document, view] : cases)
        EXPECT_EQ(CaptionViewHeight(document), view) << document;
}

// The zoom moves in steps of 25 between 25 and 250; a step past either end leaves the value where
// it is.
TEST(Zoom, StepsStopAtTheEnds)
{
    int zoom = 100;
    std::vector<int> up;
    for (int i = 0; i < 7; ++i)
        up.push_back(zoom = ZoomUp(zoom));
    EXPECT_EQ(up, (std::vector<int>{125, 150, 175, 200, 225, 250, 250}));
    zoom = 100;
    std::vector<int> down;
    for (int i = 0; i < 4; ++i)
        down.push_back(zoom = ZoomDown(zoom));
    EXPECT_EQ(down, (std::vector<int>{75, 50, 25, 25}));
}

// Sizes come from the full bitmap rounded with Nearest: 101 wide at 150% is 151.5, which goes to
// 152, and at 250% 252.5 goes to 252.
TEST(Zoom, SizesFromTheFullBitmapNearestEven)
{
    const std::pair<int, int> cases[] = {{50, 50}, {150, 152}, {25, 25}, {250, 252}, {100, 101}};
    for (const auto &[zoom, width] : cases)
        EXPECT_EQ(ZoomedSize({101, 10}, zoom).width(), width) << zoom;
    EXPECT_EQ(ZoomedSize({4000, 3000}, 75), QSize(3000, 2250));
}

// One axis of a drag: panel length, picture length, current offset, cursor delta and the expected
// new offset.
struct DragCase {
    const char *name;
    int panel, picture, pos, delta, result;
};

class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, OneAxis)
{
    const DragCase &c = GetParam();
    EXPECT_EQ(DragAxis(c.panel, c.picture, c.pos, c.delta), c.result);
}

// A picture shorter than the panel stays at 0. A longer one follows the delta between 0 and panel
// minus picture, here -1100; from 0 or 1 a move forward is blocked, from -10 a move of 30 opens a
// margin of 20 that the next move closes, and from -1120 it is first brought to -1100, then moves
// 10 to -1090.
INSTANTIATE_TEST_SUITE_P(
    Cases, Drag,
    ::testing::Values(
        DragCase{"SmallStaysAtZeroForward", 500, 200, 0, 30, 0},
        DragCase{"SmallStaysAtZeroBack", 500, 200, 0, -30, 0},
        DragCase{"SmallFromBevelCorner", 500, 200, 1, -30, 0},
        DragCase{"LargeFollows", 500, 1600, -100, -30, -130},
        DragCase{"LargeFromBevelCorner", 500, 1600, 1, -30, -30},
        DragCase{"LargeAtNearEdgeBlocked", 500, 1600, 0, 30, 0},
        DragCase{"LargeMarginOpenedByOneMove", 500, 1600, -10, 30, 20},
        DragCase{"LargeMarginClosedNext", 500, 1600, 20, 5, 0},
        DragCase{"LargeAtFarEdgeBlocked", 500, 1600, -1100, -30, -1100},
        DragCase{"LargePastFarEdgeBroughtBack", 500, 1600, -1120, 10, -1090}),
    [](const auto &info) { return std::string(info.param.name); });

struct NameCase {
    const char16_t *name;
    bool figure;
};

// A figure name starts with the Cyrillic "Рис." in any letter case; without the dot, after a
// leading blank, as "Рисунок" or with a Latin P it does not count.
TEST(FigureNames, PrefixInAnyCase)
{
    const NameCase cases[] = {
        {u"Рис. 1.1", true}, {u"рис.2", true},     {u"РИС.3", true},  {u"рИс.4", true},
        {u"Рисунок 5", false}, {u"Рис", false},    {u" Рис. 9", false}, {u"", false},
        {u"Рис.", true},     {u"Pис. 6", false}, // Latin P
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(IsFigureName(QString::fromUtf16(c.name)), c.figure)
            << QString::fromUtf16(c.name).toStdString();
}

} // namespace
