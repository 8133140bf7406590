/*
 * Draws the book's reusable pictures with QPainter: cars seen from the side, front and rear, round
 * gauges and a dashboard, an engine bay, a cabin interior and a boot, plus the text, caption,
 * arrow and callout helpers the figures label them with. Vehicle shapes live in fixed grids, 100 x
 * 40 for the side and 100 x 80 for the ends. Each is scaled by one factor s, the smaller of the
 * box-to-grid ratios, and centred in the box, so proportions never stretch. Every function that
 * changes pen, brush, font or render hints wraps its work in save() and restore(), so callers can
 * chain them freely. All font sizes pass through FontPx, and Title shrinks its font with FitPx.
 */
#include "samples/GenpicsDraw.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace genpics {

namespace {

// Rounds the requested size to whole pixels, with a floor of 6. For example, 12.6 becomes 13, and
// 4.3 becomes 4 and is then raised to 6.
QFont FontPx(double px, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(6, static_cast<int>(std::lround(px))));
    font.setBold(bold);
    return font;
}

// A side profile in a 100 x 40 grid: ground at y = 38.
struct Profile {
    // Outline polygon in grid units. It runs from the bottom rear corner over the roof to the
    // bottom front corner. CarSide draws the belt line between the first and last points, and
    // takes the largest x as the front for the headlamp.
    std::vector<QPointF> body;
    std::vector<std::vector<QPointF>> windows;
    std::vector<double> wheels;  // wheel centres along x
    // Grid units. CarSide also draws a dark ring 1.2 units wider behind each wheel.
    double wheelRadius = 6.5;
    double wheelY = 31;
    // Drawn before the shell so the cab overlaps them. For Tipper the rectangle only sets the
    // gradient area, and a fixed sloped bed is drawn instead.
    std::vector<QRectF> extras;  // cargo bodies drawn beside the cab
};

