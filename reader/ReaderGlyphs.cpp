/*
 * Paints the reader's button glyphs and menu icons with QPainter on a shared 32-pixel design. Each
 * shape has its own routine, and Draw picks the routine from the TGlyph value. ButtonGlyph paints
 * at full size on a grey background, except Lines, which uses a small transparent image. MenuIcon
 * paints on transparency and scales down to 16 pixels.
 */
#include "reader/ReaderGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace folistra {

namespace {

const QColor kInk(64, 72, 96);
const QColor kAccent(245, 130, 32);

void Arrow(QPainter &p, bool left)
{
    QPolygonF shape;
    shape << QPointF(4, 16) << QPointF(15, 5) << QPointF(15, 11) << QPointF(28, 11)
          << QPointF(28, 21) << QPointF(15, 21) << QPointF(15, 27);
    // The right arrow mirrors the left about x = 16: the tip at x = 4 moves to x = 28.
    if (!left) {
        for (QPointF &pt : shape)
            pt.setX(32 - pt.x());
    }
    p.setBrush(kAccent);
    p.setPen(QPen(kInk, 1.5));
    p.drawPolygon(shape);
}

void Folders(QPainter &p)
{
    p.setPen(QPen(kInk, 1.5));
    // Drawn back to front: i = 2 is the rearmost, offset right and down, and i = 0, in the accent
    // colour, is painted last and so lies on top.
    for (int i = 2; i >= 0; --i) {
        const qreal x = 4 + i * 3, y = 6 + i * 5;
        QPainterPath path;
        path.moveTo(x, y + 3);
        path.lineTo(x + 7, y + 3);
        path.lineTo(x + 9, y);
        path.lineTo(x + 18, y);
        path.lineTo(x + 18, y + 14);
        path.lineTo(x, y + 14);
        path.closeSubpath();
        p.setBrush(i == 0 ? kAccent : QColor(250, 210, 120));
        p.drawPath(path);
    }
}

void Magnifier(QPainter &p)
{
    p.setBrush(QColor(220, 235, 250));
    p.setPen(QPen(kInk, 2.5));
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.setPen(QPen(kInk, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(27, 27));
}

void Printer(QPainter &p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 10));
    p.setBrush(QColor(150, 155, 170));
    p.drawRoundedRect(QRectF(4, 13, 24, 10), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 9));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
}

void LetterI(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 200));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(22);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("i"));
}

void OpenDoor(QPainter &p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(8, 3, 16, 26));
    QPolygonF leaf;
    leaf << QPointF(8, 3) << QPointF(18, 6) << QPointF(18, 31) << QPointF(8, 29);
    p.setBrush(QColor(190, 120, 60));
    p.drawPolygon(leaf);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(15.5, 18), 1.2, 1.2);
}

void Lines(QPainter &p, const QSize &size)
{
    p.setPen(QPen(kInk, 2));
    // Lines every 4 pixels from y = 3 while y < height - 1: on the 16 by 12 image that is y = 3
    // and y = 7, each from x = 3 to x = 12.
    for (int y = 3; y < size.height() - 1; y += 4)
        p.drawLine(3, y, size.width() - 4, y);
}

void Draw(QPainter &p, TGlyph glyph, const QSize &size)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Every TGlyph value listed has a case; a value outside them draws nothing.
    switch (glyph) {
    case TGlyph::LeftArrow: Arrow(p, true); break;
    case TGlyph::RightArrow: Arrow(p, false); break;
    case TGlyph::Folders: Folders(p); break;
    case TGlyph::Magnifier: Magnifier(p); break;
    case TGlyph::Printer: Printer(p); break;
    case TGlyph::LetterI: LetterI(p); break;
    case TGlyph::OpenDoor: OpenDoor(p); break;
    case TGlyph::Lines: Lines(p, size); break;
    }
}

} // namespace

QImage ButtonGlyph(TGlyph glyph)
{
    // Lines gets a 16 by 12 transparent image; every other glyph gets 32 by 32 on grey.
    const QSize size = glyph == TGlyph::Lines ? QSize(16, 12) : QSize(32, 32);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(glyph == TGlyph::Lines ? QColor(Qt::transparent) : QColor(192, 192, 192));
    QPainter p(&image);
    Draw(p, glyph, size);
    return image;
}

QImage MenuIcon(TGlyph glyph)
{
    // Drawn at the buttons' size, then halved: the shapes are made for 32 px.
    const QSize size(32, 32);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        Draw(p, glyph, size);
    }
    return image.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace folistra
