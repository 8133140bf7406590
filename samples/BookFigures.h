// The sample book's illustrations: one function per picture, each drawing a
// labelled schematic inside the given box (see GenpicsDraw.h). Nothing throws.
#pragma once

#include <QPainter>
#include <QRectF>

namespace genpics {

// Every declaration here has the same signature, taking the painter to draw with and the box to
// draw into. Any of them can therefore be stored in a std::function<void(QPainter&, const
// QRectF&)> or a plain function pointer, and called through a single table of pictures.
void FigMainUnits(QPainter& p, const QRectF& box);
void FigInstruments(QPainter& p, const QRectF& box);
void FigWarningLamps(QPainter& p, const QRectF& box);
void FigDipstick(QPainter& p, const QRectF& box);
void FigCoolantTank(QPainter& p, const QRectF& box);
void FigBrakeReservoir(QPainter& p, const QRectF& box);
void FigOilFilter(QPainter& p, const QRectF& box);
void FigSparkPlug(QPainter& p, const QRectF& box);
void FigBeltDrive(QPainter& p, const QRectF& box);
void FigCoolingScheme(QPainter& p, const QRectF& box);
void FigBrakeScheme(QPainter& p, const QRectF& box);
void FigDiscBrake(QPainter& p, const QRectF& box);
void FigPadThickness(QPainter& p, const QRectF& box);
void FigTyreGauge(QPainter& p, const QRectF& box);
void FigTreadWear(QPainter& p, const QRectF& box);
void FigBattery(QPainter& p, const QRectF& box);
void FigJumpLeads(QPainter& p, const QRectF& box);
void FigFuseBox(QPainter& p, const QRectF& box);
void FigShockTest(QPainter& p, const QRectF& box);
void FigCleanCar(QPainter& p, const QRectF& box);
void FigJackPoints(QPainter& p, const QRectF& box);
void FigWarningTriangle(QPainter& p, const QRectF& box);
void FigServiceChart(QPainter& p, const QRectF& box);
void FigTemperatureScale(QPainter& p, const QRectF& box);
void WelcomeBook(QPainter& p, const QRectF& box);

}  // namespace genpics