// Builds the shape by aggregate initialisation, in field order: body, windows, wheels,
// wheelRadius, wheelY, extras. The front of every vehicle is at the right, near x = 98.
Profile SideProfile(Body body)
{
    switch (body) {
        case Body::Sedan:
            return {{{2, 31}, {2, 23}, {6, 20}, {27, 17.5}, {37, 9}, {63, 9}, {75, 17}, {95, 19}, {98, 23}, {98, 31}},
                    {{{30, 17.5}, {38.5, 10.5}, {49, 10.5}, {49, 17.5}},
                     {{51, 17.5}, {51, 10.5}, {62, 10.5}, {71.5, 17.5}}},
                    {20, 80},
                    6.5,
                    31,
                    {}};
        case Body::Hatch:
            return {
                {{3, 31}, {3, 23}, {7, 20}, {27, 17.5}, {37, 9}, {80, 9}, {93, 19}, {96, 22}, {96, 31}},
                {{{30, 17.5}, {38.5, 10.5}, {55, 10.5}, {55, 17.5}}, {{57, 17.5}, {57, 10.5}, {79, 10.5}, {89, 17.5}}},
                {20, 79},
                6.5,
                31,
                {}};
        case Body::Wagon:
            return {{{2, 31}, {2, 23}, {6, 20}, {26, 17.5}, {36, 9}, {92, 9}, {96, 18}, {97, 31}},
                    {{{29, 17.5}, {37.5, 10.5}, {52, 10.5}, {52, 17.5}},
                     {{54, 17.5}, {54, 10.5}, {74, 10.5}, {74, 17.5}},
                     {{76, 17.5}, {76, 10.5}, {91, 10.5}, {93, 17.5}}},
                    {20, 80},
                    6.5,
                    31,
                    {}};
        case Body::Minivan:
            return {{{2, 31}, {2, 21}, {8, 17}, {22, 6}, {93, 5}, {97, 13}, {97, 31}},
                    {{{18, 15}, {25, 7.5}, {40, 7.5}, {40, 15}},
                     {{42, 15}, {42, 7.5}, {66, 7.5}, {66, 15}},
                     {{68, 15}, {68, 7.5}, {92, 7}, {94, 15}}},
                    {19, 80},
                    7,
                    31,
                    {}};
        // The two SUV bodies share shell, wheels and an 8-unit wheel radius. They differ only in
        // glazing: three panes for Suv, two longer ones for Suv3.
        case Body::Suv:
        case Body::Suv3: {
            Profile profile{{{2, 30}, {2, 20}, {6, 16.5}, {24, 15.5}, {31, 5}, {91, 5}, {94, 15}, {96, 30}},
                            {},
                            {20, 79},
                            8,
                            31,
                            {}};
            if (body == Body::Suv)
                profile.windows = {{{27, 15.5}, {33, 7}, {50, 7}, {50, 15.5}},
                                   {{52, 15.5}, {52, 7}, {70, 7}, {70, 15.5}},
                                   {{72, 15.5}, {72, 7}, {89, 7}, {91.5, 15.5}}};
            else
                profile.windows = {{{27, 15.5}, {33, 7}, {58, 7}, {58, 15.5}},
                                   {{60, 15.5}, {60, 7}, {89, 7}, {91.5, 15.5}}};
            return profile;
        }
        case Body::Van:
            return {{{2, 31}, {2, 19}, {8, 15}, {16, 4}, {97, 4}, {97, 31}},
                    {{{12, 15}, {18, 6}, {30, 6}, {30, 15}}},
                    {18, 82},
                    6.5,
                    31,
                    {}};
        case Body::Bus: {
            // The bus stands lower in the grid: its shell and wheel centres reach y = 32, with
            // 6-unit wheels.
            Profile profile{{{2, 32}, {2, 6}, {4, 3}, {96, 3}, {98, 6}, {98, 32}}, {}, {16, 80}, 6, 32, {}};
            // Panes 9.5 units wide every 11 units: x = 6, 17, …, 83 gives eight windows, the last
            // ending at 92.5.
            for (double x = 6; x < 92; x += 11)
                profile.windows.push_back({{x, 16}, {x, 6}, {x + 9.5, 6}, {x + 9.5, 16}});
            return profile;
        }
        case Body::Truck:
            // Three axles. The cab shell ends at x = 27, and the cargo box in extras runs from 29
            // to 98.
            return {{{2, 31}, {2, 17}, {5, 7}, {25, 6}, {27, 31}},
                    {{{5, 15}, {7, 8.5}, {22, 8}, {22, 15}}},
                    {15, 66, 84},
                    6.5,
                    31,
                    {QRectF(QPointF(29, 14), QPointF(98, 27))}};
        case Body::Tipper:
            return {{{2, 31}, {2, 17}, {5, 7}, {25, 6}, {27, 31}},
                    {{{5, 15}, {7, 8.5}, {22, 8}, {22, 15}}},
                    {15, 70, 86},
                    6.5,
                    31,
                    {QRectF(QPointF(30, 9), QPointF(97, 26))}};
    }
    return {};
}

// Window glass: a cool gradient with a diagonal glint.
QBrush Glass(const QRectF& area)
{
    QLinearGradient g(area.topLeft(), area.bottomRight());
    g.setColorAt(0, QColor(200, 225, 245));
    g.setColorAt(0.45, QColor(120, 160, 200));
    g.setColorAt(1, QColor(60, 90, 130));
    return g;
}

// Vertical shading so a body looks lit from above: 40% lighter at the top, the plain colour at 55%
// of the height, and darker towards the bottom. Callers pass the shape's bounding rectangle so the
// ramp spans exactly that shape.
QBrush Paint(const QRectF& area, const QColor& paint)
{
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, paint.lighter(140));
    g.setColorAt(0.55, paint);
    g.setColorAt(1, paint.darker(150));
    return g;
}

}  // namespace

// One hundredth of the shorter side, e.g. 3.0 for a 400 x 300 box. EngineBay sizes radii and pen
// widths with it.
double Unit(const QRectF& box)
{
    return std::min(box.width(), box.height()) / 100.0;
}

// Only calls fillRect with a gradient and leaves pen and brush untouched, so it needs no save() or
// restore().
void Backdrop(QPainter& p, const QRectF& box, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(box, g);
}

void Title(QPainter& p, const QRectF& box, const QString& text)
{
    // The strip is 7.5% of the box height but never under 18 px. A 600 px box gets 45 px, while a
    // 200 px box gets 18 rather than 15.
    const double h = std::max(18.0, box.height() * 0.075);
    const QRectF strip(box.left(), box.bottom() - h, box.width(), h);
    p.fillRect(strip, QColor(30, 34, 42, 200));
    // One line: the font shrinks until the caption fits the strip.
    const QRectF room = strip.adjusted(h * 0.4, 0, -h * 0.4, 0);
    p.save();
    // Starts at half the strip height and lets FitPx shrink it to the padded width, which leaves
    // 0.4 of the strip height clear on each side.
    p.setFont(FontPx(FitPx(text, h * 0.5, room.width()), false));
    p.setPen(QColor(240, 240, 235));
    p.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, text);
    p.restore();
}

