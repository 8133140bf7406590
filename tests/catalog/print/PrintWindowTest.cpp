// The catalogue's print window on a running catalogue: the print copy with
// the section's pictures, pages, a picture that does not decode, no printer,
// and printing to the PDF test printer read back with poppler.

#include "../spine/CatalogFixture.h"
#include "../../reader/print/PdfReader.h"

#include "catalog/PrintPictures.h"
#include "catalog/UnitPrint.h"
#include "catalog/UnitUser.h"
#include "platform/jpeg/JPEGEncoder.h"
#include "platform/richtext/PrintDialogRecorder.h"
#include "platform/richtext/Printers.h"
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

using namespace vitrane;
using platform::PrintDialogRecorder;

namespace spine {
namespace {

// A single flat colour, so each picture decodes at exactly the given width and height.
QByteArray JpegOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    return platform::EncodeJPEG(image);
}

// Pictures of the print copy, in order, as (width, height).
QList<QSize> CopyPictures()
{
    QList<QSize> sizes;
    const platform::TRVDocument &copy = FormPrint->RichViewEditPrintBuff->Document();
    // Only rvsPicture items count, and their sizes are the ones stored in the copy after scaling.
    for (int i = 0; i < copy.ItemCount(); ++i)
        if (copy.GetItemStyle(i) == platform::rvsPicture)
            sizes << QSize(copy.Item(i).Picture.Width, copy.Item(i).Picture.Height);
    return sizes;
}

// Every test prints into out.pdf in its own directory through a PDF printer source and records the
// print dialogs.
class CatalogPrint : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        pdf_ = dir_.filePath(QStringLiteral("out.pdf"));
        platform::SetPrinters(std::make_unique<platform::TPdfPrinterSource>(pdf_));
    }
    void TearDown() override
    {
        // The printer source is reset before the base teardown, so no later test inherits it.
        platform::SetPrinters(nullptr);
        CatalogTest::TearDown();
    }
    // The sample with more pictures for kBriz and a long text for kTrucks.
    static makebook::Book Book(bool withBadPicture)
    {
        makebook::Book book = SampleCatalog();
        // At the print width, 800 x 301 prints as 400 x 150 and 300 x 225 as 400 x 300.
        book.AddPicture(31, QStringLiteral("спереди"), JpegOf(800, 301), kBriz);
        if (withBadPicture)
            book.AddPicture(32, QStringLiteral("битый"), QByteArray("not a picture"), kBriz);
        book.AddPicture(33, QStringLiteral("сзади"), JpegOf(300, 225), kBriz);
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines << QStringLiteral("Строка %1 описания грузовика.").arg(i);
        // Three hundred lines give document 5 enough text to reach the three pages that the paging
        // test asserts.
        for (auto &doc : book.docs)
            if (doc.id == 5)
                doc.bytes = Rtf(kCaptions[kTrucks], lines);
        return book;
    }
    void Open(bool withBadPicture = false)
    {
        WriteCatalog(Book(withBadPicture), dir_.path(), !withBadPicture);
        Start(dir_.path());
        // Boxes raised during start-up are dropped, so each test counts only its own.
        boxes_->Clear();
    }
    static void Show()
    {
        FormPrint->Show();
        ASSERT_TRUE(FormPrint->Visible());
    }
    static QString Label() { return FormPrint->LabelPages->Caption(); }

    QString pdf_;
    PrintDialogRecorder dialogs_;
};

