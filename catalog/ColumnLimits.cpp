#include "catalog/ColumnLimits.h"

#include "catalog/ColumnShares.h"

#include <algorithm>

namespace vitrane {

int TreeWidthAfterSplitter(int treeWidth)
{
    int w = treeWidth;
    if (w > kTreeMaxWidth)
        w = kTreeMaxWidth;
    if (w < kTreeMinWidth)
        w = kTreeMinWidth;
    return w;
}

int TextWidthAfterSplitter(int textWidth, int treeWidth, int windowWidth)
{
    int w = std::max(textWidth, kTextMinWidth);
    // (w + tree) > 0.8 x window, exactly: 5 (w + tree) > 4 window.
    if (5LL * (static_cast<long long>(w) + treeWidth) > 4LL * windowWidth)
        w = windowWidth - kPictureRoom - treeWidth;
    // A window narrower than the tree column plus 200 would give a negative
    // width; a column cannot be narrower than nothing.
    return std::max(w, 0);
}

bool NeedsResplit(int treeWidth, int textWidth, int pictureWidth, int windowWidth)
{
    return static_cast<long long>(treeWidth) + textWidth + pictureWidth > windowWidth;
}

TColumnWidths ColumnSplit(int windowWidth)
{
    return {WidthShare(windowWidth, kTreeShare), WidthShare(windowWidth, kTextShare),
            WidthShare(windowWidth, kImageShare)};
}

TRightButtonLefts RightButtonLefts(int barWidth, int aboutWidth, int exitWidth)
{
    return {barWidth - exitWidth - aboutWidth - 8, barWidth - exitWidth - 4};
}

int TreeCheckBoxTop(int stripHeight)
{
    return stripHeight - 15;
}

} // namespace vitrane