double FitPx(const QString& text, double px, double width, bool bold)
{
    // Shrinks by 8% per step while the text is too wide. It stops as soon as px is 7 or less, so a
    // caption that is still too wide at about 6.5 px is returned at that size. Example: 20, 18.4,
    // 16.93, and so on until it fits.
    while (px > 7 && QFontMetricsF(FontPx(px, bold)).horizontalAdvance(text) > width)
        px *= 0.92;
    return px;
}

void Text(QPainter& p, const QRectF& box, const QString& text, double px, int flags, const QColor& colour, bool bold)
{
    p.save();
    p.setFont(FontPx(px, bold));
    p.setPen(colour);
    // Word wrap is always added, so long text breaks into lines inside the box whatever flags the
    // caller passes.
    p.drawText(box, flags | Qt::TextWordWrap, text);
    p.restore();
}

void Arrow(QPainter& p, QPointF from, QPointF to, double width, const QColor& colour)
{
    p.save();
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    const QLineF line(from, to);
    // The head length is four pen widths. An arrow not longer than its head draws nothing at all,
    // not even the shaft.
    const double head = width * 4;
    if (line.length() <= head) {
        p.restore();
        return;
    }
    QLineF shaft = line;
    // Stops the shaft 0.8 of a head short, so its round cap hides under the head instead of poking
    // through the tip. With width 2 from (0,0) to (100,0), the head is 8, the shaft ends at 93.6,
    // and the barbs sit near (92.8, ±3.5).
    shaft.setLength(line.length() - head * 0.8);
    p.drawLine(shaft);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double spread = 0.45;
    const QPointF a = to - QPointF(std::cos(angle - spread), std::sin(angle - spread)) * head;
    const QPointF b = to - QPointF(std::cos(angle + spread), std::sin(angle + spread)) * head;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({to, a, b}));
    p.restore();
}

void Callout(QPainter& p, QPointF target, QPointF textAt, const QString& text, double px)
{
    p.save();
    p.setFont(FontPx(px, false));
    const QFontMetricsF fm(p.font());
    const QRectF tight = fm.boundingRect(text);
    // Padding of one px in width and 0.4 px in height around the text's measured size.
    QRectF label(0, 0, tight.width() + px, fm.height() + px * 0.4);
    label.moveCenter(textAt);
    // Keep the label on the picture.
    const QRectF page(0, 0, p.device()->width(), p.device()->height());
    // The inner std::max keeps the clamp's upper bound at or above its lower bound when the label
    // is wider than the page. std::clamp requires lo ≤ hi.
    label.moveLeft(std::clamp(label.left(), 2.0, std::max(2.0, page.right() - label.width() - 2)));
    label.moveTop(std::clamp(label.top(), 2.0, std::max(2.0, page.bottom() - label.height() - 2)));
    p.setPen(QPen(kInk, std::max(1.0, px * 0.08)));
    // The leader runs to the label edge nearer the target: the right edge when the label sits to
    // its left. It is drawn before the label so the label box covers its end.
    p.drawLine(target, label.center().x() < target.x() ? QPointF(label.right(), label.center().y())
                                                       : QPointF(label.left(), label.center().y()));
    p.setBrush(kInk);
    p.drawEllipse(target, px * 0.18, px * 0.18);
    p.setBrush(QColor(255, 255, 245, 230));
    p.drawRoundedRect(label, px * 0.25, px * 0.25);
    p.setPen(kInk);
    p.drawText(label, Qt::AlignCenter, text);
    p.restore();
}

void Wheel(QPainter& p, QPointF centre, double radius)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 28, 30));
    p.drawEllipse(centre, radius, radius);
    QRadialGradient rim(centre, radius * 0.62);
    rim.setColorAt(0, QColor(235, 236, 238));
    rim.setColorAt(1, QColor(130, 134, 140));
    p.setBrush(rim);
    p.drawEllipse(centre, radius * 0.62, radius * 0.62);
    p.setBrush(QColor(70, 72, 78));
    // Five bolt dots, 72° apart and starting straight up at −π/2, on a circle of 0.38 of the
    // radius. For radius 10 they are 3.8 from the centre, each 1 wide.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        p.drawEllipse(centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.38, radius * 0.1, radius * 0.1);
    }
    p.drawEllipse(centre, radius * 0.16, radius * 0.16);
    p.restore();
}

