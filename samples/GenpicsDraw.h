// Drawing vocabulary of genpics: backdrops, labels, arrows, vehicles seen from
// the side, the front and the rear, gauges and a few interiors. Every function
// draws inside the box it is given and scales with it; nothing is random, so
// the same call always gives the same pixels. Nothing here throws.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace genpics {

// Body shapes that the vehicle views know.
enum class Body { Sedan, Hatch, Wagon, Minivan, Suv, Suv3, Van, Bus, Truck, Tipper };

inline const QColor kInk{38, 42, 50};

// Size unit of a box: a hundredth of its shorter side.
double Unit(const QRectF& box);

void Backdrop(QPainter& p, const QRectF& box, const QColor& top, const QColor& bottom);
// A caption strip along the bottom edge.
void Title(QPainter& p, const QRectF& box, const QString& text);
// The largest pixel size up to px at which text fits on one line of the width.
double FitPx(const QString& text, double px, double width, bool bold = false);
void Text(QPainter& p,
          const QRectF& box,
          const QString& text,
          double px,
          int flags,
          const QColor& colour = kInk,
          bool bold = false);
void Arrow(QPainter& p, QPointF from, QPointF to, double width, const QColor& colour);
// A leader line from the text to the point it names, the text boxed at textAt.
void Callout(QPainter& p, QPointF target, QPointF textAt, const QString& text, double px);
void Wheel(QPainter& p, QPointF centre, double radius);

void CarSide(QPainter& p, const QRectF& box, Body body, const QColor& paint);
void CarFront(QPainter& p, const QRectF& box, Body body, const QColor& paint);
void CarRear(QPainter& p, const QRectF& box, Body body, const QColor& paint);

// A round dial sweeping 270 degrees from lo to hi, steps major ticks, the
// needle at value; redFrom < hi paints the range above it red.
void Gauge(QPainter& p,
           QPointF centre,
           double radius,
           const QString& title,
           double lo,
           double hi,
           double value,
           int steps,
           double redFrom);
void Dashboard(QPainter& p, const QRectF& box);
// The engine compartment seen from above.
void EngineBay(QPainter& p, const QRectF& box, const QColor& paint);
// The cabin seen from the rear seat.
void Interior(QPainter& p, const QRectF& box, const QColor& upholstery);
// A luggage space seen through the open tailgate.
void Boot(QPainter& p, const QRectF& box, const QColor& paint);

}  // namespace genpics
