// genpics: draws every picture of the sample book and the sample catalogue,
// and the programs' own logos and the catalogue's welcome picture.
//
//   genpics <out-dir>                        write every picture as JPEG
//   genpics --check <outline> <assets-dir>   check that every file the outline
//                                            names exists and that every link
//                                            in its documents leads somewhere
//
// Exit status 0 on success, 1 on a failure (reported on stderr), 2 on usage.

#include "samples/BookFigures.h"
#include "samples/GenpicsDraw.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

using namespace genpics;

namespace {

using Draw = std::function<void(QPainter&, const QRectF&)>;

// One output image: its path relative to the output folder, its size in pixels, whether it is
// turned grey before saving, whether the JPEG is written progressive, and the callback that paints
// it into a box covering the whole image.
struct Picture {
    QString file;
    int width;
    int height;
    bool grey;
    bool progressive;
    Draw draw;
};

// Bit flags, combined with | as in Grey | Progressive; Colour is zero, so it sets neither bit.
enum Flag { Colour = 0, Grey = 1, Progressive = 2 };

// Turns the flag bits into the two booleans: Grey | Progressive (3) sets both, Colour (0) sets
// neither, Progressive (2) sets only progressive.
Picture Pic(const QString& file, int w, int h, int flags, Draw draw)
{
    return {file, w, h, (flags & Grey) != 0, (flags & Progressive) != 0, std::move(draw)};
}

// A showroom: a light wall over a darker floor.
void Showroom(QPainter& p, const QRectF& box)
{
    // The wall takes the top 70% of the box and the floor the bottom 30%, each painted with its
    // own top and bottom colours; for a 700 pixel high box the wall spans 0 to 490 and the floor
    // 490 to 700.
    Backdrop(p, QRectF(box.left(), box.top(), box.width(), box.height() * 0.7), QColor(236, 238, 242),
             QColor(200, 204, 212));
    Backdrop(p, QRectF(box.left(), box.top() + box.height() * 0.7, box.width(), box.height() * 0.3),
             QColor(150, 154, 162), QColor(110, 114, 122));
}

// Shrinks the box by fx of its width at both the left and the right, and by fy of its height at
// both the top and the bottom; for 1200x700 with 0.04 and 0.1 the result is x 48 to 1152, y 70 to
// 630.
QRectF Inset(const QRectF& box, double fx, double fy)
{
    return box.adjusted(box.width() * fx, box.height() * fy, -box.width() * fx, -box.height() * fy);
}

// The lambda captures by value, so the returned Draw keeps its own body, paint and caption after
// this call returns. It paints the showroom first, the car over it and the caption last, so the
// caption lies on top of everything. The car box is raised by 3% of the height to clear the
// caption strip: at 700 high, 70..630 becomes 49..609.
Draw Side(Body body, QColor paint, QString caption)
{
    return [=](QPainter& p, const QRectF& box) {
        Showroom(p, box);
        CarSide(p, Inset(box, 0.04, 0.1).translated(0, -box.height() * 0.03), body, paint);
        Title(p, box, caption);
    };
}

// Front and rear views share one layout; rear picks CarRear instead of CarFront. The area is inset
// 6% across and 8% down, then raised 3% of the height to clear the caption.
Draw Front(Body body, QColor paint, QString caption, bool rear = false)
{
    return [=](QPainter& p, const QRectF& box) {
        Showroom(p, box);
        const QRectF area = Inset(box, 0.06, 0.08).translated(0, -box.height() * 0.03);
        rear ? CarRear(p, area, body, paint) : CarFront(p, area, body, paint);
        Title(p, box, caption);
    };
}

// Only flips the rear switch of Front, so front and rear pictures of a model use identical
// framing.
Draw Rear(Body body, QColor paint, QString caption)
{
    return Front(body, paint, std::move(caption), true);
}

// Interior paints the whole box itself, so no showroom goes under it; the caption is drawn over
// its bottom edge.
Draw Cabin(QColor upholstery, QString caption)
{
    return [=](QPainter& p, const QRectF& box) {
        Interior(p, box, upholstery);
        Title(p, box, caption);
    };
}

// A dark backdrop under the dashboard, which is inset 3% across and 8% down and raised 4% of the
// height, so it clears the caption strip.
Draw Panel(QString caption)
{
    return [=](QPainter& p, const QRectF& box) {
        Backdrop(p, box, QColor(60, 62, 70), QColor(25, 26, 30));
        Dashboard(p, Inset(box, 0.03, 0.08).translated(0, -box.height() * 0.04));
        Title(p, box, caption);
    };
}

// The bay is inset 2% on every side, then its bottom is pulled up a further 6% of the box height
// for the caption: at 700 high it runs from 14 down to 644 instead of 686.
Draw Engine(QColor paint, QString caption)
{
    return [=](QPainter& p, const QRectF& box) {
        Backdrop(p, box, QColor(90, 92, 100), QColor(50, 52, 58));
        EngineBay(p, Inset(box, 0.02, 0.02).adjusted(0, 0, 0, -box.height() * 0.06), paint);
        Title(p, box, caption);
    };
}

// Same framing as Engine, but over the showroom and with a 6% inset; the bottom is raised another
// 6% of the height to keep the caption clear.
Draw Cargo(QColor paint, QString caption)
{
    return [=](QPainter& p, const QRectF& box) {
        Showroom(p, box);
        Boot(p, Inset(box, 0.06, 0.06).adjusted(0, 0, 0, -box.height() * 0.06), paint);
        Title(p, box, caption);
    };
}

// One slot of a lineup: which body to draw and its paint.
struct Vehicle {
    Body body;
    QColor paint;
};

// Several vehicles side by side (wide box) or one above another (tall box).
Draw Lineup(std::vector<Vehicle> vehicles, QString headline, QString caption)
{
    // The vehicles are copied into the lambda, so the caller's vector need not outlive the
    // returned Draw.
    return [=](QPainter& p, const QRectF& box) {
        Showroom(p, box);
        // Only a box strictly taller than wide stacks the vehicles; a square box lays them side by
        // side.
        const bool tall = box.height() > box.width();
        // Headline band height: 14% of a tall box, 18% of a wide one. For 1800x600 that is 108
        // pixels.
        const double head = box.height() * (tall ? 0.14 : 0.18);
        // Asks for a bold size of 42% of the band (45.36 px at 108), which FitPx lowers as needed
        // until the headline fits on one line across 92% of the width.
        Text(p, QRectF(box.left(), box.top(), box.width(), head), headline,
             FitPx(headline, head * 0.42, box.width() * 0.92, true), Qt::AlignCenter, QColor(30, 40, 60), true);
        // The vehicle area runs from under the headline down to 90% of the height, leaving the
        // bottom tenth for the caption: for 600 high it starts at 108 and is 432 tall.
        const QRectF area(box.left(), box.top() + head, box.width(), box.height() * 0.9 - head);
        // With no vehicles the loop never runs, so none of the divisions by n below is reached.
        const int n = static_cast<int>(vehicles.size());
        for (int i = 0; i < n; ++i) {
            // Slot i starts i/n of the way along the area; for a wide 1800 pixel box with three
            // vehicles the slots are 600 wide at x 0, 600 and 1200. The arithmetic is in double,
            // so n need not divide the size.
            const QRectF slot =
                tall ? QRectF(area.left(), area.top() + area.height() * i / n, area.width(), area.height() / n)
                     : QRectF(area.left() + area.width() * i / n, area.top(), area.width() / n, area.height());
            // Each car is inset 5% across and 8% down inside its slot, so neighbours do not touch.
            CarSide(p, Inset(slot, 0.05, 0.08), vehicles[i].body, vehicles[i].paint);
        }
        Title(p, box, caption);
    };
}

// Square logo: backdrop from a colour 30% brighter than back at the top down to back itself, a
// light car across 10%..90% of the width and 45%..90% of the height, and the mark in the top band.
// At 96 pixels the mark is 28.8 px.
void Logo(QPainter& p, const QRectF& box, const QColor& back, const QString& mark, Body body)
{
    Backdrop(p, box, back.lighter(130), back);
    // Antialiasing is switched on before the car and the mark are drawn and stays on the painter
    // for the rest of this picture.
    p.setRenderHint(QPainter::Antialiasing);
    CarSide(
        p,
        QRectF(box.left() + box.width() * 0.1, box.top() + box.height() * 0.45, box.width() * 0.8, box.height() * 0.45),
        body, QColor(235, 235, 235));
    Text(p, QRectF(box.left(), box.top() + box.height() * 0.05, box.width(), box.height() * 0.42), mark,
         box.height() * 0.3, Qt::AlignCenter, QColor(255, 255, 255), true);
}

// The order of the list is the order in which main writes the files. Each model's colour is
// defined once here so that all its views and lineups share the same paint.
std::vector<Picture> Pictures()
{
    const QColor briz(30, 80, 150), sokol(190, 40, 40), rassvet(60, 140, 100), taiga(180, 150, 90), kedr(40, 80, 60),
        vectorBus(230, 230, 225), vectorVan(230, 190, 40), uragan(220, 110, 30), mayak(40, 90, 170),
        mayak2(150, 60, 60);
    // Paths may contain a folder, as the two about_logo files do; Write creates that folder before
    // saving.
    return {
        // The book.
        Pic("book_units.jpg", 1200, 700, Colour, FigMainUnits),
        Pic("book_instruments.jpg", 1000, 420, Colour, FigInstruments),
        Pic("book_lamps.jpg", 640, 480, Colour, FigWarningLamps),
        Pic("book_dipstick.jpg", 400, 900, Colour, FigDipstick),
        Pic("book_coolant.jpg", 800, 800, Colour, FigCoolantTank),
        Pic("book_brakefluid.jpg", 640, 640, Progressive, FigBrakeReservoir),
        Pic("book_oilfilter.jpg", 700, 900, Colour, FigOilFilter),
        Pic("book_sparkplug.jpg", 500, 1000, Colour, FigSparkPlug),
        Pic("book_belt.jpg", 900, 700, Colour, FigBeltDrive),
        Pic("book_cooling.jpg", 1200, 800, Colour, FigCoolingScheme),
        Pic("book_brakes.jpg", 1400, 900, Progressive, FigBrakeScheme),
        Pic("book_disc.jpg", 900, 900, Colour, FigDiscBrake),
        Pic("book_pads.jpg", 640, 480, Grey, FigPadThickness),
        Pic("book_tyregauge.jpg", 600, 600, Colour, FigTyreGauge),
        Pic("book_tread.jpg", 1000, 500, Colour, FigTreadWear),
        Pic("book_battery.jpg", 800, 600, Colour, FigBattery),
        Pic("book_jumpleads.jpg", 1200, 600, Colour, FigJumpLeads),
        Pic("book_fuses.jpg", 700, 500, Colour, FigFuseBox),
        Pic("book_shocks.jpg", 800, 600, Colour, FigShockTest),
        Pic("book_clean.jpg", 1600, 1000, Progressive, FigCleanCar),
        Pic("book_jack.jpg", 1400, 600, Colour, FigJackPoints),
        Pic("book_triangle.jpg", 800, 800, Colour, FigWarningTriangle),
        Pic("book_chart.jpg", 2000, 1500, Colour, FigServiceChart),
        Pic("book_tempscale.jpg", 1000, 300, Grey, FigTemperatureScale),
        Pic("welcome_book.jpg", 400, 400, Colour, WelcomeBook),

        // The catalogue.
        Pic("cat_cars_lineup.jpg", 1800, 600, Colour,
            Lineup({{Body::Sedan, briz}, {Body::Hatch, sokol}, {Body::Minivan, rassvet}},
                   QStringLiteral("Легковые автомобили"), QStringLiteral("Модельный ряд легковых автомобилей"))),
        Pic("cat_cars_poster.jpg", 900, 1200, Grey | Progressive,
            Lineup({{Body::Sedan, briz}, {Body::Wagon, briz}, {Body::Hatch, sokol}}, QStringLiteral("Новинки сезона"),
                   QStringLiteral("Плакат выставки"))),
        Pic("cat_briz_side.jpg", 1200, 700, Colour,
            Side(Body::Sedan, briz, QStringLiteral("«Бриз» седан — вид сбоку"))),
        Pic("cat_briz_front.jpg", 800, 640, Progressive,
            Front(Body::Sedan, briz, QStringLiteral("«Бриз» — вид спереди"))),
        Pic("cat_briz_rear.jpg", 800, 640, Colour, Rear(Body::Sedan, briz, QStringLiteral("«Бриз» — вид сзади"))),
        Pic("cat_briz_cabin.jpg", 1000, 750, Grey, Cabin(QColor(150, 120, 90), QStringLiteral("«Бриз» — салон"))),
        Pic("cat_brizw_side.jpg", 1600, 700, Colour, Side(Body::Wagon, briz, QStringLiteral("«Бриз» универсал"))),
        Pic("cat_brizw_boot.jpg", 640, 640, Colour, Cargo(briz, QStringLiteral("Багажное отделение универсала"))),
        Pic("cat_sokol_side.jpg", 1024, 576, Colour, Side(Body::Hatch, sokol, QStringLiteral("«Сокол» — вид сбоку"))),
        Pic("cat_sokol_front.jpg", 720, 600, Colour,
            Front(Body::Hatch, sokol, QStringLiteral("«Сокол» — вид спереди"))),
        Pic("cat_sokol_rear.jpg", 720, 600, Progressive,
            Rear(Body::Hatch, sokol, QStringLiteral("«Сокол» — вид сзади"))),
        Pic("cat_sokol_dash.jpg", 1400, 500, Colour, Panel(QStringLiteral("«Сокол» — панель приборов"))),
        Pic("cat_sokol_engine.jpg", 900, 700, Grey, Engine(sokol, QStringLiteral("«Сокол» — моторный отсек"))),
        Pic("cat_sokol_boot.jpg", 500, 600, Colour, Cargo(sokol, QStringLiteral("«Сокол» — багажник"))),
        Pic("cat_rassvet_side.jpg", 1280, 720, Colour,
            Side(Body::Minivan, rassvet, QStringLiteral("«Рассвет» — вид сбоку"))),
        Pic("cat_rassvet_front.jpg", 600, 600, Colour,
            Front(Body::Minivan, rassvet, QStringLiteral("«Рассвет» — вид спереди"))),
        Pic("cat_rassvet_cabin.jpg", 800, 600, Progressive,
            Cabin(QColor(90, 100, 120), QStringLiteral("«Рассвет» — салон"))),
        Pic("cat_suv_poster.jpg", 700, 1400, Grey | Progressive,
            Lineup({{Body::Suv, taiga}, {Body::Suv3, taiga}, {Body::Suv, kedr}}, QStringLiteral("Внедорожники"),
                   QStringLiteral("Полный привод"))),
        Pic("cat_taiga_side.jpg", 2000, 1500, Progressive,
            Side(Body::Suv, taiga, QStringLiteral("«Тайга» — вид сбоку"))),
        Pic("cat_taiga_front.jpg", 1000, 900, Colour, Front(Body::Suv, taiga, QStringLiteral("«Тайга» — вид спереди"))),
        Pic("cat_taiga_rear.jpg", 1000, 900, Colour, Rear(Body::Suv, taiga, QStringLiteral("«Тайга» — вид сзади"))),
        Pic("cat_taiga_cabin.jpg", 1200, 800, Colour, Cabin(QColor(60, 60, 66), QStringLiteral("«Тайга» — салон"))),
        Pic("cat_taiga_engine.jpg", 800, 800, Grey, Engine(taiga, QStringLiteral("«Тайга» — моторный отсек"))),
        Pic("cat_taiga3_side.jpg", 1400, 800, Colour, Side(Body::Suv3, taiga, QStringLiteral("«Тайга» трёхдверная"))),
        Pic("cat_taiga3_front.jpg", 480, 640, Colour,
            Front(Body::Suv3, taiga, QStringLiteral("«Тайга» трёхдверная — спереди"))),
        Pic("cat_taiga5_side.jpg", 1400, 800, Colour, Side(Body::Suv, taiga, QStringLiteral("«Тайга» пятидверная"))),
        Pic("cat_taiga5_boot.jpg", 800, 600, Colour, Cargo(taiga, QStringLiteral("«Тайга» — грузовой отсек"))),
        Pic("cat_kedr_side.jpg", 1600, 900, Colour, Side(Body::Suv, kedr, QStringLiteral("«Кедр» — вид сбоку"))),
        Pic("cat_kedr_front.jpg", 900, 900, Colour, Front(Body::Suv, kedr, QStringLiteral("«Кедр» — вид спереди"))),
        Pic("cat_kedr_rear.jpg", 900, 900, Grey, Rear(Body::Suv, kedr, QStringLiteral("«Кедр» — вид сзади"))),
        Pic("cat_kedr_dash.jpg", 1600, 500, Progressive, Panel(QStringLiteral("«Кедр» — панель приборов"))),
        Pic("cat_vans_lineup.jpg", 1920, 640, Colour,
            Lineup({{Body::Minivan, vectorBus}, {Body::Van, vectorVan}}, QStringLiteral("Микроавтобусы и фургоны"),
                   QStringLiteral("Семейство «Вектор»"))),
        Pic("cat_vans_poster.jpg", 640, 960, Colour,
            Lineup({{Body::Van, vectorVan}, {Body::Minivan, vectorBus}}, QStringLiteral("«Вектор»"),
                   QStringLiteral("Для дела и для поездок"))),
        Pic("cat_vectorb_side.jpg", 1500, 700, Colour,
            Side(Body::Minivan, vectorBus, QStringLiteral("«Вектор» микроавтобус"))),
        Pic("cat_vectorb_front.jpg", 700, 800, Progressive,
            Front(Body::Minivan, vectorBus, QStringLiteral("«Вектор» — вид спереди"))),
        Pic("cat_vectorb_cabin.jpg", 1000, 700, Colour,
            Cabin(QColor(70, 80, 110), QStringLiteral("«Вектор» — пассажирский салон"))),
        Pic("cat_vectorv_side.jpg", 1500, 700, Grey, Side(Body::Van, vectorVan, QStringLiteral("«Вектор» фургон"))),
        Pic("cat_vectorv_rear.jpg", 700, 800, Colour,
            Rear(Body::Van, vectorVan, QStringLiteral("«Вектор» фургон — вид сзади"))),
        Pic("cat_vectorv_cargo.jpg", 900, 700, Colour, Cargo(vectorVan, QStringLiteral("Грузовой отсек фургона"))),
        Pic("cat_uragan_side.jpg", 2000, 900, Progressive,
            Side(Body::Truck, uragan, QStringLiteral("«Ураган» бортовой — вид сбоку"))),
        Pic("cat_uragan_front.jpg", 800, 900, Colour,
            Front(Body::Truck, uragan, QStringLiteral("«Ураган» — вид спереди"))),
        Pic("cat_uragan_rear.jpg", 800, 900, Colour, Rear(Body::Truck, uragan, QStringLiteral("«Ураган» — вид сзади"))),
        Pic("cat_uragan_dash.jpg", 1200, 450, Colour, Panel(QStringLiteral("«Ураган» — кабина водителя"))),
        Pic("cat_tipper_side.jpg", 1800, 900, Colour,
            Side(Body::Tipper, uragan, QStringLiteral("«Ураган» самосвал — вид сбоку"))),
        Pic("cat_tipper_front.jpg", 640, 720, Grey,
            Front(Body::Tipper, uragan, QStringLiteral("«Ураган» самосвал — спереди"))),
        Pic("cat_tipper_engine.jpg", 900, 650, Colour, Engine(uragan, QStringLiteral("«Ураган» — двигатель"))),
        Pic("cat_bus_poster.jpg", 1800, 700, Colour,
            Lineup({{Body::Bus, mayak}, {Body::Bus, mayak2}}, QStringLiteral("Автобусы «Маяк»"),
                   QStringLiteral("Городские и пригородные автобусы"))),
        Pic("cat_mayak_side.jpg", 1920, 800, Colour, Side(Body::Bus, mayak, QStringLiteral("«Маяк» городской"))),
        Pic("cat_mayak_front.jpg", 700, 800, Progressive, Front(Body::Bus, mayak, QStringLiteral("«Маяк» — спереди"))),
        Pic("cat_mayak_cabin.jpg", 1000, 700, Colour,
            Cabin(QColor(120, 60, 60), QStringLiteral("«Маяк» — место водителя"))),
        Pic("cat_mayak2_side.jpg", 1920, 800, Grey | Progressive,
            Side(Body::Bus, mayak2, QStringLiteral("«Маяк» пригородный"))),
        Pic("cat_mayak2_rear.jpg", 700, 800, Colour, Rear(Body::Bus, mayak2, QStringLiteral("«Маяк» — вид сзади"))),

        // Pictures stored with the programs.
        Pic("welcome_catalog.jpg", 360, 340, Colour,
            [](QPainter& p, const QRectF& box) {
                // This picture uses fixed pixel offsets rather than fractions, so it is laid out
                // for its 360x340 size: the car box spans x 60..300 and y 120..270.
                Backdrop(p, box, QColor(30, 50, 90), QColor(10, 20, 40));
                CarFront(p, QRectF(box.left() + 60, box.top() + 120, box.width() - 120, 150), Body::Suv,
                         QColor(180, 150, 90));
                Text(p, QRectF(box.left(), box.top() + 20, box.width(), 90), QStringLiteral("Каталог\nавтомобилей"), 30,
                     Qt::AlignCenter, QColor(255, 255, 255), true);
                Text(p, QRectF(box.left(), box.bottom() - 50, box.width(), 40),
                     QStringLiteral("Издательский дом «Оствин Зельм»"), 14, Qt::AlignCenter, QColor(200, 210, 230));
            }),
        Pic("logo_catalog.jpg", 240, 56, Colour,
            [](QPainter& p, const QRectF& box) {
                // Fixed layout for 240x56: an 80x40 car at the left edge, the text from x 88 to 4
                // pixels short of the right edge.
                Backdrop(p, box, QColor(40, 60, 100), QColor(20, 30, 60));
                CarSide(p, QRectF(box.left() + 4, box.top() + 8, 80, 40), Body::Sedan, QColor(220, 220, 220));
                Text(p, QRectF(box.left() + 88, box.top(), box.width() - 92, box.height()),
                     QStringLiteral("Оствин Зельм"), 20, Qt::AlignVCenter | Qt::AlignLeft, QColor(255, 255, 255), true);
            }),
        Pic("folistra/about_logo.jpg", 96, 96, Colour,
            [](QPainter& p, const QRectF& box) {
                // Same Logo layout as the other about picture; only the colour, mark and body
                // differ.
                Logo(p, box, QColor(40, 110, 180), QStringLiteral("УА"), Body::Hatch);
            }),
        Pic("vitrane/about_logo.jpg", 96, 96, Colour,
            [](QPainter& p, const QRectF& box) { Logo(p, box, QColor(30, 50, 90), QStringLiteral("ОЗ"), Body::Suv); }),
    };
}

// Renders one picture and saves it as JPEG. Returns false after printing the reason on stderr;
// main still goes on with the remaining pictures.
bool Write(const Picture& pic, const QDir& out)
{
    // Format_RGB32 does not set its pixels, so the white fill gives every spot the drawing leaves
    // untouched a known colour.
    QImage image(pic.width, pic.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so that it is destroyed, ending the painting, before
        // the image is converted or saved.
        QPainter painter(&image);
        pic.draw(painter, QRectF(0, 0, pic.width, pic.height));
    }
    // Drawing always happens in colour; grey pictures are converted only afterwards.
    if (pic.grey)
        image = image.convertToFormat(QImage::Format_Grayscale8);
    const QString path = out.filePath(pic.file);
    // Creates the folder of this file (for example the folistra subfolder); mkpath also succeeds
    // when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        std::fprintf(stderr, "genpics: cannot create the folder of %s\n", qPrintable(path));
        return false;
    }
    // The format is given explicitly rather than taken from the file extension; quality 85 is used
    // for every picture.
    QImageWriter writer(path, "jpg");
    writer.setQuality(85);
    writer.setProgressiveScanWrite(pic.progressive);
    if (!writer.write(image)) {
        std::fprintf(stderr, "genpics: cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// The outline check: files named by the outline exist, and every link target
// in its documents names a document that some section shows, or a picture.
int Check(const QString& outlinePath, const QString& assetsDir)
{
    // An unreadable outline ends the check at once with status 1; every other problem is counted
    // and the check goes on.
    QFile file(outlinePath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot open\n", qPrintable(outlinePath));
        return 1;
    }
    // Relative paths are looked up first next to the outline, then in the assets folder.
    const QDir base = QFileInfo(outlinePath).absoluteDir();
    const QDir assets(assetsDir);
    int failures = 0;
    // Reports outline:line: message and counts it, so a single run lists every problem instead of
    // stopping at the first.
    auto fail = [&](int line, const QString& what) {
        std::fprintf(stderr, "%s:%d: %s\n", qPrintable(outlinePath), line, qPrintable(what));
        ++failures;
    };
    // Gives the first existing full path, outline folder before assets, or an empty string when
    // the file exists in neither; callers treat empty as missing.
    auto resolve = [&](const QString& rel) {
        if (QFileInfo::exists(base.filePath(rel)))
            return base.filePath(rel);
        return QFileInfo::exists(assets.filePath(rel)) ? assets.filePath(rel) : QString();
    };

    // When several kind records occur, the last one wins; it is read only after the whole outline
    // has been seen, so its position does not matter.
    QString kind;
    QSet<QString> images, shownDocs;
    struct Link {
        int line;
        QString target;
    };
    std::vector<Link> links;
    // Captures the quoted target that follows HYPERLINK inside RTF field text; being static, it is
    // compiled once.
    static const QRegularExpression hyperlink(QStringLiteral("HYPERLINK\\s+\"([^\"]*)\""));
    // Split on line feeds only; any carriage return is removed by the trim below.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // n counts from zero; messages report n + 1 so line numbers start at one.
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Records are pipe-separated with each field trimmed; splitting a non-empty line always
        // yields at least one field, so f[0] exists.
        QStringList f = line.split('|');
        for (QString& field : f)
            field = field.trimmed();
        const QString& rec = f[0];
        QString path;
        // Recognised forms: kind|value; about|file|path; about|x|file|path; img with exactly five
        // fields (id second, path fourth); doc|x|path; section with doc= lists from the fifth
        // field on. Lines with other shapes or field counts are skipped without a message.
        if (rec == "kind" && f.size() > 1)
            kind = f[1];
        else if (rec == "about" && f.size() == 3 && f[1] == "file")
            path = f[2];
        else if (rec == "about" && f.size() == 4 && f[2] == "file")
            path = f[3];
        else if (rec == "img" && f.size() == 5) {
            // The picture id is recorded even if its file turns out to be missing; that is
            // reported separately below.
            images.insert(f[1]);
            path = f[3];
        } else if (rec == "doc" && f.size() == 3) {
            path = f[2];
            // A document is scanned only when it resolves and opens; a missing one is reported by
            // the common path check below.
            const QString found = resolve(path);
            QFile rtf(found);
            if (!found.isEmpty() && rtf.open(QIODevice::ReadOnly)) {
                const QByteArray text = rtf.readAll();
                // Only the opening {\rtf1 is checked. The file is read as Latin-1 so that every
                // byte becomes one character for the regular expression.
                if (!text.startsWith("{\\rtf1"))
                    fail(n + 1, QStringLiteral("%1 is not RTF").arg(path));
                // Each link found is stored with the line number of its doc record, so failures
                // point at that record.
                for (auto it = hyperlink.globalMatch(QString::fromLatin1(text)); it.hasNext();)
                    links.push_back({n + 1, it.next().captured(1)});
            }
        } else if (rec == "section") {
            // For example a field doc=a, b marks a and b as shown; fields before the fifth are not
            // read.
            for (int i = 4; i < f.size(); ++i)
                if (f[i].startsWith("doc="))
                    for (const QString& id : f[i].mid(4).split(','))
                        shownDocs.insert(id.trimmed());
        }
        // Shared by every record that set a path, so kind and section records never reach this
        // check.
        if (!path.isEmpty() && resolve(path).isEmpty())
            fail(n + 1, QStringLiteral("missing file %1").arg(path));
    }
    // Links are checked only after the whole outline is read, so a section listed after the
    // document still counts.
    for (const Link& link : links) {
        // For doc:intro the prefix is doc and the id intro; the fourth character is skipped
        // without being checked. Targets with any other prefix, such as web addresses, are not
        // checked.
        const QString prefix = link.target.left(3), id = link.target.mid(4);
        const bool internal = prefix == "doc" || prefix == "img";
        // The else-if chain gives at most one failure per link; internal links in an outline of
        // any kind other than reader fail before their target is looked up.
        if (internal && kind != "reader")
            fail(link.line, QStringLiteral("link %1: only the reader resolves such links").arg(link.target));
        else if (prefix == "doc" && !shownDocs.contains(id))
            fail(link.line, QStringLiteral("link %1: no section shows that document").arg(link.target));
        else if (prefix == "img" && !images.contains(id))
            fail(link.line, QStringLiteral("link %1: no such picture").arg(link.target));
    }
    // Status 1 for any number of failures, 0 when there were none.
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing text needs a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created only after the platform variable is set, because the platform is chosen when the
    // application is constructed.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Check mode needs exactly three arguments after the program name; --check with any other
    // count falls through to the usage message.
    if (args.size() == 4 && args[1] == "--check")
        return Check(args[2], args[3]);
    // Any single argument starting with a dash is taken as an option, not as a folder, and gives
    // usage status 2.
    if (args.size() != 2 || args[1].startsWith('-')) {
        std::fprintf(stderr, "usage: genpics <out-dir>\n       genpics --check <outline> <assets-dir>\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!QDir().mkpath(out.absolutePath())) {
        std::fprintf(stderr, "genpics: cannot create %s\n", qPrintable(out.absolutePath()));
        return 1;
    }
    bool ok = true;
    // Write is called before && so that every picture is attempted even after a failure; ok &&
    // Write would skip the rest once one failed.
    for (const Picture& pic : Pictures())
        ok = Write(pic, out) && ok;
    return ok ? 0 : 1;
}