void CarSide(QPainter& p, const QRectF& box, Body body, const QColor& paint)
{
    const Profile profile = SideProfile(body);
    // The 100 x 40 grid fits the box without distortion. A 500 x 100 box gives s = min(5, 2.5) =
    // 2.5, so the car is 250 px wide and centred with blank space either side.
    const double s = std::min(box.width() / 100.0, box.height() / 40.0);
    const QPointF origin(box.center().x() - 50 * s, box.center().y() - 20 * s);
    auto map = [&](QPointF pt) { return origin + pt * s; };
    auto poly = [&](const std::vector<QPointF>& pts) {
        QPolygonF out;
        for (const QPointF& pt : pts)
            out << map(pt);
        return out;
    };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Shadow on the ground.
    QRadialGradient shade(map({50, 38}), 50 * s);
    shade.setColorAt(0, QColor(0, 0, 0, 90));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(map({50, 38}), 50 * s, 3 * s);

    const QPen outline(kInk, std::max(1.0, 0.35 * s));
    for (const QRectF& extra : profile.extras) {
        const QRectF area(map(extra.topLeft()), map(extra.bottomRight()));
        p.setPen(outline);
        p.setBrush(Paint(area, paint.darker(115)));
        // The tipper bed slopes from y 10 at the back to 8 at the front. Ribs are spaced 9 units
        // from x = 40, and their tops follow the slope, e.g. 9.3 at x = 40.
        if (body == Body::Tipper) {
            p.drawPolygon(QPolygonF({map({30, 26}), map({30, 10}), map({96, 8}), map({98, 26})}));
            for (double x = 40; x < 96; x += 9)
                p.drawLine(map({x, 9.6 - (x - 30) * 0.03}), map({x, 26}));
        } else {
            p.drawRect(area);
            // Slats every 4 units below the top edge. The truck box (14 to 27) gets lines at 18,
            // 22 and 26.
            for (double y = extra.top() + 4; y < extra.bottom(); y += 4)
                p.drawLine(map({extra.left(), y}), map({extra.right(), y}));
        }
        p.setBrush(QColor(50, 50, 55));
        // Chassis rail under the cargo, drawn once for each entry in extras.
        p.drawRect(QRectF(map({26, 27}), map({99, 29})));
    }

    const QPolygonF shell = poly(profile.body);
    p.setPen(outline);
    p.setBrush(Paint(shell.boundingRect(), paint));
    p.drawPolygon(shell);
    for (const auto& window : profile.windows) {
        const QPolygonF glass = poly(window);
        p.setBrush(Glass(glass.boundingRect()));
        p.drawPolygon(glass);
    }
    // Belt line, lights and a door handle.
    p.setPen(QPen(paint.darker(170), std::max(1.0, 0.25 * s)));
    // With no panes the belt sits at y = 20. Otherwise it sits 4 below the first pane's sill; the
    // sedan's 17.5 gives 21.5.
    const double beltY = profile.windows.empty() ? 20 : profile.windows.front().front().y() + 4;
    p.drawLine(map({profile.body.front().x() + 2, beltY}), map({profile.body.back().x() - 2, beltY}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 180));
    // The front is the largest x in the outline (98 for the sedan). The 3-unit headlamp ends
    // there, while the tail lamp stays fixed at x 2 to 3.5.
    const double front = std::max_element(profile.body.begin(), profile.body.end(), [](QPointF a, QPointF b) {
                             return a.x() < b.x();
                         })->x();
    p.drawRoundedRect(QRectF(map({front - 3, 21}), map({front, 23.5})), s, s);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(map({2, 21.5}), map({3.5, 24.5})));
    p.setBrush(paint.darker(200));
    p.drawRoundedRect(QRectF(map({45, beltY + 1.5}), map({49, beltY + 2.5})), s * 0.4, s * 0.4);

    for (double x : profile.wheels) {
        p.setBrush(QColor(20, 20, 22));
        // A dark disc 1.2 units larger than the wheel, drawn first so it frames the tyre.
        p.drawEllipse(map({x, profile.wheelY}), (profile.wheelRadius + 1.2) * s, (profile.wheelRadius + 1.2) * s);
        Wheel(p, map({x, profile.wheelY}), profile.wheelRadius * s);
    }
    p.restore();
}

