/*
 * Converts between the 0x00BBGGRR integers and QColor, reading system colours from the application
 * palette at each call.
 */
#include "platform/ui/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor ToQColor(TColor color)
{
    const auto value = static_cast<unsigned>(color);
    // The top bit marks a system colour whose low byte picks a palette role; unlisted indexes,
    // such as clBtnFace's 0x0F, fall to the Window colour.
    if (value & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        switch (value & 0xFFu) {
        case 0x05: return palette.color(QPalette::Base);
        case 0x08: return palette.color(QPalette::Text);
        case 0x0D: return palette.color(QPalette::Highlight);
        case 0x0E: return palette.color(QPalette::HighlightedText);
        case 0x10: return palette.color(QPalette::Dark);
        case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
        }
    }
    // Example: clRed, 0x0000FF, gives red 255, green 0, blue 0.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TColor FromQColor(const QColor &color)
{
    // The colour's alpha is dropped.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace platform
