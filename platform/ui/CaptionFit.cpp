/*
 * Shrinks a widget's font by whole pixels until the caption's advance fits the room, working in
 * pixel sizes even when the font was set in points.
 */
#include "platform/ui/CaptionFit.h"

#include <QFontMetrics>
#include <QWidget>

namespace platform {

int FitCaptionFont(QWidget *control, const QString &caption, int margin, int minPixels)
{
    QFont font = control->font();
    int pixels = font.pixelSize();
    if (pixels <= 0) {
        const int dpi = control->logicalDpiY() > 0 ? control->logicalDpiY() : 96;
        // Example: 9 points at 96 dpi gives qRound(9 * 96 / 72) = 12 pixels.
        pixels = qRound(font.pointSizeF() * dpi / 72.0);
    }
    const int room = control->width() - margin;
    if (QFontMetrics(font).horizontalAdvance(caption) <= room)
        return pixels;
    // If no size down to minPixels fits, the font is still set at minPixels.
    while (pixels > minPixels) {
        font.setPixelSize(--pixels);
        if (QFontMetrics(font).horizontalAdvance(caption) <= room)
            break;
    }
    control->setFont(font);
    return pixels;
}

} // namespace platform
