#pragma once
// The picture strip's arithmetic, without a window: the decode scale, the
// size and place of each slot, the paging steps, the picture clicks, the
// paging buttons' states and places. UnitUserStrip.cpp applies it to the
// controls. Nothing here throws.

#include "platform/jpeg/JPEGDecoder.h"

namespace vitrane {

// Space above the first slot, between two slots and around a slot's sides
// (5 on each): a width-fitted slot is the panel's width less 10.
inline constexpr int kSlotGap = 10;
// The three slots of the strip.
inline constexpr int kStripSlots = 3;

// The integer nearest to x, an exact half going to the even neighbour; kept
// within +-1e9 so that absurd sizes never overflow an int.
int NearestPixels(double x);

// The first of 1/1, 1/2, 1/4, 1/8 at which a picture `fullWidth` pixels wide
// is at most twice the panel's width; 1/8 when it is wider still there.
platform::TJPEGScale DecodeScaleFor(int fullWidth, int panelWidth);

struct TSlotSize {
    int width = 0;
    int height = 0;
};

// A picture of width x height (at its decode scale, width above 0) fitted to
// the width of a panel `panelWidth` wide: panelWidth - 10 wide.
TSlotSize FitToPanelWidth(int width, int height, int panelWidth);
// The same fitted to the height of a panel `panelHeight` high: panelHeight - 20
// high (the first slot when it is taller than the panel).
TSlotSize FitToPanelHeight(int width, int height, int panelHeight);

// A slot's left edge: centred, Nearest((panelWidth - slotWidth) / 2).
int SlotLeft(int panelWidth, int slotWidth);
// The used height after a slot of `slotHeight` is added: used + slotHeight + 10.
// The slot fits when the result is below the panel's height.
long long UsedHeightAfter(long long used, int slotHeight);
// The top of the slot under one at `aboveTop`, `aboveHeight` high (the first
// slot's top is kSlotGap).
int NextSlotTop(int aboveTop, int aboveHeight);

// ImageBack's left edge in a panel `panelWidth` wide: (panelWidth - its
// width) div 2, truncated toward zero.
int ImageBackLeft(int panelWidth, int backWidth);

// The first picture after the previous-page command, with `shown` slots on
// screen: walking forward one back, walking backward `shown` back unless
// that passes record 1 (then unchanged).
int PrevPageTop(int top, bool backward, int shown);
// The first picture after the next-page command: walking forward `shown` on
// unless that passes `count` (then unchanged), walking backward one on.
int NextPageTop(int top, bool backward, int shown, int count);
// The first picture after a click on slot `slot` (1, 2 or 3): the clicked
// picture's number, kept within 1 and `count` (count 0: 1).
int ClickedSlotTop(int top, bool backward, int slot, int count);

struct TPagingButtons {
    bool prevEnabled = false;
    bool nextEnabled = false;
};
// The buttons after a fill that left the cursor on record `recNo` of `count`
// with `top` in the first slot.
TPagingButtons PagingButtonsAfterFill(int recNo, int count, int top);

struct TPagingButtonLefts {
    int prev = 0;
    int next = 0;
};
// The two paging buttons centred as a pair, 10 px apart, in a bar `barWidth`
// wide.
TPagingButtonLefts PagingButtonLefts(int barWidth, int prevWidth, int nextWidth);

} // namespace vitrane
