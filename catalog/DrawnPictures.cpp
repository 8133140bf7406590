/*
 * Paints the main window's pictures with QPainter into fresh images, one call per picture, sharing
 * no state between calls. ToolGlyph sets up a common pen and then lets one shape helper draw its
 * glyph. HeadLogo and TextBackgroundTile each paint one opaque image of their own.
 */
#include "catalog/DrawnPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace vitrane {

namespace {

constexpr int kSize = 21;

// The arrow is a closed seven-point outline: a head from the tip to the back edge, then a shaft
// from the back edge to the tail, 6 high around y 10.5.
void Arrow(QPainter &p, bool right)
{
    QPainterPath path;
    // The left arrow mirrors the right one about x 10.5 (17 and 4, 8 and 13, 3 and 18 each sum to
    // 21), so both point alike from the centre.
    const qreal tip = right ? 17 : 4;
    const qreal back = right ? 8 : 13;
    const qreal tail = right ? 3 : 18;
    path.moveTo(tip, 10.5);
    path.lineTo(back, 3);
    path.lineTo(back, 7.5);
    path.lineTo(tail, 7.5);
    path.lineTo(tail, 13.5);
    path.lineTo(back, 13.5);
    path.lineTo(back, 18);
    path.closeSubpath();
    p.drawPath(path);
}

void Printer(QPainter &p)
{
    p.drawRect(QRectF(6, 2.5, 9, 5));       // paper in
    p.drawRoundedRect(QRectF(2.5, 7.5, 16, 7), 1.5, 1.5);
    p.drawRect(QRectF(6, 12.5, 9, 6));      // paper out
}

// The magnifier's handle starts at 12.5, on the lens ring's edge, and is drawn with a 3-wide pen
// so it reads heavier than the ring.
void Magnifier(QPainter &p)
{
    p.drawEllipse(QRectF(3, 3, 10, 10));
    QPen pen = p.pen();
    pen.setWidthF(3);
    p.setPen(pen);
    p.drawLine(QPointF(12.5, 12.5), QPointF(17.5, 17.5));
}

void LetterI(QPainter &p)
{
    p.drawEllipse(QRectF(2.5, 2.5, 16, 16));
    QPen pen = p.pen();
    pen.setWidthF(2.2);
    p.setPen(pen);
    p.drawPoint(QPointF(10.5, 6.5));
    p.drawLine(QPointF(10.5, 9.5), QPointF(10.5, 15));
}

void Door(QPainter &p)
{
    p.drawRect(QRectF(5.5, 2.5, 10, 16));
    QPainterPath leaf;
    leaf.moveTo(5.5, 2.5);
    leaf.lineTo(12, 5);
    leaf.lineTo(12, 20);
    leaf.lineTo(5.5, 18.5);
    leaf.closeSubpath();
    p.drawPath(leaf);
}

} // namespace

QImage ToolGlyph(TToolGlyph glyph)
{
    // Premultiplied ARGB filled transparent, so only the strokes show on the dark bar.
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(226, 232, 240);
    // One 1.4 pen with round joins and caps serves every glyph; Magnifier and LetterI widen it
    // only for their own second stroke.
    QPen pen(ink, 1.4);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    switch (glyph) {
    case TToolGlyph::Previous:
    case TToolGlyph::Next:
        // Only the arrows are filled solid; the painter's default brush draws no fill, so the
        // printer, magnifier and letter stay outlines.
        p.setBrush(ink);
        Arrow(p, glyph == TToolGlyph::Next);
        break;
    case TToolGlyph::Print:
        Printer(p);
        break;
    case TToolGlyph::Search:
        Magnifier(p);
        break;
    case TToolGlyph::About:
        LetterI(p);
        break;
    case TToolGlyph::Exit:
        // The door is filled with the ink at alpha 90, a faint fill under its outline.
        p.setBrush(QColor(226, 232, 240, 90));
        Door(p);
        break;
    }
    return image;
}

