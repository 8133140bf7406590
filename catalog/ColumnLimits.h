#pragma once
// The main window's column rules, without a window: the splitters' limits,
// the re-split when the window gets narrower than its columns, and the
// places of the tool bar's right-hand buttons and the tree column's check
// box. UnitUser.cpp applies them to the controls. Nothing here throws.

namespace vitrane {

// Tree column limits after its splitter moves.
inline constexpr int kTreeMinWidth = 185;
inline constexpr int kTreeMaxWidth = 300;
// Text column floor after its splitter moves, and the room the 80 % rule
// leaves the pictures.
inline constexpr int kTextMinWidth = 200;
inline constexpr int kPictureRoom = 200;

// The tree column's width after SplitterTT is released: within 185 and 300.
int TreeWidthAfterSplitter(int treeWidth);

// The text column's width after SplitterTI is released, in a window
// `windowWidth` wide: at least 200; then, when text + tree is above exactly
// 0.8 x windowWidth, windowWidth - 200 - tree, never below 0.
int TextWidthAfterSplitter(int textWidth, int treeWidth, int windowWidth);

// Whether the window's resize must split its columns again: the three
// columns' widths add up to more than the window's width.
bool NeedsResplit(int treeWidth, int textWidth, int pictureWidth, int windowWidth);

struct TColumnWidths {
    int tree = 0;
    int text = 0;
    int picture = 0;
};
// The creation proportions: 25 %, 57 % and 22 % of the window's width, each
// to the nearest integer, halves to even.
TColumnWidths ColumnSplit(int windowWidth);

struct TRightButtonLefts {
    int about = 0;
    int exit = 0;
};
// The About and exit buttons kept at the right end of a bar `barWidth` wide.
TRightButtonLefts RightButtonLefts(int barWidth, int aboutWidth, int exitWidth);

// The tree check box's top in its strip, `stripHeight` high: 15 above the
// bottom.
int TreeCheckBoxTop(int stripHeight);

} // namespace vitrane
