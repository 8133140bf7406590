/*
 * Answers the old screen-size and cursor queries through whichever ScreenMetricsService is
 * current: one installed by SetScreenMetricsService, or else a function-local QtScreenMetrics that
 * reads Qt's screens. Each free function calls Current() afresh, so a swapped service takes effect
 * at the next call. QtScreenMetrics returns fixed sizes when Qt reports no screen.
 */
#include "platform/system/SystemMetrics.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace platform {

namespace {

QScreen *ScreenOf(const QWidget *window)
{
    // A null window, or one not yet placed on a screen, falls back to the primary screen, which
    // may itself be null.
    if (window && window->screen())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

class QtScreenMetrics final : public ScreenMetricsService {
public:
    QSize ScreenSize() override
    {
        QScreen *screen = ScreenOf(nullptr);
        return screen ? screen->geometry().size() : QSize(1024, 768);
    }

    QSize FullScreenClientSize() override
    {
        QScreen *screen = ScreenOf(nullptr);
        if (!screen)
            return QSize(1024, 738);
        const QSize area = screen->availableGeometry().size();
        int caption = 0;
        if (QStyle *style = QApplication::style())
            caption = style->pixelMetric(QStyle::PM_TitleBarHeight);
        // The caption is the style's title-bar height; clamping at zero keeps a very small work
        // area from giving a negative height.
        return QSize(area.width(), std::max(0, area.height() - caption));
    }

    QRect WorkArea(const QWidget *window) override
    {
        QScreen *screen = ScreenOf(window);
        return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }

    QPoint CursorPos() override { return QCursor::pos(); }
};

QtScreenMetrics &DefaultService()
{
    static QtScreenMetrics service;
    return service;
}

ScreenMetricsService *g_service = nullptr;

ScreenMetricsService &Current()
{
    // A null g_service selects the default service.
    return g_service ? *g_service : DefaultService();
}

} // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return Current().ScreenSize().width();
    case SM_CYSCREEN: return Current().ScreenSize().height();
    case SM_CXFULLSCREEN: return Current().FullScreenClientSize().width();
    case SM_CYFULLSCREEN: return Current().FullScreenClientSize().height();
    // Unknown indexes give 0 instead of an error.
    default: return 0;
    }
}

QSize ScreenSize()
{
    return Current().ScreenSize();
}

QRect WorkArea(const QWidget *window)
{
    return Current().WorkArea(window);
}

QPoint GetCursorPos()
{
    return Current().CursorPos();
}

ScreenMetricsService *SetScreenMetricsService(ScreenMetricsService *service)
{
    ScreenMetricsService *previous = g_service;
    g_service = service;
    return previous;
}

} // namespace platform
