/*
 * Builds RTF documents and the sample car catalogue through makebook, writes a book into a folder,
 * and runs the catalogue program headless for each test. SetUp installs the message box and shell
 * recorders, the manual clock, the fake screen and the application scope, and resets the program's
 * global view state. Start then sets the program folder, swaps in the given message loop and calls
 * the program entry. TearDown destroys the application scope before anything else, then clears the
 * folder and the recorders. Select works on the main window's tree, so it needs Start to have run
 * first.
 */
#include "CatalogFixture.h"

#include "catalog/CatalogConnection.h"
#include "catalog/ProgramStart.h"
#include "catalog/UnitAbout.h"
#include "catalog/UnitPrint.h"
#include "catalog/UnitSearch.h"
#include "catalog/UnitTable.h"
#include "catalog/UnitUser.h"
#include "catalog/UnitWelCome.h"

#include "platform/system/Application.h"
#include "tools/makebook/BookWriter.h"

#include <QBuffer>
#include <QImage>

namespace spine {

const QStringList kCaptions = {
    QStringLiteral("Легковые автомобили"),
    QStringLiteral("«Бриз» седан"),
    QStringLiteral("«Сокол» хэтчбек"),
    QStringLiteral("Внедорожники"),
    QStringLiteral("Грузовые автомобили"),
    QStringLiteral("«Ураган» бортовой, ВЕРСИЯ для дальних рейсов с удлинённой кабиной"),
    QStringLiteral("Автобусы"),
};

namespace {

QByteArray Escape(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u < 128) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// A 40 x 30 picture of one flat colour, encoded as JPEG into memory rather than into a file.
QByteArray Jpeg()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(90, 120, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

} // namespace

QByteArray Rtf(const QString &heading, const QStringList &paragraphs, const QByteArray &raw)
{
    // The header declares code page 1251 and font 0 as Arial at \fs22, which is 11 points, since
    // RTF counts font sizes in half-points.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs22 ";
    rtf += "{\\b " + Escape(heading) + "}\\par ";
    for (const QString &p : paragraphs)
        rtf += Escape(p) + "\\par ";
    // Appended before the closing brace, so raw RTF such as table rows or link fields lands inside
    // the document.
    rtf += raw;
    rtf += "}";
    return rtf;
}

QByteArray RtfLink(const QString &target, const QString &text)
{
    // The quoted target goes into fldinst and the shown text into fldrslt, so the view displays
    // the text and keeps the target as the link's address.
    return "{\\field{\\*\\fldinst HYPERLINK \"" + Escape(target) + "\"}{\\fldrslt " + Escape(text)
        + "}}";
}

makebook::Book SampleCatalog()
{
    makebook::Book book;
    book.kind = makebook::BookKind::Catalog;
    book.catalogAbout = Rtf(QString::fromUtf8(kAboutText), {QStringLiteral("Версия 1.0")});
    // Sections are added in caption order, so each section index equals its caption's index in
    // kCaptions. Only kBriz and kSokol get kCars as parent, and only kUragan gets kTrucks; every
    // other section has parent -1.
    for (int i = 0; i < kCaptions.size(); ++i) {
        const bool top = i == kCars || i == kSuv || i == kTrucks || i == kBuses;
        const int parent = i == kBriz || i == kSokol ? kCars : (i == kUragan ? kTrucks : -1);
        book.AddSection(kCaptions[i], top ? -1 : parent);
    }
    // Documents are numbered 1 to 6. kBriz receives two of them, while kSuv and kUragan receive
    // none.
    book.AddDocument(1, Rtf(kCaptions[kCars], {QStringLiteral("Обзор легковых моделей.")}), kCars);
    book.AddDocument(2,
                     Rtf(QString::fromUtf8(kBrizFirstText),
                         {QString::fromUtf8(kBrizBodyText) + QStringLiteral(" взрослых.")}),
                     kBriz);
    book.AddDocument(3, Rtf(QString::fromUtf8(kBrizSecondText), {QStringLiteral("Не показан.")}),
                     kBriz);
    book.AddDocument(4,
                     Rtf(kCaptions[kSokol],
                         {QStringLiteral("Городской хэтчбек."),
                          // wider than the text column: the view scrolls sideways
                          QStringLiteral("Код:") + QString(160, QLatin1Char('7'))},
                         Escape(QStringLiteral("Подробнее: "))
                             + RtfLink(QString::fromUtf8(kWebLinkTarget),
                                       QString::fromUtf8(kWebLinkText))
                             + "\\par "
                             + RtfLink(QString::fromUtf8(kDocLinkTarget),
                                       QString::fromUtf8(kDocLinkText))
                             + "\\par "),
                     kSokol);
    book.AddDocument(5, Rtf(kCaptions[kTrucks], {QStringLiteral("Грузовики.")}), kTrucks);
    book.AddDocument(6, Rtf(kCaptions[kBuses], {QStringLiteral("Автобусы.")}), kBuses);
    book.AddPicture(30, QStringLiteral("«Бриз» сбоку"), Jpeg(), kBriz);
    // One characteristics row of fourteen values, linked to kUragan, which has no document.
    book.AddTableRow(40,
                     {QStringLiteral("4.4 МТ"), QStringLiteral("3/Д"), QStringLiteral("Р4/16"),
                      QStringLiteral("4430"), QStringLiteral("150"), QStringLiteral("490"),
                      QStringLiteral("М5"), QStringLiteral("8.25 R20"), QStringLiteral("4300"),
                      QStringLiteral("9300"), QStringLiteral("—"), QStringLiteral("95"),
                      QStringLiteral("19,5"), QStringLiteral("24,0")},
                     kUragan);
    return book;
}

QString WriteCatalog(const makebook::Book &book, const QString &dir, bool validate)
{
    makebook::WriteOptions options;
    options.validate = validate;
    // Only the database path is kept. Callers that need the written password call WriteBook
    // themselves.
    return makebook::WriteBook(book, dir, options).database;
}

void CatalogTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    boxes_ = std::make_unique<platform::MessageBoxRecorder>();
    shell_ = std::make_unique<platform::ShellRecorder>();
    clock_ = std::make_unique<platform::ManualTimerClock>();
    screen_ = std::make_unique<platform::FakeScreenMetrics>();
    scope_ = std::make_unique<platform::ApplicationScope>();
    // These program globals outlive the windows, so each test starts from picture 1, forward
    // walking and no saved column widths.
    vitrane::TopImageNo = 1;
    vitrane::WalkBackward = false;
    vitrane::TreeWidthSaved = 0;
    vitrane::TextWidthSaved = 0;
}

void CatalogTest::TearDown()
{
    // Windows first: their timer lists and queries go with them, and their
    // global pointers go back to null.
    scope_.reset();
    // Cleared so that the next test's Start sets its own folder.
    vitrane::SetProgramFolder(QString());
    screen_.reset();
    clock_.reset();
    shell_.reset();
    boxes_.reset();
}

void CatalogTest::Start(const QString &folder, std::function<void()> loop)
{
    vitrane::SetProgramFolder(folder);
    // An empty loop stands in for the real message loop, so ProgramStart returns instead of
    // blocking.
    platform::Application().SetMessageLoop(loop ? std::move(loop) : [] {});
    vitrane::ProgramStart();
}

void CatalogTest::StartOnSample(std::function<void()> loop)
{
    WriteCatalog(SampleCatalog(), dir_.path());
    Start(dir_.path(), std::move(loop));
}

void CatalogTest::Select(int absoluteIndex)
{
    // FormUser exists only after Start, so this must not run before it.
    platform::TTreeView *tree = vitrane::FormUser->TeTreeViewUser;
    tree->SetSelected(tree->Item(absoluteIndex));
}

} // namespace spine