namespace {

// Height of the roof line in the 100 x 80 grid of the front and rear views.
double RoofY(Body body)
{
    switch (body) {
        case Body::Sedan:
        case Body::Hatch:
        case Body::Wagon:
            return 20;
        case Body::Minivan:
            return 10;
        case Body::Suv:
        case Body::Suv3:
            return 12;
        case Body::Van:
        case Body::Truck:
        case Body::Tipper:
            return 6;
        case Body::Bus:
            return 2;
    }
    return 20;
}

void EndView(QPainter& p, const QRectF& box, Body body, const QColor& paint, bool front)
{
    // Same fitting rule as CarSide but for the 100 x 80 grid, centred in the box.
    const double s = std::min(box.width() / 100.0, box.height() / 80.0);
    const QPointF origin(box.center().x() - 50 * s, box.center().y() - 40 * s);
    auto map = [&](double x, double y) { return origin + QPointF(x, y) * s; };
    auto rect = [&](double l, double t, double r, double b) { return QRectF(map(l, t), map(r, b)); };
    const double roof = RoofY(body);
    // The minivan's 10 does not count as boxy, so it gets the tapered cabin of the cars.
    const bool boxy = roof < 10;

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(map(50, 76), 50 * s);
    shade.setColorAt(0, QColor(0, 0, 0, 100));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(map(50, 76), 50 * s, 4 * s);

    p.setBrush(QColor(22, 22, 24));
    // Tyres are drawn before the body so the lower body and bumper overlap their tops.
    p.drawRoundedRect(rect(12, 62, 26, 76), s, s);
    p.drawRoundedRect(rect(74, 62, 88, 76), s, s);

    const QPen outline(kInk, std::max(1.0, 0.35 * s));
    p.setPen(outline);
    const QPolygonF cabin(
        {map(boxy ? 10 : 18, 40), map(boxy ? 12 : 26, roof), map(boxy ? 88 : 74, roof), map(boxy ? 90 : 82, 40)});
    p.setBrush(Paint(cabin.boundingRect(), paint));
    p.drawPolygon(cabin);
    // Starts at y 38, two units above the cabin's base at 40, so it hides the join.
    const QRectF lower = rect(8, 38, 92, 66);
    p.setBrush(Paint(lower, paint));
    p.drawRoundedRect(lower, 4 * s, 4 * s);
    const QPolygonF glass({map(boxy ? 15 : 22, 37), map(boxy ? 16 : 29, roof + 3), map(boxy ? 84 : 71, roof + 3),
                           map(boxy ? 85 : 78, 37)});
    p.setBrush(Glass(glass.boundingRect()));
    p.drawPolygon(glass);
    // Mirrors.
    p.setBrush(paint.darker(120));
    p.drawRoundedRect(rect(2, 32, 9, 39), s, s);
    p.drawRoundedRect(rect(91, 32, 98, 39), s, s);

    if (front) {
        p.setBrush(QColor(255, 246, 200));
        p.drawRoundedRect(rect(12, 43, 30, 51), 2 * s, 2 * s);
        p.drawRoundedRect(rect(70, 43, 88, 51), 2 * s, 2 * s);
        p.setBrush(QColor(40, 42, 46));
        p.drawRoundedRect(rect(34, 44, 66, 55), s, s);
        p.setPen(QPen(QColor(150, 152, 158), std::max(1.0, 0.5 * s)));
        // Grille bars every 2.5 units: y = 46.5, 49, 51.5 and 54.
        for (double y = 46.5; y < 55; y += 2.5)
            p.drawLine(map(36, y), map(64, y));
    } else {
        // Rear view: red lamps above thin amber strips, each pair at matching left and right
        // positions.
        p.setBrush(QColor(210, 30, 35));
        p.drawRoundedRect(rect(11, 43, 27, 50), s, s);
        p.drawRoundedRect(rect(73, 43, 89, 50), s, s);
        p.setBrush(QColor(255, 170, 40));
        p.drawRect(rect(11, 50, 27, 52));
        p.drawRect(rect(73, 50, 89, 52));
    }
    p.setPen(outline);
    p.setBrush(paint.darker(160));
    p.drawRoundedRect(rect(6, 57, 94, 65), 2 * s, 2 * s);
    p.setBrush(QColor(248, 248, 248));
    p.drawRect(rect(39, 58, 61, 63.5));
    Text(p, rect(39, 58, 61, 63.5), QStringLiteral("А 001 АА"), 3.2 * s, Qt::AlignCenter, kInk, true);
    p.restore();
}

}  // namespace