QImage HeadLogo()
{
    // RGB32 has no alpha, so the logo is opaque and its corners take the bar's colour from the
    // fill.
    QImage image(30, 31, QImage::Format_RGB32);
    image.fill(QColor(28, 51, 65)); // the head bar's colour
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(226, 186, 104);
    p.setPen(QPen(gold, 1.6));
    p.setBrush(QColor(36, 66, 104));
    p.drawEllipse(QRectF(1.5, 2, 27, 27));
    // The car's front: roof, body, lamps and wheels.
    p.setPen(Qt::NoPen);
    // The pen stays off from here on, so the car's parts are filled shapes with no outline.
    p.setBrush(gold);
    QPainterPath roof;
    roof.moveTo(10, 9.5);
    roof.lineTo(20, 9.5);
    roof.lineTo(22, 14);
    roof.lineTo(8, 14);
    roof.closeSubpath();
    p.drawPath(roof);
    p.drawRoundedRect(QRectF(6.5, 14, 17, 6.5), 1.5, 1.5);
    // The wheels hang just under the body, whose rounded rectangle ends at y 20.5 (14 + 6.5).
    p.setBrush(QColor(40, 44, 52));
    p.drawRect(QRectF(8, 20.5, 3.5, 3));
    p.drawRect(QRectF(18.5, 20.5, 3.5, 3));
    p.setBrush(QColor(250, 240, 200));
    p.drawEllipse(QRectF(8, 15.5, 3, 2.5));
    p.drawEllipse(QRectF(19, 15.5, 3, 2.5));
    // The windscreen is drawn last and lies inside the roof (y 10.5 to 13.5 within 9.5 to 14), so
    // it paints over the gold.
    p.setBrush(QColor(150, 190, 230));
    QPainterPath glass;
    glass.moveTo(11, 10.5);
    glass.lineTo(19, 10.5);
    glass.lineTo(20.3, 13.5);
    glass.lineTo(9.7, 13.5);
    glass.closeSubpath();
    p.drawPath(glass);
    return image;
}

QImage TextBackgroundTile()
{
    // Threads 6 px wide, woven in 6 x 6 squares that alternate between
    // lying and standing; the tile holds whole squares of both kinds, so
    // its copies meet without a seam.
    constexpr int kThread = 6;
    // kTile is 48, eight 6 px squares each way. The even count keeps the checkerboard's parity the
    // same across the tile's edges.
    constexpr int kTile = 8 * kThread;
    QImage image(kTile, kTile, QImage::Format_RGB32);
    // A fixed grain: the same tile at every start.
    std::uint32_t seed = 0x2545F491u;
    for (int y = 0; y < kTile; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kTile; ++x) {
            // A square is lying when the sum of its column and row is even, which makes a
            // checkerboard. Lying squares shade across y (horizontal threads), and standing
            // squares shade across x.
            const bool lying = ((x / kThread) + (y / kThread)) % 2 == 0;
            const int across = lying ? y % kThread : x % kThread;
            // Each thread is lit along its middle and darker at its edges.
            const double lit = std::sin(std::numbers::pi * (across + 0.5) / kThread);
            // One generator step per pixel in row order; unsigned arithmetic wraps modulo 2^32, so
            // the sequence is the same each run.
            seed = seed * 1664525u + 1013904223u;
            // seed >> 30 keeps the top two bits, 0 to 3.
            const int grain = int(seed >> 30) - 1; // -1 .. 2
            // At the thread's edge (across 0 or 5) lit is sin(15°) ≈ 0.26, giving 2 and v of 9 to
            // 12. Near the middle (across 2 or 3) lit ≈ 0.97, giving 7 and v of 14 to 17, so blue
            // peaks at 21.
            const int v = 8 + int(std::lround(7 * lit)) + grain;
            line[x] = qRgb(v, v + 1, v + 4);
        }
    }
    return image;
}

} // namespace vitrane
