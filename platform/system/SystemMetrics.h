#pragma once
// Screen sizes and the mouse position, as the old system reported them:
// GetSystemMetrics(SM_*), the work area of a window's monitor and
// GetCursorPos(). Values are read afresh at each call from the current
// ScreenMetricsService; tests install a FakeScreenMetrics. Nothing throws.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;

class ScreenMetricsService {
public:
    virtual ~ScreenMetricsService() = default;
    // The primary monitor's whole size.
    virtual QSize ScreenSize() = 0;
    // The client area of a full-screen window on the primary monitor: the
    // work area less a window caption.
    virtual QSize FullScreenClientSize() = 0;
    // The work area (screen less task bars) of the monitor showing `window`
    // (the primary one when window is null or not placed yet).
    virtual QRect WorkArea(const QWidget *window) = 0;
    // The mouse position in screen coordinates.
    virtual QPoint CursorPos() = 0;
};

// SM_CXSCREEN, SM_CYSCREEN, SM_CXFULLSCREEN, SM_CYFULLSCREEN; 0 for others.
int GetSystemMetrics(int index);
QSize ScreenSize();
QRect WorkArea(const QWidget *window = nullptr);
QPoint GetCursorPos();

// Replaces the service (not owned); nullptr returns to the default one.
// Returns the replaced service (nullptr for the default one).
ScreenMetricsService *SetScreenMetricsService(ScreenMetricsService *service);

} // namespace platform