void CarFront(QPainter& p, const QRectF& box, Body body, const QColor& paint)
{
    EndView(p, box, body, paint, true);
}

void CarRear(QPainter& p, const QRectF& box, Body body, const QColor& paint)
{
    EndView(p, box, body, paint, false);
}

void Gauge(QPainter& p,
           QPointF centre,
           double radius,
           const QString& title,
           double lo,
           double hi,
           double value,
           int steps,
           double redFrom)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient face(centre, radius);
    face.setColorAt(0, QColor(40, 44, 52));
    face.setColorAt(0.9, QColor(18, 20, 24));
    face.setColorAt(1, QColor(160, 165, 175));
    p.setPen(QPen(QColor(180, 185, 195), std::max(1.0, radius * 0.04)));
    p.setBrush(face);
    p.drawEllipse(centre, radius, radius);

    const double start = 225.0, sweep = 270.0;
    // Maps lo to 225° (lower left) and hi to −45° (lower right), sweeping 270° clockwise; hi must
    // differ from lo. In the tachometer below (0 to 8), 2.4 lands at 225 − 270 × 0.3 = 144°.
    auto angleOf = [&](double v) { return (start - sweep * (v - lo) / (hi - lo)) * std::numbers::pi / 180.0; };
    auto at = [&](double v, double r) {
        const double a = angleOf(v);
        // The sine is negated because screen y grows downwards.
        return centre + QPointF(std::cos(a), -std::sin(a)) * r;
    };
    // Nothing red is drawn when redFrom is at or above hi, as with the speedometer and fuel gauge
    // below.
    if (redFrom < hi) {
        p.setPen(QPen(QColor(220, 40, 40), radius * 0.08, Qt::SolidLine, Qt::FlatCap));
        const QRectF arc(centre.x() - radius * 0.84, centre.y() - radius * 0.84, radius * 1.68, radius * 1.68);
        const double a0 = start - sweep * (redFrom - lo) / (hi - lo);
        const double a1 = start - sweep;
        // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. The arc
        // starts at hi's −45° and spans back to redFrom. For redFrom 6 on 0 to 8, that is 22.5° to
        // −45°, a 67.5° span.
        p.drawArc(arc, static_cast<int>(a1 * 16), static_cast<int>((a0 - a1) * 16));
    }
    p.setFont(FontPx(radius * 0.14, false));
    // Draws 2·steps + 1 ticks, so steps must be positive. Even ticks are major and labelled with
    // up to four significant digits, e.g. 0, 0.5 and 1 for the fuel gauge with steps 2.
    for (int i = 0; i <= steps * 2; ++i) {
        const double v = lo + (hi - lo) * i / (steps * 2);
        const bool major = i % 2 == 0;
        p.setPen(QPen(QColor(235, 235, 235), radius * (major ? 0.035 : 0.02)));
        p.drawLine(at(v, radius * 0.9), at(v, radius * (major ? 0.76 : 0.82)));
        if (major) {
            const QPointF c = at(v, radius * 0.6);
            const QRectF cell(c.x() - radius * 0.2, c.y() - radius * 0.1, radius * 0.4, radius * 0.2);
            p.drawText(cell, Qt::AlignCenter, QString::number(v, 'g', 4));
        }
    }
    Text(p, QRectF(centre.x() - radius * 0.6, centre.y() + radius * 0.3, radius * 1.2, radius * 0.3), title,
         radius * 0.13, Qt::AlignCenter, QColor(230, 230, 230));
    p.setPen(QPen(QColor(255, 110, 40), radius * 0.05, Qt::SolidLine, Qt::RoundCap));
    // The needle is not clamped: a value outside lo..hi points past the ends of the scale. The hub
    // drawn next covers its root.
    p.drawLine(centre, at(value, radius * 0.82));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 205));
    p.drawEllipse(centre, radius * 0.08, radius * 0.08);
    p.restore();
}

