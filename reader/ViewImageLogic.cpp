/*
 * Pure window-size, placement, zoom and drag arithmetic for the picture viewer, with no stored
 * state: each function takes plain Qt values and returns a new one. Window sizes are clamped
 * through TSizeLimits, and every rounding of a double goes through Nearest.
 */
#include "reader/ViewImageLogic.h"

#include <algorithm>
#include <cmath>

namespace folistra {

int Nearest(double x)
{
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::nearbyint(x));
}

int TSizeLimits::Width(int wanted) const
{
    // The upper bound is applied first, so when min exceeds max the minimum wins: wanted 500 with
    // min 600 and max 400 gives 600.
    return std::max(std::min(wanted, max.width()), min.width());
}

int TSizeLimits::Height(int wanted) const
{
    return std::max(std::min(wanted, max.height()), min.height());
}

QSize ViewerWindowSize(QSize fullScreen, QSize picture, int captionHeight,
                       const TSizeLimits &limits)
{
    const int sw = fullScreen.width();
    const int sh = fullScreen.height();
    const int w = picture.width();
    const int h = picture.height();
    if (Nearest(sw * 0.75) >= w && Nearest(sh * 0.75) >= h)
        return QSize(limits.Width(w + 10), limits.Height(h + captionHeight + 70));
    const int width = limits.Width(Nearest(sw * 0.75));
    // The height keeps the picture's aspect against the already limited width: a 2000x1000 picture
    // under a 1200 width gets 600, and a zero-width picture gets 0.
    int height = w > 0 ? Nearest(static_cast<double>(h) / w * width) : 0;
    if (sh <= height)
        height = sh;
    return QSize(width, limits.Height(height));
}

QPoint ViewerPlacement(QSize fullScreen, QSize window)
{
    return QPoint(std::max(0, (fullScreen.width() - window.width()) / 2),
                  std::max(0, (fullScreen.height() - window.height()) / 2));
}

int CaptionViewHeight(int documentHeight)
{
    const int height = documentHeight + 10;
    return height > 300 ? 180 : height;
}

int ZoomUp(int zoom)
{
    return zoom != kZoomMax ? zoom + kZoomStep : zoom;
}

int ZoomDown(int zoom)
{
    return zoom != kZoomMin ? zoom - kZoomStep : zoom;
}

QSize ZoomedSize(QSize bitmap, int zoom)
{
    const double factor = zoom / 100.0;
    return QSize(Nearest(bitmap.width() * factor), Nearest(bitmap.height() * factor));
}

int DragAxis(int panelExtent, int pictureExtent, int pos, int delta)
{
    bool blocked = false;
    const int limit = panelExtent - pictureExtent;
    // Panel 400, picture 1000: limit is -600. A pos of -700 with delta -10 is pulled to -600 and
    // blocked; a pos of -300 with delta 20 gives -280.
    if (limit >= pos) {
        pos = limit;
        if (delta <= 0)
            blocked = true;
    }
    if (pos >= 0) {
        pos = 0;
        if (delta >= 0)
            blocked = true;
    }
    return blocked ? pos : pos + delta;
}

} // namespace folistra
