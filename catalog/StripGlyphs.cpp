/*
 * Draws the strip's paging arrow as one filled triangle on a transparent 30 x 15 image.
 */
#include "catalog/StripGlyphs.h"

#include <QPainter>
#include <QPolygonF>

namespace vitrane {

QImage StripButtonGlyph(bool right)
{
    QImage image(30, 15, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 58, 72));
    // The tip sits 6 past the centre x 15 on the pointing side and the base 6 the other way, so
    // the two glyphs mirror each other.
    const qreal tip = right ? 21 : 9;
    const qreal back = right ? 9 : 21;
    p.drawPolygon(QPolygonF({QPointF(tip, 7.5), QPointF(back, 1.5), QPointF(back, 13.5)}));
    return image;
}

} // namespace vitrane
