/*
 * Paints a set of book illustrations, one function per figure, each drawing into the given box
 * with a QPainter and the shared drawing helpers. Positions are written as fractions of the box
 * through At and Part, and sizes scale with Unit(box), so a figure keeps its layout at any box
 * size. Each figure function starts with Paper or its own Backdrop, and each Fig function ends
 * with Title. Pen, brush, opacity and antialiasing are set on the caller's painter and not
 * restored, so figures set them before the shapes that need them, and later shapes and labels
 * paint over earlier ones.
 */
#include "samples/BookFigures.h"

#include "samples/GenpicsDraw.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace genpics {

namespace {

// Paper's fill and edge colours for Backdrop; kPaper also paints the cut-away grooves in
// FigTreadWear. The red and blue mark hot and cold flows and the ends of the temperature bar.
const QColor kPaper(250, 248, 240);
const QColor kPaperEdge(226, 222, 208);
const QColor kHot(205, 55, 45);
const QColor kCold(45, 105, 200);

// A point at fractions of the box.
QPointF At(const QRectF& box, double x, double y)
{
    // Example: a box at (10, 20) of 200x100 with x 0.5 and y 0.25 gives (110, 45); fractions
    // outside 0..1 land outside the box.
    return {box.left() + box.width() * x, box.top() + box.height() * y};
}

QRectF Part(const QRectF& box, double x0, double y0, double x1, double y1)
{
    // The fractions give the top-left and bottom-right corners, so x0 < x1 and y0 < y1 give a
    // normal rectangle. Part(box, 0.2, 0.14, 0.8, 0.82) is the middle 60% of the width and 68% of
    // the height.
    return {At(box, x0, y0), At(box, x1, y1)};
}

void Paper(QPainter& p, const QRectF& box)
{
    Backdrop(p, box, kPaper, kPaperEdge);
    // Antialiasing is turned on only after the backdrop is drawn, and it stays on the painter for
    // the rest of the figure.
    p.setRenderHint(QPainter::Antialiasing);
}

QPen Line(const QRectF& box, double width, const QColor& colour = kInk)
{
    // Width is a fraction of Unit(box) with a floor of one pixel, so thin strokes stay visible in
    // small boxes. With a unit of 1.5, a width of 0.6 gives 0.9, which is raised to 1.
    return QPen(colour, std::max(1.0, Unit(box) * width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A translucent reservoir with MIN and MAX marks and liquid at level (0..1).
void Reservoir(QPainter& p,
               const QRectF& box,
               const QRectF& tank,
               const QColor& liquid,
               double level,
               const QString& capText)
{
    const double u = Unit(box);
    p.setPen(Line(box, 0.6));
    p.setBrush(QColor(240, 240, 236, 230));
    // The light, slightly translucent body goes down first, so the liquid painted next shows as
    // filling it.
    p.drawRoundedRect(tank, u * 6, u * 6);
    // level is a fraction of the tank height measured up from the bottom: level 0.55 on a
    // 100-pixel tank puts the surface 55 pixels above the bottom.
    const double top = tank.bottom() - tank.height() * level;
    p.setPen(Qt::NoPen);
    p.setBrush(liquid);
    // The liquid is inset by one unit at the sides and the bottom, so the tank's outline stays
    // visible around it.
    p.drawRoundedRect(QRectF(tank.left() + u, top, tank.width() - 2 * u, tank.bottom() - top - u), u * 5, u * 5);
    // The cap is 36% of the tank width and centred. It starts 9 units above the tank top and is 10
    // units high, so it overlaps the top edge by one unit.
    const QRectF cap(tank.center().x() - tank.width() * 0.18, tank.top() - u * 9, tank.width() * 0.36, u * 10);
    p.setPen(Line(box, 0.6));
    p.setBrush(QColor(30, 30, 34));
    p.drawRoundedRect(cap, u * 2, u * 2);
    Text(p, cap, capText, u * 3.2, Qt::AlignCenter, QColor(240, 240, 240), true);
    // The marks sit at 0.72 and 0.38 of the tank height from the bottom, and the callers' levels
    // of 0.55 and 0.6 lie between them. Each tick spans the right quarter of the tank, and its
    // label sits 2 units to the right, so callers leave room beside the tank.
    for (auto [frac, name] : {std::pair{0.72, QStringLiteral("MAX")}, std::pair{0.38, QStringLiteral("MIN")}}) {
        const double y = tank.bottom() - tank.height() * frac;
        p.setPen(Line(box, 0.7));
        p.drawLine(QPointF(tank.right() - tank.width() * 0.25, y), QPointF(tank.right(), y));
        Text(p, QRectF(tank.right() + u * 2, y - u * 4, u * 20, u * 8), name, u * 4.5, Qt::AlignVCenter, kInk, true);
    }
}

}  // namespace

void FigMainUnits(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const QRectF car = Part(box, 0.05, 0.12, 0.95, 0.86);
    // The car is painted at 55% opacity so the units drawn over it at full opacity stand out.
    // Opacity goes back to 1 before the units are drawn.
    p.setOpacity(0.55);
    CarSide(p, car, Body::Sedan, QColor(120, 150, 190));
    p.setOpacity(1);
    // s fits a 100x40 design grid inside the car box with its aspect kept, o centres that grid,
    // and m maps grid coordinates to pixels. A 900x370 car box gives s = 9 and a 900x360 grid,
    // with 5 pixels spare above and below.
    const double s = std::min(car.width() / 100.0, car.height() / 40.0);
    const QPointF o(car.center().x() - 50 * s, car.center().y() - 20 * s);
    auto m = [&](double x, double y) { return o + QPointF(x, y) * s; };
    p.setPen(Line(box, 0.5));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(m(80, 18), m(93, 27)), s, s);  // engine
    p.setBrush(QColor(110, 110, 125));
    p.drawRoundedRect(QRectF(m(71, 21), m(80, 27)), s, s);  // gearbox
    p.setBrush(QColor(90, 140, 90));
    p.drawRoundedRect(QRectF(m(14, 23), m(28, 28)), s, s);  // fuel tank
    p.setPen(Line(box, 1.2, QColor(90, 90, 95)));
    p.drawLine(m(75, 29), m(6, 29));  // exhaust
    p.setPen(Line(box, 0.5));
    p.setBrush(QColor(30, 30, 34));
    p.drawRect(QRectF(m(86, 14.5), m(92, 17.5)));  // battery
    // One label size, taken from the box unit, for all six callouts.
    const double px = Unit(box) * 3.6;
    // Each callout runs from a point on a unit, in grid coordinates, to a label anchor on a row at
    // the top edge of the car box (0.12) or below it (0.9).
    Callout(p, m(86, 22), At(box, 0.82, 0.12), QStringLiteral("Двигатель"), px);
    Callout(p, m(75, 24), At(box, 0.62, 0.12), QStringLiteral("Коробка передач"), px);
    Callout(p, m(89, 16), At(box, 0.93, 0.3), QStringLiteral("АКБ"), px);
    Callout(p, m(21, 25), At(box, 0.2, 0.12), QStringLiteral("Топливный бак"), px);
    Callout(p, m(40, 29), At(box, 0.42, 0.9), QStringLiteral("Система выпуска"), px);
    Callout(p, m(80, 31), At(box, 0.74, 0.9), QStringLiteral("Тормоз и подвеска"), px);
    Title(p, box, QStringLiteral("Основные узлы легкового автомобиля"));
}

void FigInstruments(QPainter& p, const QRectF& box)
{
    Backdrop(p, box, QColor(70, 74, 84), QColor(30, 32, 38));
    Dashboard(p, Part(box, 0.03, 0.08, 0.97, 0.84));
    Title(p, box, QStringLiteral("Щиток приборов: тахометр, спидометр, указатели температуры и топлива"));
}

void FigWarningLamps(QPainter& p, const QRectF& box)
{
    Backdrop(p, box, QColor(40, 42, 48), QColor(20, 20, 24));
    p.setRenderHint(QPainter::Antialiasing);
    // Each lamp holds the symbol shown on its face, the caption under it and the symbol's colour.
    struct Lamp {
        QString sign;
        QString name;
        QColor colour;
    };
    const std::vector<Lamp> lamps = {
        {"!", "Давление масла", QColor(230, 40, 40)},
        {"+ −", "Заряд АКБ", QColor(230, 40, 40)},
        {"(!)", "Тормоза", QColor(230, 40, 40)},
        {"°C", "Температура", QColor(230, 40, 40)},
        {"⚙", "Двигатель", QColor(245, 170, 20)},
        {"ABS", "ABS", QColor(245, 170, 20)},
        {"▣", "Резерв топлива", QColor(245, 170, 20)},
        {"P", "Стояночный тормоз", QColor(230, 40, 40)},
        {"◀ ▶", "Указатели поворота", QColor(60, 200, 80)},
        {"≡D", "Дальний свет", QColor(60, 120, 240)},
        {"✱", "Подушки безопасности", QColor(230, 40, 40)},
        {"⊠", "Ремень безопасности", QColor(230, 40, 40)},
    };
    // Twelve lamps fill the 4x3 grid exactly. Lamp i goes in row i / cols, so a thirteenth would
    // land in a fourth row starting at 90% of the box height, past the space the rows were sized
    // for.
    const int cols = 4, rows = 3;
    // The rows share only 90% of the box height, so the bottom tenth stays free of lamps.
    const double cw = box.width() / cols, ch = (box.height() * 0.9) / rows;
    for (int i = 0; i < static_cast<int>(lamps.size()); ++i) {
        const QRectF cell(box.left() + (i % cols) * cw, box.top() + (i / cols) * ch, cw, ch);
        // The face takes the middle half of the cell's width and runs from 10% to 60% of its
        // height. The caption starts at 62%, just under the face, in a font 12% of the row height.
        const QRectF face = cell.adjusted(cw * 0.25, ch * 0.1, -cw * 0.25, -ch * 0.4);
        p.setPen(QPen(QColor(90, 92, 100), 2));
        p.setBrush(QColor(12, 12, 14));
        p.drawRoundedRect(face, 8, 8);
        Text(p, face, lamps[i].sign, face.height() * 0.45, Qt::AlignCenter, lamps[i].colour, true);
        Text(p, cell.adjusted(4, ch * 0.62, -4, 0), lamps[i].name, ch * 0.12, Qt::AlignHCenter | Qt::AlignTop,
             QColor(220, 220, 220));
    }
    Title(p, box, QStringLiteral("Контрольные лампы: красные — остановиться, жёлтые — проверить"));
}

void FigDipstick(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    const double x = box.center().x();
    p.setPen(Line(box, 2.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(240, 190, 20), u * 5));
    // The ring handle is a 14 by 10 unit ellipse around 9% of the height; the rod runs from 16% to
    // 86%.
    p.drawEllipse(At(box, 0.5, 0.09), u * 14, u * 10);
    p.setPen(QPen(QColor(150, 152, 160), u * 3));
    p.drawLine(At(box, 0.5, 0.16), At(box, 0.5, 0.86));
    // The tip is 10 units wide, centred on the rod, and runs from 62% to 88% of the height, so it
    // covers the rod's lower end.
    const QRectF tip(x - u * 5, box.top() + box.height() * 0.62, u * 10, box.height() * 0.26);
    p.setPen(Line(box, 0.6));
    p.setBrush(QColor(200, 202, 208));
    p.drawRoundedRect(tip, u * 2, u * 2);
    p.setBrush(QColor(140, 100, 30, 200));
    // The translucent brown oil film covers the lower 55% of the tip.
    p.drawRect(QRectF(tip.left(), tip.top() + tip.height() * 0.45, tip.width(), tip.height() * 0.55));
    p.setPen(Line(box, 0.6));
    // Five slanting marks sit at 20%, 30% and so on up to 60% of the tip, each dropping 2 units
    // across. The MAX and MIN callouts point at the first and last of them, and the callout at 45%
    // marks the top edge of the film.
    for (int i = 0; i < 5; ++i) {
        const double y = tip.top() + tip.height() * (0.2 + 0.1 * i);
        p.drawLine(QPointF(tip.left(), y), QPointF(tip.right(), y + u * 2));
    }
    Callout(p, QPointF(tip.right(), tip.top() + tip.height() * 0.2), At(box, 0.78, 0.58), "MAX", u * 5);
    Callout(p, QPointF(tip.right(), tip.top() + tip.height() * 0.6), At(box, 0.78, 0.8), "MIN", u * 5);
    Callout(p, QPointF(tip.left(), tip.top() + tip.height() * 0.45), At(box, 0.22, 0.7), QStringLiteral("след масла"),
            u * 4.5);
    Callout(p, At(box, 0.5, 0.03), At(box, 0.2, 0.25), QStringLiteral("ручка"), u * 4.5);
    Title(p, box, QStringLiteral("Щуп: уровень между метками"));
}

void FigCoolantTank(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    // A level of 0.55 puts the coolant between the MIN and MAX marks that Reservoir draws at 0.38
    // and 0.72.
    Reservoir(p, box, Part(box, 0.22, 0.22, 0.68, 0.82), QColor(60, 190, 120, 200), 0.55, "G12");
    const double u = Unit(box);
    p.setPen(Line(box, 2, QColor(40, 40, 44)));
    // The hose leaves the tank bottom at 82% of the height and runs down to 93%; the lower callout
    // points at it at 90%.
    p.drawLine(At(box, 0.3, 0.82), At(box, 0.3, 0.93));
    Callout(p, At(box, 0.45, 0.16), At(box, 0.8, 0.1), QStringLiteral("пробка"), u * 4.5);
    Callout(p, At(box, 0.3, 0.9), At(box, 0.12, 0.9), QStringLiteral("к насосу"), u * 4);
    Title(p, box, QStringLiteral("Расширительный бачок: проверять на холодном двигателе"));
}

void FigBrakeReservoir(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    // The brake fluid at 0.6 also sits between the marks. The tank ends at 72%, so the master
    // cylinder drawn next sits just below it, from 74% to 86%.
    Reservoir(p, box, Part(box, 0.25, 0.25, 0.65, 0.72), QColor(215, 180, 80, 210), 0.6, "DOT 4");
    const double u = Unit(box);
    p.setPen(Line(box, 0.6));
    p.setBrush(QColor(150, 152, 160));
    p.drawRect(Part(box, 0.18, 0.74, 0.72, 0.86));  // master cylinder
    Callout(p, At(box, 0.5, 0.8), At(box, 0.5, 0.94) - QPointF(0, u * 6), QStringLiteral("главный цилиндр"), u * 4);
    Title(p, box, QStringLiteral("Бачок главного тормозного цилиндра"));
}

void FigOilFilter(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    // The can spans the middle 60% of the width and 14% to 82% of the height. The element inside
    // it is inset by 12% of the can's width and 8% of its height.
    const QRectF can = Part(box, 0.2, 0.14, 0.8, 0.82);
    p.setPen(Line(box, 0.8));
    p.setBrush(QColor(30, 80, 160));
    p.drawRoundedRect(can, u * 5, u * 5);
    const QRectF element =
        can.adjusted(can.width() * 0.12, can.height() * 0.08, -can.width() * 0.12, -can.height() * 0.08);
    p.setBrush(QColor(240, 225, 170));
    p.drawRect(element);
    p.setPen(Line(box, 0.4, QColor(170, 150, 90)));
    // Pleat lines start 2 units in and repeat every 2.5 units until the element's right edge, so
    // their count grows with the box.
    for (double x = element.left() + u * 2; x < element.right(); x += u * 2.5)
        p.drawLine(QPointF(x, element.top()), QPointF(x, element.bottom()));
    p.setPen(Line(box, 0.6));
    p.setBrush(QColor(120, 120, 128));
    // A centre tube 24% of the can's width covers the middle of the element over its full height
    // and hides the pleats behind it.
    p.drawRect(QRectF(can.center().x() - can.width() * 0.12, element.top(), can.width() * 0.24, element.height()));
    // The red arrow enters the element at its lower left. The green arrow leaves up through the
    // centre tube to 4 units below the box top.
    Arrow(p, At(box, 0.1, 0.9), QPointF(element.left() + u * 2, element.bottom() - u * 6), u * 1.2, kHot);
    Arrow(p, QPointF(can.center().x(), element.top() + u * 4), QPointF(can.center().x(), box.top() + u * 4), u * 1.2,
          QColor(40, 150, 60));
    Callout(p, QPointF(element.left() + u * 3, element.center().y()), At(box, 0.12, 0.42),
            QStringLiteral("фильтрующая штора"), u * 3.6);
    Callout(p, At(box, 0.5, 0.14), At(box, 0.82, 0.08), QStringLiteral("уплотнительное кольцо"), u * 3.6);
    Title(p, box, QStringLiteral("Масляный фильтр в разрезе: путь масла"));
}

void FigSparkPlug(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    // The plug stands at 40% of the width, leaving the right side for the callouts anchored at 72%
    // to 78%.
    const double cx = box.left() + box.width() * 0.4;
    // seg draws one part of the plug as a rounded rectangle centred on cx, between the height
    // fractions y0 and y1, extending half to each side.
    auto seg = [&](double y0, double y1, double half, const QColor& c) {
        p.setPen(Line(box, 0.6));
        p.setBrush(c);
        p.drawRoundedRect(QRectF(cx - half, box.top() + box.height() * y0, 2 * half, box.height() * (y1 - y0)), u, u);
    };
    seg(0.04, 0.1, u * 4, QColor(170, 170, 176));    // terminal
    seg(0.1, 0.42, u * 8, QColor(245, 245, 240));    // insulator
    seg(0.42, 0.52, u * 13, QColor(160, 162, 170));  // hex
    seg(0.52, 0.72, u * 9, QColor(190, 190, 196));   // thread
    p.setPen(Line(box, 0.5));
    // Thread lines repeat every 2% of the height from 53% while below 72%, about ten in all. Each
    // slopes down 1.2% of the height across the thread's 18-unit width.
    for (double y = 0.53; y < 0.72; y += 0.02)
        p.drawLine(At(box, 0, y) + QPointF(cx - u * 9, 0), At(box, 0, y + 0.012) + QPointF(cx + u * 9, 0));
    p.setPen(Line(box, 1.4));
    // The centre electrode ends at 77% and the side electrode hooks back at 79%, leaving the gap
    // the callout at 78% points into.
    p.drawLine(QPointF(cx, box.top() + box.height() * 0.72), QPointF(cx, box.top() + box.height() * 0.77));
    p.drawLine(QPointF(cx + u * 7, box.top() + box.height() * 0.72),
               QPointF(cx + u * 7, box.top() + box.height() * 0.79));
    p.drawLine(QPointF(cx + u * 7, box.top() + box.height() * 0.79),
               QPointF(cx - u * 2, box.top() + box.height() * 0.79));
    Callout(p, QPointF(cx, box.top() + box.height() * 0.78), At(box, 0.72, 0.88), QStringLiteral("зазор 0,8–1,0 мм"),
            u * 5);
    Callout(p, QPointF(cx + u * 8, box.top() + box.height() * 0.3), At(box, 0.78, 0.3), QStringLiteral("изолятор"),
            u * 5);
    Callout(p, QPointF(cx + u * 13, box.top() + box.height() * 0.47), At(box, 0.78, 0.47),
            QStringLiteral("шестигранник"), u * 5);
    Callout(p, QPointF(cx + u * 9, box.top() + box.height() * 0.62), At(box, 0.78, 0.62), QStringLiteral("резьба"),
            u * 5);
    Title(p, box, QStringLiteral("Свеча зажигания"));
}

void FigBeltDrive(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    struct Pulley {
        double x, y, r;
        QString name;
        QPointF label;
    };
    // Each pulley holds its centre and label anchor as box fractions and its radius in units; the
    // crankshaft pulley comes first and is the largest, at 15.
    const std::vector<Pulley> pulleys = {{0.5, 0.7, 15, QStringLiteral("коленчатый вал"), {0.8, 0.78}},
                                         {0.22, 0.35, 10, QStringLiteral("генератор"), {0.16, 0.12}},
                                         {0.5, 0.25, 8, QStringLiteral("натяжной ролик"), {0.5, 0.06}},
                                         {0.78, 0.38, 11, QStringLiteral("насос"), {0.85, 0.12}}};
    QPainterPath belt;
    // The loop runs one step past the end and wraps back to the first pulley through i % size.
    // With four pulleys the path has five points and closes on its start.
    for (std::size_t i = 0; i <= pulleys.size(); ++i) {
        const Pulley& pl = pulleys[i % pulleys.size()];
        const QPointF c = At(box, pl.x, pl.y);
        // The conditional only picks which path call to make: the first point starts the path, and
        // the rest extend it.
        i == 0 ? belt.moveTo(c) : belt.lineTo(c);
    }
    p.setPen(QPen(QColor(30, 30, 32), u * 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The belt is drawn before the pulleys. Each pulley then covers the belt's corners at its
    // centre, so the belt shows as running between their rims.
    p.drawPath(belt);
    for (const Pulley& pl : pulleys) {
        const QPointF c = At(box, pl.x, pl.y);
        // The gradient's radius equals the pulley's, light at the centre and dark at the rim; the
        // hub is 20% of that radius.
        QRadialGradient g(c, pl.r * u);
        g.setColorAt(0, QColor(230, 230, 235));
        g.setColorAt(1, QColor(120, 122, 130));
        p.setPen(Line(box, 0.6));
        p.setBrush(g);
        p.drawEllipse(c, pl.r * u, pl.r * u);
        p.setBrush(QColor(60, 60, 66));
        p.drawEllipse(c, pl.r * u * 0.2, pl.r * u * 0.2);
        Callout(p, c, At(box, pl.label.x(), pl.label.y()), pl.name, u * 3.6);
    }
    Arrow(p, At(box, 0.3, 0.66), At(box, 0.24, 0.5), u * 1, kHot);
    Title(p, box, QStringLiteral("Привод вспомогательных агрегатов"));
}

void FigCoolingScheme(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    // The underscore keeps this local type from hiding the Unit function within this scope.
    struct Unit_ {
        QRectF r;
        QString name;
        QColor colour;
    };
    const std::vector<Unit_> units = {
        {Part(box, 0.05, 0.2, 0.2, 0.75), QStringLiteral("Радиатор"), QColor(170, 190, 210)},
        {Part(box, 0.4, 0.3, 0.65, 0.7), QStringLiteral("Двигатель"), QColor(180, 180, 186)},
        {Part(box, 0.25, 0.07, 0.43, 0.21), QStringLiteral("Термостат"), QColor(230, 210, 150)},
        {Part(box, 0.28, 0.7, 0.4, 0.84), QStringLiteral("Насос"), QColor(200, 200, 210)},
        {Part(box, 0.78, 0.12, 0.95, 0.3), QStringLiteral("Бачок"), QColor(235, 240, 235)},
        {Part(box, 0.78, 0.55, 0.95, 0.78), QStringLiteral("Отопитель"), QColor(220, 170, 140)},
    };
    // pipe needs two or more points. It strokes the polyline and draws an arrowhead from the last
    // corner to the middle of the last segment, showing flow toward the final point.
    auto pipe = [&](std::vector<QPointF> pts, const QColor& c) {
        p.setPen(QPen(c, u * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF(QList<QPointF>(pts.begin(), pts.end())));
        Arrow(p, pts[pts.size() - 2], (pts[pts.size() - 2] + pts.back()) / 2, u * 1.1, c);
    };
    // Each pipe starts and ends on a unit's edge. The runs are engine top to thermostat,
    // thermostat to radiator top, radiator bottom to pump, pump to engine bottom, engine to heater
    // and heater back to pump, plus the grey line from the tank to the engine.
    pipe({At(box, 0.52, 0.3), At(box, 0.52, 0.14), At(box, 0.43, 0.14)}, kHot);
    pipe({At(box, 0.25, 0.14), At(box, 0.12, 0.14), At(box, 0.12, 0.2)}, kHot);
    pipe({At(box, 0.12, 0.75), At(box, 0.12, 0.77), At(box, 0.28, 0.77)}, kCold);
    pipe({At(box, 0.4, 0.77), At(box, 0.52, 0.77), At(box, 0.52, 0.7)}, kCold);
    pipe({At(box, 0.65, 0.45), At(box, 0.72, 0.45), At(box, 0.72, 0.66), At(box, 0.78, 0.66)}, kHot);
    pipe({At(box, 0.86, 0.78), At(box, 0.86, 0.88), At(box, 0.34, 0.88), At(box, 0.34, 0.84)}, kCold);
    pipe({At(box, 0.86, 0.3), At(box, 0.86, 0.4), At(box, 0.65, 0.4)}, QColor(120, 120, 130));
    // Units are painted after the pipes, so their boxes cover the pipe ends while the arrowheads
    // stay on the visible part of each last segment.
    for (const Unit_& unit : units) {
        p.setPen(Line(box, 0.6));
        p.setBrush(unit.colour);
        p.drawRoundedRect(unit.r, u * 2, u * 2);
        Text(p, unit.r, unit.name, u * 3.8, Qt::AlignCenter, kInk, true);
    }
    Title(p, box, QStringLiteral("Схема системы охлаждения: красным — горячая жидкость, синим — охлаждённая"));
}

void FigBrakeScheme(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    // The body outline spans 20% to 80% of the width. The four wheels sit at its corners: 25% and
    // 75% across, 22% and 72% down.
    const QRectF body = Part(box, 0.2, 0.1, 0.8, 0.84);
    p.setPen(Line(box, 0.6, QColor(150, 150, 160)));
    p.setBrush(QColor(235, 235, 238));
    p.drawRoundedRect(body, u * 12, u * 12);
    const std::vector<QPointF> wheels = {At(box, 0.25, 0.22), At(box, 0.75, 0.22), At(box, 0.25, 0.72),
                                         At(box, 0.75, 0.72)};
    const QRectF master = Part(box, 0.4, 0.2, 0.52, 0.3);
    const QPointF mc = master.center();
    // Two diagonal circuits: front left with rear right and front right with rear left.
    const QColor circuitA(205, 50, 45), circuitB(230, 140, 30);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        // Wheels 0 and 3 are opposite corners (top left and bottom right), so the circuit colour
        // alternates diagonally.
        const bool a = i == 0 || i == 3;
        p.setPen(QPen(a ? circuitA : circuitB, u * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Each line leaves 4 units below the master cylinder centre, 2 units to the left for one
        // circuit and 2 to the right for the other, so the two circuits run side by side.
        const QPointF start = mc + QPointF(a ? -u * 2 : u * 2, u * 4);
        // The bend shares the start's x and the wheel's y, giving an L-shaped run: down first,
        // then across to the wheel.
        const QPointF bend(start.x(), wheels[i].y());
        p.drawPolyline(QPolygonF({start, bend, wheels[i]}));
    }
    // Wheels are drawn after the lines, so they cover the line ends.
    for (const QPointF& w : wheels) {
        p.setPen(Line(box, 0.6));
        p.setBrush(QColor(40, 40, 44));
        p.drawRoundedRect(QRectF(w.x() - u * 5, w.y() - u * 9, u * 10, u * 18), u * 2, u * 2);
        p.setBrush(QColor(190, 192, 200));
        p.drawEllipse(w, u * 3.5, u * 3.5);
    }
    p.setPen(Line(box, 0.6));
    p.setBrush(QColor(120, 124, 135));
    // The booster is centred 10 units left of the master cylinder with a radius of 7. Its left
    // edge is therefore 17 units left, which is where its callout starts.
    p.drawEllipse(QPointF(mc.x() - u * 10, mc.y()), u * 7, u * 7);  // booster
    p.setBrush(QColor(170, 172, 180));
    p.drawRoundedRect(master, u, u);
    p.setBrush(QColor(215, 180, 80));
    // The fluid reservoir is a strip on top of the master cylinder, 4 units tall and inset 2 units
    // from each side.
    p.drawRect(QRectF(master.left() + u * 2, master.top() - u * 4, master.width() - u * 4, u * 4));
    p.setBrush(QColor(90, 120, 170));
    p.drawRoundedRect(Part(box, 0.44, 0.42, 0.56, 0.5), u, u);  // ABS unit
    Callout(p, master.center() + QPointF(master.width() / 2, 0), At(box, 0.9, 0.08),
            QStringLiteral("главный цилиндр и бачок"), u * 3.4);
    Callout(p, QPointF(mc.x() - u * 17, mc.y()), At(box, 0.1, 0.06), QStringLiteral("вакуумный усилитель"), u * 3.4);
    Callout(p, At(box, 0.56, 0.46), At(box, 0.9, 0.46), QStringLiteral("блок ABS"), u * 3.4);
    Callout(p, wheels[2] + QPointF(-u * 5, 0), At(box, 0.08, 0.6), QStringLiteral("тормозной механизм"), u * 3.4);
    Callout(p, At(box, 0.48, 0.36), At(box, 0.9, 0.32), QStringLiteral("контур 1"), u * 3.4);
    Callout(p, At(box, 0.52, 0.66), At(box, 0.9, 0.62), QStringLiteral("контур 2"), u * 3.4);
    Title(p, box, QStringLiteral("Схема тормозной системы с диагональным разделением контуров"));
}

void FigDiscBrake(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    // The disc has a radius of 36 units and is centred at 45% across and 47% down, leaving room on
    // the right and below for the labels.
    const QPointF c = At(box, 0.45, 0.47);
    QRadialGradient disc(c, u * 36);
    disc.setColorAt(0, QColor(200, 200, 206));
    disc.setColorAt(1, QColor(140, 142, 150));
    p.setPen(Line(box, 0.6));
    p.setBrush(disc);
    p.drawEllipse(c, u * 36, u * 36);
    p.setBrush(QColor(90, 92, 100));
    // Twenty-four holes sit 15 degrees (pi/12) apart on a 26-unit circle.
    for (int i = 0; i < 24; ++i) {
        const double a = i * std::numbers::pi / 12;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * u * 26, u * 1.2, u * 1.2);
    }
    p.setBrush(QColor(170, 172, 180));
    p.drawEllipse(c, u * 15, u * 15);
    p.setBrush(QColor(80, 82, 90));
    // Five wheel studs sit at 72-degree steps on a 9-unit circle inside the 15-unit hub.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * std::numbers::pi / 5;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * u * 9, u * 2, u * 2);
    }
    QPainterPath caliper;
    // The caliper is a ring sector from 20 to 80 degrees between radii 42 and 24: it follows the
    // outer arc, comes back along the inner arc with a negative sweep, then closes. Qt counts
    // angles anticlockwise from three o'clock, so the sector sits at the disc's upper right and
    // reaches 6 units past its edge.
    caliper.arcMoveTo(QRectF(c.x() - u * 42, c.y() - u * 42, u * 84, u * 84), 20);
    caliper.arcTo(QRectF(c.x() - u * 42, c.y() - u * 42, u * 84, u * 84), 20, 60);
    caliper.arcTo(QRectF(c.x() - u * 24, c.y() - u * 24, u * 48, u * 48), 80, -60);
    caliper.closeSubpath();
    p.setBrush(QColor(200, 40, 35));
    p.drawPath(caliper);
    // The caliper callout starts at (25, -25) units from the centre, about 35 units out at 45
    // degrees, inside the sector.
    Callout(p, c + QPointF(u * 25, -u * 25), At(box, 0.85, 0.1), QStringLiteral("суппорт"), u * 4.5);
    Callout(p, c + QPointF(-u * 30, u * 12), At(box, 0.14, 0.88), QStringLiteral("диск"), u * 4.5);
    Callout(p, c + QPointF(u * 2, u * 9), At(box, 0.62, 0.88), QStringLiteral("ступица"), u * 4.5);
    Title(p, box, QStringLiteral("Дисковый тормозной механизм переднего колеса"));
}

void FigPadThickness(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    p.setPen(Line(box, 0.6));
    p.setBrush(QColor(120, 120, 128));
    // The backing plate runs from 30% to 42% of the height and the lining below it from 42% to
    // 50%. The lining is narrower, inset 3% of the width on each side.
    p.drawRect(Part(box, 0.15, 0.3, 0.85, 0.42));  // backing plate
    p.setBrush(QColor(70, 60, 50));
    p.drawRect(Part(box, 0.18, 0.42, 0.82, 0.5));  // friction lining
    p.setPen(Line(box, 0.5));
    // The two arrows point at the lining from below (to 50%) and from above (to 42%), bracketing
    // its thickness for the red minimum-thickness label.
    Arrow(p, At(box, 0.9, 0.62), At(box, 0.9, 0.5), u * 0.8, kInk);
    Arrow(p, At(box, 0.9, 0.3), At(box, 0.9, 0.42), u * 0.8, kInk);
    Text(p, Part(box, 0.55, 0.58, 0.98, 0.72), QStringLiteral("не менее 2 мм"), u * 6, Qt::AlignRight, kHot, true);
    Text(p, Part(box, 0.05, 0.08, 0.95, 0.26), QStringLiteral("Накладка колодки (вид сбоку)"), u * 6, Qt::AlignCenter);
    Title(p, box, QStringLiteral("Остаточная толщина накладки"));
}

void FigTyreGauge(QPainter& p, const QRectF& box)
{
    Backdrop(p, box, QColor(210, 215, 222), QColor(160, 166, 176));
    const double u = Unit(box);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Line(box, 0.6));
    p.setBrush(QColor(40, 40, 44));
    // The dark rounded body below the dial spans 72% to 95% of the height and is drawn before the
    // Gauge call.
    p.drawRoundedRect(Part(box, 0.44, 0.72, 0.56, 0.95), u * 2, u * 2);
    Gauge(p, At(box, 0.5, 0.42), u * 36, QStringLiteral("бар"), 0, 4, 2.2, 8, 3.5);
    Title(p, box, QStringLiteral("Манометр: 2,2 бар"));
}

void FigTreadWear(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    const QRectF tread = Part(box, 0.05, 0.25, 0.95, 0.7);
    p.setPen(Line(box, 0.6));
    p.setBrush(QColor(45, 45, 48));
    p.drawRect(tread);
    p.setBrush(kPaper);
    // Grooves are cut by painting them in the paper colour. Each starts one pixel above the
    // tread's top so no dark edge remains across its opening.
    const double grooveTop = tread.top();
    const double grooveDepth = tread.height() * 0.55;
    for (int i = 0; i < 4; ++i) {
        // Four grooves sit at 14%, 38%, 62% and 86% of the tread width, each 6% wide and 55% of
        // the tread deep.
        const double x = tread.left() + tread.width() * (0.14 + 0.24 * i);
        p.drawRect(QRectF(x, grooveTop - 1, tread.width() * 0.06, grooveDepth));
        if (i == 1) {  // the wear indicator bar in the groove bottom
            // The indicator bar starts at 72% of the groove depth and is 30% deep, so it reaches
            // 2% past the groove into tread of the same colour. The brush then goes back to paper
            // for the grooves that follow.
            p.setBrush(QColor(45, 45, 48));
            p.drawRect(QRectF(x, grooveTop + grooveDepth * 0.72, tread.width() * 0.06, grooveDepth * 0.3));
            p.setBrush(kPaper);
            Callout(p, QPointF(x + tread.width() * 0.03, grooveTop + grooveDepth * 0.8), At(box, 0.3, 0.86),
                    QStringLiteral("индикатор износа — 1,6 мм"), u * 6);
        }
    }
    Callout(p, At(box, 0.88, 0.3), At(box, 0.8, 0.1), QStringLiteral("новая шина: 7–8 мм"), u * 6);
    Title(p, box, QStringLiteral("Протектор в разрезе"));
}

void FigBattery(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    const QRectF front = Part(box, 0.15, 0.35, 0.7, 0.85);
    // d shifts a corner up and right by 15% of the box in each direction, turning the front
    // rectangle into a box drawn in oblique view.
    const QPointF d(box.width() * 0.15, -box.height() * 0.15);
    p.setPen(Line(box, 0.6));
    p.setBrush(QColor(60, 62, 70));
    // The top and right faces are drawn before the front, so the front's outline lies over their
    // shared edges; each face has its own shade.
    p.drawPolygon(QPolygonF({front.topLeft(), front.topLeft() + d, front.topRight() + d, front.topRight()}));
    p.setBrush(QColor(35, 36, 42));
    p.drawPolygon(QPolygonF({front.topRight(), front.topRight() + d, front.bottomRight() + d, front.bottomRight()}));
    p.setBrush(QColor(45, 47, 55));
    p.drawRect(front);
    Text(p, front, QStringLiteral("12 В   60 А·ч\n540 А"), u * 7, Qt::AlignCenter, QColor(235, 235, 235), true);
    // The terminals sit halfway back on the top face, 15% of the front width in from each end.
    const QPointF plus = front.topLeft() + d * 0.5 + QPointF(front.width() * 0.15, 0);
    const QPointF minus = front.topRight() + d * 0.5 - QPointF(front.width() * 0.15, 0);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(plus, u * 4, u * 2.4);
    p.setBrush(QColor(90, 90, 100));
    p.drawEllipse(minus, u * 4, u * 2.4);
    Callout(p, plus, At(box, 0.15, 0.1), QStringLiteral("«+» плюсовая клемма"), u * 4);
    Callout(p, minus, At(box, 0.75, 0.1), QStringLiteral("«−» минусовая клемма"), u * 4);
    Title(p, box, QStringLiteral("Аккумуляторная батарея"));
}

void FigJumpLeads(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    // battery draws a labelled box and returns its two terminal points on the top edge, 20% in
    // from the left and from the right. The bindings below take the first as plus and the second
    // as minus.
    auto battery = [&](const QRectF& r, const QString& name) {
        p.setPen(Line(box, 0.6));
        p.setBrush(QColor(45, 47, 55));
        p.drawRoundedRect(r, u * 2, u * 2);
        Text(p, r, name, u * 5, Qt::AlignCenter, QColor(235, 235, 235), true);
        return std::pair{QPointF(r.left() + r.width() * 0.2, r.top()), QPointF(r.right() - r.width() * 0.2, r.top())};
    };
    const auto [donorPlus, donorMinus] = battery(Part(box, 0.06, 0.45, 0.36, 0.8), QStringLiteral("заряженная"));
    const auto [flatPlus, flatMinus] = battery(Part(box, 0.64, 0.45, 0.94, 0.8), QStringLiteral("разряженная"));
    const QPointF ground = At(box, 0.96, 0.3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(210, 40, 40), u * 2, Qt::SolidLine, Qt::RoundCap));
    // The red lead joins the two plus terminals with a curve whose control points are 30 units
    // above each end.
    QPainterPath red(flatPlus);
    red.cubicTo(flatPlus + QPointF(0, -u * 30), donorPlus + QPointF(0, -u * 30), donorPlus);
    p.drawPath(red);
    p.setPen(QPen(QColor(30, 30, 30), u * 2, Qt::SolidLine, Qt::RoundCap));
    // The black lead runs from the charged battery's minus to the ground point at 96% across and
    // 30% down, not to the other battery.
    QPainterPath black(donorMinus);
    black.cubicTo(donorMinus + QPointF(0, -u * 20), ground + QPointF(-u * 20, 0), ground);
    p.drawPath(black);
    // Badges are numbered in list order. Each is a yellow circle drawn 6 units above its point,
    // with the number centred on it.
    const std::vector<std::pair<QPointF, QString>> steps = {
        {flatPlus, "1"}, {donorPlus, "2"}, {donorMinus, "3"}, {ground, "4"}};
    for (const auto& [pt, n] : steps) {
        p.setPen(Line(box, 0.5));
        p.setBrush(QColor(255, 220, 60));
        p.drawEllipse(pt + QPointF(0, -u * 6), u * 4, u * 4);
        Text(p, QRectF(pt.x() - u * 4, pt.y() - u * 10, u * 8, u * 8), n, u * 5, Qt::AlignCenter, kInk, true);
    }
    // The ground point's label is right-aligned in the band just under it, from 33% to 41% of the
    // height.
    Text(p, Part(box, 0.6, 0.33, 0.99, 0.41), QStringLiteral("масса двигателя"), u * 3.6, Qt::AlignRight);
    Title(p, box, QStringLiteral("Порядок подключения проводов: 1 → 4, отключение в обратном порядке"));
}

void FigFuseBox(QPainter& p, const QRectF& box)
{
    Backdrop(p, box, QColor(70, 72, 80), QColor(40, 42, 48));
    p.setRenderHint(QPainter::Antialiasing);
    const double u = Unit(box);
    struct Fuse {
        int amps;
        QColor colour;
    };
    // Seven fuse ratings with their colours; 7 stands for the 7.5 A rating, which is labelled
    // separately below.
    const std::vector<Fuse> kinds = {
        {5, QColor(210, 180, 140)}, {7, QColor(140, 90, 50)},    {10, QColor(220, 40, 40)}, {15, QColor(50, 110, 220)},
        {20, QColor(240, 220, 40)}, {25, QColor(240, 240, 240)}, {30, QColor(60, 180, 80)}};
    const int cols = 8, rows = 3;
    const QRectF area = Part(box, 0.05, 0.08, 0.7, 0.8);
    for (int i = 0; i < cols * rows; ++i) {
        // The kind index (3i + row) mod 7 spreads the ratings without randomness. Fuse 1 is 5 A,
        // fuse 2 is 15 A, and fuse 9 (i = 8) gives (24 + 1) mod 7 = 4, the 20 A fuse.
        const Fuse& f = kinds[(i * 3 + i / cols) % kinds.size()];
        const QRectF cell(area.left() + (i % cols) * area.width() / cols,
                          area.top() + (i / cols) * area.height() / rows, area.width() / cols, area.height() / rows);
        const QRectF fuse =
            cell.adjusted(cell.width() * 0.2, cell.height() * 0.15, -cell.width() * 0.2, -cell.height() * 0.3);
        p.setPen(QPen(f.colour.darker(150), 1));
        p.setBrush(f.colour);
        p.drawRoundedRect(fuse, u, u);
        // The rating is an int, so the 7.5 A fuse is stored as 7 and labelled by hand, in a
        // smaller font (2.8 instead of 4 units) to fit three characters.
        const bool half = f.amps == 7;  // the 7.5 A fuse
        Text(p, fuse, half ? QStringLiteral("7,5") : QString::number(f.amps), u * (half ? 2.8 : 4), Qt::AlignCenter,
             kInk, true);
        // Names count from F1, so the 24 cells are labelled F1 to F24.
        Text(p, cell.adjusted(0, cell.height() * 0.72, 0, 0), QStringLiteral("F%1").arg(i + 1), u * 3.4,
             Qt::AlignHCenter | Qt::AlignTop, QColor(220, 220, 220));
    }
    for (int i = 0; i < 3; ++i) {
        // Three relays stand on the right, each 20% of the height tall at a 24% pitch: 10–30%,
        // 34–54% and 58–78%.
        const QRectF relay = Part(box, 0.75, 0.1 + i * 0.24, 0.95, 0.3 + i * 0.24);
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(QColor(30, 30, 34));
        p.drawRoundedRect(relay, u, u);
        Text(p, relay, QStringLiteral("K%1").arg(i + 1), u * 5, Qt::AlignCenter, QColor(220, 220, 220), true);
    }
    Title(p, box, QStringLiteral("Монтажный блок: предохранители F1–F24, реле K1–K3"));
}

void FigShockTest(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    CarSide(p, Part(box, 0.05, 0.25, 0.95, 0.9), Body::Hatch, QColor(90, 160, 120));
    // A red arrow pointing down and a blue one pointing up stand side by side at 80% and 86% of
    // the width, above the car.
    Arrow(p, At(box, 0.8, 0.08), At(box, 0.8, 0.3), u * 2, kHot);
    Arrow(p, At(box, 0.86, 0.3), At(box, 0.86, 0.1), u * 2, kCold);
    Text(p, Part(box, 0.05, 0.05, 0.7, 0.2), QStringLiteral("Нажать, отпустить: не более одного-двух колебаний"), u * 5,
         Qt::AlignLeft | Qt::AlignTop);
    Title(p, box, QStringLiteral("Проверка амортизаторов раскачиванием"));
}

void FigCleanCar(QPainter& p, const QRectF& box)
{
    Backdrop(p, box, QColor(120, 180, 230), QColor(235, 245, 250));
    p.setRenderHint(QPainter::Antialiasing);
    // The road band is the bottom 22% of the box, painted before the car so the car stands on it.
    p.fillRect(Part(box, 0, 0.78, 1, 1), QColor(120, 125, 130));
    CarSide(p, Part(box, 0.08, 0.3, 0.92, 0.85), Body::Sedan, QColor(200, 30, 40));
    // Highlights placed on a fixed lattice so the picture is the same every run.
    p.setPen(QPen(QColor(255, 255, 255, 230), std::max(1.0, Unit(box) * 0.5)));
    for (int i = 0; i < 9; ++i) {
        // Example: i = 1 gives x at 24%, y at 0.4 + 0.06 × 3 = 58% and arms of 3 units; i = 4
        // gives 28 mod 4 = 0, so y is 40%.
        const QPointF c = At(box, 0.15 + 0.09 * i, 0.4 + 0.06 * ((i * 7) % 4));
        const double r = Unit(box) * (2 + (i % 3));
        p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
        p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
    }
    Title(p, box, QStringLiteral("Чистый автомобиль после мойки и полировки"));
}

void FigJackPoints(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    const QRectF car = Part(box, 0.05, 0.08, 0.95, 0.8);
    CarSide(p, car, Body::Sedan, QColor(170, 170, 180));
    // This is the same 100x40 grid fit as in FigMainUnits, so x 30 and 70 at y 31 are grid
    // coordinates.
    const double s = std::min(car.width() / 100.0, car.height() / 40.0);
    const QPointF o(car.center().x() - 50 * s, car.center().y() - 20 * s);
    for (double x : {30.0, 70.0}) {
        const QPointF pt = o + QPointF(x, 31) * s;
        p.setPen(Line(box, 0.6));
        p.setBrush(QColor(240, 200, 30));
        // A yellow triangle has its apex at the point and a 6-unit base 5 units below. The arrow
        // rises from 18 to 6 units below, stopping 1 unit short of the base.
        p.drawPolygon(QPolygonF({pt, pt + QPointF(-u * 3, u * 5), pt + QPointF(u * 3, u * 5)}));
        Arrow(p, pt + QPointF(0, u * 18), pt + QPointF(0, u * 6), u * 1.2, kHot);
    }
    Text(p, Part(box, 0.05, 0.82, 0.95, 0.9), QStringLiteral("Домкрат — только в отмеченные места порога"), u * 4.5,
         Qt::AlignCenter);
    Title(p, box, QStringLiteral("Точки установки домкрата"));
}

void FigWarningTriangle(QPainter& p, const QRectF& box)
{
    Backdrop(p, box, QColor(150, 170, 190), QColor(220, 220, 215));
    p.setRenderHint(QPainter::Antialiasing);
    const double u = Unit(box);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 82, 88));
    // The road is a trapezoid narrowing to 16% of the width at 45% of the height, giving
    // perspective; the dashed centre line runs up its middle.
    p.drawPolygon(QPolygonF({At(box, 0.42, 0.45), At(box, 0.58, 0.45), At(box, 1, 0.92), At(box, 0, 0.92)}));
    p.setPen(QPen(QColor(240, 240, 240), u * 1.2, Qt::DashLine));
    p.drawLine(At(box, 0.5, 0.46), At(box, 0.5, 0.92));
    const QPointF base = At(box, 0.3, 0.82);
    p.setPen(QPen(QColor(220, 30, 30), u * 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The triangle outline is 24 units wide and 21 high, close to equilateral (24 × 0.866 ≈ 20.8),
    // with its base at 30% across and 82% down.
    p.drawPolygon(QPolygonF({base + QPointF(-u * 12, 0), base + QPointF(u * 12, 0), base + QPointF(0, -u * 21)}));
    CarRear(p, Part(box, 0.55, 0.4, 0.75, 0.6), Body::Hatch, QColor(60, 90, 160));
    Text(p, Part(box, 0.02, 0.05, 0.98, 0.3),
         QStringLiteral("Не ближе 15 м от автомобиля в населённом пункте и 30 м — вне его"), u * 4.5, Qt::AlignCenter,
         kInk, true);
    Title(p, box, QStringLiteral("Знак аварийной остановки"));
}

void FigServiceChart(QPainter& p, const QRectF& box)
{
    Paper(p, box);
    const double u = Unit(box);
    const QStringList jobs = {"Масло и масляный фильтр", "Воздушный фильтр",     "Фильтр салона",    "Свечи зажигания",
                              "Тормозная жидкость",      "Охлаждающая жидкость", "Приводной ремень", "Ремень ГРМ",
                              "Проверка тормозов",       "Проверка подвески"};
    const std::vector<int> every = {1, 2, 1, 2, 3, 6, 4, 8, 1, 1};  // in 15 000 km steps
    const int cols = 8;
    const QRectF grid = Part(box, 0.3, 0.12, 0.97, 0.88);
    // Columns are 15 000 km steps labelled 15 to 120. The rows split the grid height evenly among
    // the jobs, so jobs and every must have the same length.
    const double cw = grid.width() / cols, rh = grid.height() / jobs.size();
    for (int c = 0; c < cols; ++c)
        Text(p, QRectF(grid.left() + c * cw, box.top() + box.height() * 0.03, cw, grid.top() - box.top()),
             QString::number((c + 1) * 15), u * 3.2, Qt::AlignCenter, kInk, true);
    Text(p, Part(box, 0.02, 0.03, 0.3, 0.12), QStringLiteral("Работа / тыс. км"), u * 3.2, Qt::AlignCenter, kInk, true);
    for (int r = 0; r < jobs.size(); ++r) {
        const QRectF row(box.left() + box.width() * 0.02, grid.top() + r * rh, grid.right() - box.width() * 0.02, rh);
        if (r % 2 == 0)
            p.fillRect(row, QColor(230, 226, 212));
        Text(p, QRectF(row.left() + u, row.top(), grid.left() - row.left() - u, rh), jobs[r], u * 2.8,
             Qt::AlignVCenter | Qt::AlignLeft);
        for (int c = 0; c < cols; ++c) {
            // A dot goes where the column number is a multiple of the job's interval. An interval
            // of 3 marks columns 3 and 6 (45 and 90); an interval of 8 marks only column 8 (120).
            // An interval of 0 would divide by zero.
            if ((c + 1) % every[r] != 0)
                continue;
            p.setPen(Qt::NoPen);
            // Row 7, the eighth job, is dotted in red; the others are green.
            p.setBrush(r == 7 ? kHot : QColor(40, 110, 70));
            p.drawEllipse(QPointF(grid.left() + (c + 0.5) * cw, row.center().y()), rh * 0.25, rh * 0.25);
        }
    }
    p.setPen(Line(box, 0.2));
    // Column lines are drawn last, over the dots and stripes, with cols + 1 of them so both sides
    // are closed.
    for (int c = 0; c <= cols; ++c)
        p.drawLine(QPointF(grid.left() + c * cw, grid.top()), QPointF(grid.left() + c * cw, grid.bottom()));
    Title(p, box, QStringLiteral("График технического обслуживания (точка — выполнить работу)"));
}

void FigTemperatureScale(QPainter& p, const QRectF& box)
{
    Backdrop(p, box, QColor(40, 42, 48), QColor(20, 20, 24));
    p.setRenderHint(QPainter::Antialiasing);
    const double u = Unit(box);
    const QRectF bar = Part(box, 0.1, 0.3, 0.9, 0.45);
    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, kCold);
    // The green band from 45% to 75% of the bar covers 86 °C to 110 °C on the tick scale below.
    g.setColorAt(0.45, QColor(60, 200, 90));
    g.setColorAt(0.75, QColor(60, 200, 90));
    g.setColorAt(1, kHot);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(bar, u * 3, u * 3);
    for (int t = 50; t <= 130; t += 10) {
        // This maps 50..130 °C linearly onto the bar width, so 90 °C lands at (90 − 50) / 80, half
        // way. The loop draws nine ticks.
        const double x = bar.left() + bar.width() * (t - 50) / 80.0;
        p.setPen(QPen(QColor(230, 230, 230), u));
        p.drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + u * 6));
        Text(p, QRectF(x - u * 10, bar.bottom() + u * 7, u * 20, u * 10), QString::number(t), u * 6, Qt::AlignCenter,
             QColor(230, 230, 230));
    }
    // The needle at 40/80 of the bar points at 90 °C.
    const double needle = bar.left() + bar.width() * 40 / 80.0;
    Arrow(p, QPointF(needle, bar.top() - u * 14), QPointF(needle, bar.top()), u * 2, QColor(255, 120, 40));
    Text(p, Part(box, 0.02, 0.02, 0.98, 0.22), QStringLiteral("Рабочая температура: 85–95 °C"), u * 8, Qt::AlignCenter,
         QColor(240, 240, 240), true);
    Title(p, box, QStringLiteral("Указатель температуры охлаждающей жидкости, °C"));
}

void WelcomeBook(QPainter& p, const QRectF& box)
{
    // A cover picture rather than a figure: it draws no Title, only the car between a two-line
    // heading and a one-line subtitle.
    Backdrop(p, box, QColor(232, 238, 244), QColor(170, 190, 215));
    p.setRenderHint(QPainter::Antialiasing);
    const double u = Unit(box);
    CarSide(p, Part(box, 0.08, 0.42, 0.92, 0.8), Body::Hatch, QColor(40, 110, 180));
    Text(p, Part(box, 0.05, 0.08, 0.95, 0.3), QStringLiteral("Уход за\nавтомобилем"), u * 10, Qt::AlignCenter,
         QColor(25, 45, 80), true);
    Text(p, Part(box, 0.05, 0.84, 0.95, 0.96), QStringLiteral("иллюстрированное руководство"), u * 5, Qt::AlignCenter,
         QColor(40, 55, 80));
}

}  // namespace genpics