void Dashboard(QPainter& p, const QRectF& box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient panel(box.topLeft(), box.bottomLeft());
    panel.setColorAt(0, QColor(60, 62, 70));
    panel.setColorAt(1, QColor(20, 21, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(panel);
    p.drawRoundedRect(box, box.height() * 0.12, box.height() * 0.12);
    // The large dials use 40% of the panel height, limited to 16% of its width so four dials fit
    // side by side.
    const double r = std::min(box.height() * 0.4, box.width() * 0.16);
    const double cy = box.top() + box.height() * 0.48;
    Gauge(p, {box.left() + box.width() * 0.3, cy}, r, QStringLiteral("об/мин ×1000"), 0, 8, 2.4, 8, 6);
    Gauge(p, {box.left() + box.width() * 0.7, cy}, r, QStringLiteral("км/ч"), 0, 200, 90, 10, 200);
    // The two small dials are 0.55 of the size, at 10% and 90% of the width, and sit 0.3 r lower
    // than the large ones.
    Gauge(p, {box.left() + box.width() * 0.1, cy + r * 0.3}, r * 0.55, QStringLiteral("°C"), 50, 130, 90, 4, 115);
    Gauge(p, {box.left() + box.width() * 0.9, cy + r * 0.3}, r * 0.55, QStringLiteral("топливо"), 0, 1, 0.6, 2, 1);
    p.restore();
}

void EngineBay(QPainter& p, const QRectF& box, const QColor& paint)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double u = Unit(box);
    // The bay is inset 6% on every side. inner then trims another 5% horizontally and 8%
    // vertically, and part() places every component as fractions of inner.
    const QRectF bay = box.adjusted(box.width() * 0.06, box.height() * 0.06, -box.width() * 0.06, -box.height() * 0.06);
    p.setPen(QPen(kInk, std::max(1.0, u * 0.5)));
    p.setBrush(Paint(bay, paint));
    p.drawRoundedRect(bay, u * 8, u * 8);
    const QRectF inner =
        bay.adjusted(bay.width() * 0.05, bay.height() * 0.08, -bay.width() * 0.05, -bay.height() * 0.08);
    p.setBrush(QColor(45, 47, 52));
    p.drawRoundedRect(inner, u * 3, u * 3);

    auto part = [&](double x, double y, double w, double h) {
        return QRectF(inner.left() + inner.width() * x, inner.top() + inner.height() * y, inner.width() * w,
                      inner.height() * h);
    };
    // Engine block with four cylinders and the oil filler cap.
    const QRectF block = part(0.3, 0.22, 0.4, 0.5);
    QLinearGradient metal(block.topLeft(), block.bottomRight());
    metal.setColorAt(0, QColor(190, 192, 198));
    metal.setColorAt(1, QColor(110, 112, 120));
    p.setBrush(metal);
    p.drawRoundedRect(block, u * 2, u * 2);
    p.setBrush(QColor(70, 72, 80));
    // Four cylinder circles at 14%, 38%, 62% and 86% of the block width, centred on its
    // mid-height.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(block.left() + block.width() * (0.14 + 0.24 * i), block.center().y()),
                      block.height() * 0.14, block.height() * 0.14);
    p.setBrush(QColor(240, 200, 40));
    p.drawEllipse(QPointF(block.right() - block.width() * 0.1, block.top() + block.height() * 0.18), u * 2.4, u * 2.4);
    p.drawEllipse(QPointF(block.left() + block.width() * 0.1, block.bottom() - block.height() * 0.15), u * 1.6,
                  u * 1.6);
    // Battery, air box and the two reservoirs.
    p.setBrush(QColor(25, 25, 28));
    const QRectF battery = part(0.04, 0.1, 0.2, 0.32);
    p.drawRoundedRect(battery, u, u);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QPointF(battery.left() + battery.width() * 0.25, battery.top() + u * 3), u * 1.6, u * 1.6);
    p.setBrush(QColor(90, 90, 95));
    p.drawEllipse(QPointF(battery.right() - battery.width() * 0.25, battery.top() + u * 3), u * 1.6, u * 1.6);
    p.setBrush(QColor(35, 36, 40));
    p.drawRoundedRect(part(0.04, 0.55, 0.2, 0.35), u * 2, u * 2);
    p.setBrush(QColor(235, 235, 230, 220));
    const QRectF coolant = part(0.76, 0.12, 0.18, 0.3);
    p.drawRoundedRect(coolant, u * 2, u * 2);
    p.setBrush(QColor(230, 120, 170, 200));
    // The reservoir walls are semi-transparent. The coloured fluid fills from 45% of the tank
    // height down to one unit above the bottom, so the level reads as just over half full.
    p.drawRect(coolant.adjusted(u, coolant.height() * 0.45, -u, -u));
    p.setBrush(QColor(235, 235, 230, 220));
    const QRectF brake = part(0.78, 0.6, 0.14, 0.25);
    p.drawRoundedRect(brake, u * 1.5, u * 1.5);
    p.setBrush(QColor(220, 190, 90, 200));
    // The brake fluid starts at 35% of the reservoir's height, so it shows fuller than the
    // coolant.
    p.drawRect(brake.adjusted(u, brake.height() * 0.35, -u, -u));
    p.restore();
}

