#pragma once
// The picture viewer's arithmetic, without a window: the window size and
// place from the screen and the picture, the caption's height, the zoom
// steps and the drag limits. Nothing here throws.

#include <QPoint>
#include <QSize>

namespace folistra {

// The integer nearest to x, an exact half going to the even neighbour.
int Nearest(double x);

// Size limits a window skin keeps: each side is first cut to `max`, then
// raised to `min`.
struct TSizeLimits {
    QSize min{0, 0};
    QSize max{1 << 24, 1 << 24};
    int Width(int wanted) const;
    int Height(int wanted) const;
};

// The viewer window's size for a picture of `picture` pixels under a caption
// view `captionHeight` high, with SW x SH the client size of a full-screen
// window. A picture that fits three quarters of the screen both ways gets
// its own size plus the frame (10 wider, caption + 70 higher); any other gets
// three quarters of the screen's width (as the limits let the window take
// it) and the height its proportions give, at most SH. The limits apply to
// every side set.
QSize ViewerWindowSize(QSize fullScreen, QSize picture, int captionHeight,
                       const TSizeLimits &limits);

// Where the viewer goes: centred on the full-screen client area, never
// above or left of 0.
QPoint ViewerPlacement(QSize fullScreen, QSize window);

// The caption view's height for a formatted caption `documentHeight` high:
// 10 more, or 180 (scrolling) when that would pass 300.
int CaptionViewHeight(int documentHeight);

// Zoom in percent: 25 to 250 in steps of 25.
inline constexpr int kZoomMin = 25;
inline constexpr int kZoomMax = 250;
inline constexpr int kZoomStep = 25;
int ZoomUp(int zoom);
int ZoomDown(int zoom);
// A bitmap's size at `zoom` percent, from its full size.
QSize ZoomedSize(QSize bitmap, int zoom);

// One drag step along one axis: the picture's position `pos` and extent
// inside a panel of `panelExtent`, moved by `delta`. The limits are applied
// before the move: a picture past the far edge is brought back to it, one
// past the near edge to 0, and the move towards the edge it was kept at is
// dropped. A picture smaller than the panel ends at 0.
int DragAxis(int panelExtent, int pictureExtent, int pos, int delta);

} // namespace folistra
