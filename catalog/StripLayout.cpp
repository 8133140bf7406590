/*
 * Window-free helpers for the picture strip, which the caller chains together. DecodeScaleFor
 * picks the JPEG scale, and the Fit functions size each slot. SlotLeft, NextSlotTop and
 * UsedHeightAfter place and count the slots, and the paging functions move the first picture
 * shown.
 */
#include "catalog/StripLayout.h"

#include <algorithm>
#include <cmath>

namespace vitrane {

using platform::TJPEGScale;

int NearestPixels(double x)
{
    constexpr double kLimit = 1e9;
    // A NaN would make the clamp and the cast meaningless, so it maps to 0.
    if (std::isnan(x))
        return 0;
    // rint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::rint(std::clamp(x, -kLimit, kLimit)));
}

TJPEGScale DecodeScaleFor(int fullWidth, int panelWidth)
{
    // The limit is taken in long long so that doubling a large panel width cannot overflow. The
    // scales are tried largest first, and the first one that fits wins.
    const long long limit = 2LL * panelWidth;
    for (TJPEGScale scale : {TJPEGScale::jsFullSize, TJPEGScale::jsHalf, TJPEGScale::jsQuarter}) {
        if (platform::ScaledJPEGExtent(fullWidth, scale) <= limit)
            return scale;
    }
    return TJPEGScale::jsEighth;
}

TSlotSize FitToPanelWidth(int width, int height, int panelWidth)
{
    // For 800 x 600 in a panel 210 wide, k = 200 / 800 = 0.25, so the slot is 200 x 150.
    const double k = static_cast<double>(panelWidth - kSlotGap) / width;
    return {NearestPixels(width * k), NearestPixels(height * k)};
}

TSlotSize FitToPanelHeight(int width, int height, int panelHeight)
{
    const double k = static_cast<double>(panelHeight - 2 * kSlotGap) / height;
    return {NearestPixels(width * k), NearestPixels(height * k)};
}

int SlotLeft(int panelWidth, int slotWidth)
{
    return NearestPixels((static_cast<double>(panelWidth) - slotWidth) / 2);
}

long long UsedHeightAfter(long long used, int slotHeight)
{
    return used + slotHeight + kSlotGap;
}

int NextSlotTop(int aboveTop, int aboveHeight)
{
    return aboveTop + aboveHeight + kSlotGap;
}

int ImageBackLeft(int panelWidth, int backWidth)
{
    // For panel 101 and back 200, -99 / 2 gives -49, not -50.
    return (panelWidth - backWidth) / 2; // C++ division truncates toward zero
}

int PrevPageTop(int top, bool backward, int shown)
{
    if (!backward)
        return top - 1;
    // Walking backward with top 5 and shown 3 gives 2, while top 2 stays 2 because 2 - 3 passes
    // record 1.
    return top - shown >= 1 ? top - shown : top;
}

int NextPageTop(int top, bool backward, int shown, int count)
{
    if (backward)
        return top + 1;
    return top + shown <= count ? top + shown : top;
}

int ClickedSlotTop(int top, bool backward, int slot, int count)
{
    const int step = slot - 1;
    // Slot 1 is the top picture itself. Forward with top 4, slot 3 gives 6; backward it gives 2.
    // With count 0 the min gives 0, and the max lifts it to 1.
    const int clicked = backward ? top - step : top + step;
    return std::max(1, std::min(count, clicked));
}

TPagingButtons PagingButtonsAfterFill(int recNo, int count, int top)
{
    TPagingButtons b;
    b.nextEnabled = recNo != count;
    b.prevEnabled = recNo != 1;
    // The top overrides the cursor: at the first or last picture the matching button is off
    // whatever recNo is.
    if (top == 1)
        b.prevEnabled = false;
    if (top == count)
        b.nextEnabled = false;
    return b;
}

TPagingButtonLefts PagingButtonLefts(int barWidth, int prevWidth, int nextWidth)
{
    TPagingButtonLefts l;
    // Integer division truncates: for bar 200 and buttons 30 and 30, (200 - 70) / 2 = 65, so next
    // starts at 105.
    l.prev = (barWidth - prevWidth - nextWidth - kSlotGap) / 2;
    l.next = l.prev + prevWidth + kSlotGap;
    return l;
}

} // namespace vitrane