void Interior(QPainter& p, const QRectF& box, const QColor& upholstery)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = box.width(), h = box.height();
    // The upper 45% is sky through the windscreen and the rest is dark trim. The dashboard then
    // straddles the boundary, from 36% to 60% of the height.
    Backdrop(p, QRectF(box.left(), box.top(), w, h * 0.45), QColor(210, 230, 245), QColor(150, 180, 200));
    p.fillRect(QRectF(box.left(), box.top() + h * 0.45, w, h * 0.55), QColor(50, 52, 58));
    Dashboard(p, QRectF(box.left() + w * 0.12, box.top() + h * 0.36, w * 0.76, h * 0.24));
    // Steering wheel.
    p.setPen(QPen(QColor(25, 25, 28), h * 0.035));
    p.setBrush(Qt::NoBrush);
    const QPointF hub(box.left() + w * 0.32, box.top() + h * 0.62);
    // The wheel is drawn after the dashboard so its rim overlaps the gauges. The spokes are drawn
    // from the hub at (0.32 w, 0.62 h), left, right and down.
    p.drawEllipse(hub, h * 0.17, h * 0.17);
    p.drawLine(hub, hub + QPointF(-h * 0.16, h * 0.02));
    p.drawLine(hub, hub + QPointF(h * 0.16, h * 0.02));
    p.drawLine(hub, hub + QPointF(0, h * 0.16));
    // Seat backs.
    p.setPen(QPen(upholstery.darker(160), std::max(1.0, h * 0.006)));
    // One gradient spans the bottom 28% of the box, so both seat backs share the same shading.
    p.setBrush(Paint(QRectF(box.left(), box.top() + h * 0.72, w, h * 0.28), upholstery));
    p.drawRoundedRect(QRectF(box.left() + w * 0.14, box.top() + h * 0.76, w * 0.3, h * 0.3), h * 0.05, h * 0.05);
    p.drawRoundedRect(QRectF(box.left() + w * 0.56, box.top() + h * 0.76, w * 0.3, h * 0.3), h * 0.05, h * 0.05);
    p.restore();
}

void Boot(QPainter& p, const QRectF& box, const QColor& paint)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double w = box.width(), h = box.height();
    // Maps fractions of the box to points, e.g. (0.5, 0.5) is the centre.
    auto at = [&](double x, double y) { return QPointF(box.left() + w * x, box.top() + h * y); };
    p.setPen(QPen(kInk, std::max(1.0, h * 0.004)));
    p.setBrush(Paint(box, paint));
    p.drawPolygon(
        QPolygonF({at(0.05, 0.95), at(0.05, 0.2), at(0.15, 0.08), at(0.85, 0.08), at(0.95, 0.2), at(0.95, 0.95)}));
    p.setBrush(QColor(40, 40, 44));
    // The dark load opening goes first and the floor trapezoid over its lower part, so the luggage
    // boxes stand on the floor.
    p.drawPolygon(QPolygonF({at(0.12, 0.85), at(0.16, 0.22), at(0.84, 0.22), at(0.88, 0.85)}));
    p.setBrush(QColor(70, 72, 78));
    p.drawPolygon(QPolygonF({at(0.12, 0.85), at(0.22, 0.6), at(0.78, 0.6), at(0.88, 0.85)}));
    // Two boxes of luggage.
    p.setBrush(QColor(170, 120, 70));
    p.drawRect(QRectF(at(0.26, 0.45), at(0.46, 0.7)));
    p.setBrush(QColor(60, 90, 140));
    p.drawRect(QRectF(at(0.52, 0.5), at(0.72, 0.72)));
    p.restore();
}

}  // namespace genpics