TEST_F(CatalogPrint, CopyIsHeadingTextEmptyParagraphThenEachPictureAtPrintWidth)
{
    Open();
    Select(kBriz);
    Show();
    const platform::TRVDocument &copy = FormPrint->RichViewEditPrintBuff->Document();
    ASSERT_GT(copy.ItemCount(), 4);
    EXPECT_EQ(copy.GetItemText(0), FormUser->LabelCompany->Caption());
    // The heading is the main window's company label, which begins with a space, in text style 4.
    EXPECT_TRUE(copy.GetItemText(0).startsWith(QLatin1Char(' ')));
    EXPECT_EQ(copy.GetItemStyle(0), 4);

    // The sample's 40 x 30 picture, then 800 x 301 and 300 x 225.
    EXPECT_EQ(CopyPictures(), (QList<QSize>{{400, 300}, {400, 150}, {400, 300}}));
    // Each picture follows an empty text item in its own paragraph.
    const int last = copy.ItemCount() - 1;
    // The last item is the last picture, which starts no paragraph of its own. It follows an empty
    // text item that does start one.
    EXPECT_EQ(copy.GetItemStyle(last), platform::rvsPicture);
    EXPECT_FALSE(copy.Item(last).NewParagraph);
    EXPECT_TRUE(copy.GetItemText(last - 1).isEmpty());
    EXPECT_TRUE(copy.Item(last - 1).NewParagraph);

    // The print sheet has six text styles with the first one black, and the page has a 20 mm left
    // margin.
    const platform::TRVStyle &sheet = *FormPrint->RVStylePrint;
    EXPECT_EQ(sheet.TextStyleCount(), 6);
    EXPECT_EQ(sheet.TextStyles[0].Color, QColor(0, 0, 0));
    EXPECT_EQ(FormPrint->RVPrintDoc->LeftMarginMM, 20);
    // Right after showing, the label reads page 1 of the document's page count.
    EXPECT_EQ(Label(), QStringLiteral("1 из %1").arg(FormPrint->RVPrintDoc->PagesCount()));
    EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(CatalogPrint, SectionWithoutPicturesEndsWithTheEmptyParagraph)
{
    Open();
    Select(kBuses);
    Show();
    const platform::TRVDocument &copy = FormPrint->RichViewEditPrintBuff->Document();
    EXPECT_TRUE(CopyPictures().isEmpty());
    EXPECT_TRUE(copy.GetItemText(copy.ItemCount() - 1).isEmpty());
    // The buses section ends on the empty paragraph and fits on a single page.
    EXPECT_EQ(Label(), QStringLiteral("1 из 1"));
}

TEST_F(CatalogPrint, APictureThatDoesNotDecodeIsLeftOutAndReported)
{
    // The bad picture makes Select throw. The boxes raised there are cleared, so only the print
    // window's own report is counted.
    Open(/*withBadPicture=*/true);
    // The picture strip stops at the bad picture as well; that failure is the
    // section road's, reported by its caller.
    EXPECT_ANY_THROW(Select(kBriz));
    boxes_->Clear();
    Show();
    // The undecodable picture is dropped and the good ones keep their order. Exactly one box,
    // captioned with the catalogue title, reports it.
    EXPECT_EQ(CopyPictures(), (QList<QSize>{{400, 300}, {400, 150}, {400, 300}}));
    EXPECT_EQ(Label(), QStringLiteral("1 из %1").arg(FormPrint->RVPrintDoc->PagesCount()));
    ASSERT_EQ(boxes_->Calls().size(), 1u);
    EXPECT_EQ(boxes_->Calls()[0].caption, QString::fromLatin1(kCatalogTitle));
}

TEST_F(CatalogPrint, PagingReopeningAndNoPrinter)
{
    Open();
    Select(kTrucks);
    Show();
    const int pages = FormPrint->RVPrintDoc->PagesCount();
    ASSERT_GE(pages, 3);
    // Two clicks on TeButton2 move the preview from page 1 to page 3.
    FormPrint->TeButton2->Click();
    FormPrint->TeButton2->Click();
    EXPECT_EQ(Label(), QStringLiteral("3 из %1").arg(pages));
    // Closing drops the pages. Showing again rebuilds the same count and returns to page 1.
    FormPrint->close();
    EXPECT_EQ(FormPrint->RVPrintDoc->PagesCount(), 0);
    Show();
    EXPECT_EQ(FormPrint->RVPrintPreviewText->PageNo(), 1);
    EXPECT_EQ(Label(), QStringLiteral("1 из %1").arg(pages));
    FormPrint->close();

    // No printer: the standard error box, the label as it was.
    platform::SetPrinters(std::make_unique<platform::TNoPrinterSource>());
    // With no printer, one box is raised and no pages are laid out, while the label keeps the text
    // from the last showing.
    Show();
    ASSERT_EQ(boxes_->Calls().size(), 1u);
    EXPECT_EQ(Label(), QStringLiteral("1 из %1").arg(pages));
    EXPECT_EQ(FormPrint->RVPrintDoc->PagesCount(), 0);
}

// What the style leaves inside a button's border and padding.
QRect ContentsRoom(const QPushButton *button)
{
    // The option is filled from the button itself, so the rectangle reflects the current style and
    // font.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

TEST_F(CatalogPrint, TheButtonCaptionsFitTheirButtonsInEveryStyle)
{
    Open();
    Select(kBriz);
    Show();
    // The style is saved so that it, and the theme's style sheet, can be undone at the end for
    // later tests.
    const QString style = qApp->style()->name();
    // The buttons are checked first under the plain style and then after ApplyTheme. Each needs
    // its fixed size, a caption no wider than the contents rectangle, and a font of at least 8
    // pixels.
    for (bool themed : {false, true}) {
        if (themed)
            platform::ApplyTheme(*qApp);
        const std::pair<platform::TTeButton *, int> buttons[] = {
            {FormPrint->TeButton1, 75}, {FormPrint->TeButton3, 80}, {FormPrint->TeButton2, 80}};
        for (const auto &[button, width] : buttons) {
            SCOPED_TRACE(button->Caption().toStdString() + (themed ? " themed" : ""));
            EXPECT_EQ(button->size(), QSize(width, 25));
            EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->Caption()),
                      ContentsRoom(button).width());
            EXPECT_GE(QFontInfo(button->font()).pixelSize(), 8);
        }
    }
    qApp->setStyleSheet(QString());
    QApplication::setStyle(style);
}

TEST_F(CatalogPrint, PrintsTextAndPicturesIntoThePdfUnderTheTitleTest)
{
    Open();
    Select(kBriz);
    Show();
    const int pages = FormPrint->RVPrintDoc->PagesCount();
    // The dialog is accepted for all pages. The expected PDF page count, twice the preview's, ties
    // the value 2 in this answer to the output.
    dialogs_.Answer = {true, platform::prAllPages, 0, 0, 2, false};
    FormPrint->TeButton1->Click();
    ASSERT_EQ(dialogs_.Calls().size(), 1u);
    // The dialog is offered page numbers only, with the preview's page count as its maximum.
    EXPECT_EQ(dialogs_.Calls()[0].Options, unsigned(platform::poPageNums));
    EXPECT_EQ(dialogs_.Calls()[0].MaxPage, pages);
    const printtest::PdfFacts facts = printtest::ReadPdf(pdf_);
    EXPECT_EQ(facts.pages, 2 * pages);
    EXPECT_EQ(facts.title, QStringLiteral("Test"));
    ASSERT_FALSE(facts.pageTexts.isEmpty());
    EXPECT_TRUE(facts.pageTexts[0].contains(kCaptions[kBriz]));
    EXPECT_TRUE(facts.pageTexts[0].contains(QString::fromUtf8(kBrizFirstText)));

    // Printing page 1 to 1 once replaces the PDF with a single page.
    dialogs_.Answer = {true, platform::prPageNums, 1, 1, 1, false};
    FormPrint->TeButton1->Click();
    EXPECT_EQ(printtest::ReadPdf(pdf_).pages, 1);
}

} // namespace
} // namespace spine
