/*
 * Paints a panel as a single border, an outer bevel, an inner bevel and a centred caption, working
 * inward from the edge. The contents margins reserve the same total width, so children docked
 * inside never overlap the frame.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/DockLayout.h"

#include <QPainter>

namespace platform {

TPanel::TPanel(QWidget *parent) : QFrame(parent), TControl(this)
{
    setFrameShape(QFrame::NoFrame);
    SetColor(clBtnFace);
}

void TPanel::SetCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void TPanel::SetBevelOuter(TBevelCut cut)
{
    outer_ = cut;
    UpdateMargins();
}

void TPanel::SetBevelInner(TBevelCut cut)
{
    inner_ = cut;
    UpdateMargins();
}

void TPanel::SetBevelWidth(int width)
{
    // Negative widths become 0, which draws no bevel.
    bevelWidth_ = std::max(0, width);
    UpdateMargins();
}

void TPanel::SetBorderStyle(TBorderStyle style)
{
    border_ = style;
    UpdateMargins();
}

void TPanel::UpdateMargins()
{
    // Example: both bevels set, width 2, single border gives 2 + 2 + 1 = 5 pixels on every side.
    int m = 0;
    if (outer_ != bvNone)
        m += bevelWidth_;
    if (inner_ != bvNone)
        m += bevelWidth_;
    if (border_ == bsSingle)
        m += 1;
    setContentsMargins(m, m, m, m);
    // Docked children are laid out again inside the new margins.
    Realign(this);
    update();
}

void TPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    QRect r = rect();
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        // Each pass draws one one-pixel ring and shrinks the rectangle by 1 per side. It stops
        // early once the rectangle is 1 pixel or less across.
        for (int i = 0; i < bevelWidth_ && r.width() > 1 && r.height() > 1; ++i) {
            // A raised bevel is light on the top and left and dark on the bottom and right; a
            // lowered one is the reverse.
            const QColor topLeft = cut == bvRaised ? light : dark;
            const QColor bottomRight = cut == bvRaised ? dark : light;
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
            r.adjust(1, 1, -1, -1);
        }
    };
    if (border_ == bsSingle && r.width() > 1 && r.height() > 1) {
        painter.setPen(palette().color(QPalette::Shadow));
        // drawRect's outline reaches one pixel past a rectangle's right and bottom edges, so the
        // rectangle is reduced by 1 to keep the line inside the widget.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    bevel(outer_);
    bevel(inner_);
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        // The caption is centred in whatever area is left after the border and both bevels.
        painter.drawText(r, Qt::AlignCenter, caption_);
    }
}

} // namespace platform
