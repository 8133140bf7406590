// The reader's print window on a running reader: the print copy, pages and
// page buttons, no printer, the skin's close, and printing to the PDF test
// printer read back with poppler.

#include "../spine/ReaderFixture.h"
#include "PdfReader.h"

#include "platform/richtext/PrintDialogRecorder.h"
#include "platform/richtext/Printers.h"
#include "reader/PrintNarrowing.h"
#include "reader/UnitPrint.h"
#include "reader/UnitUser.h"
#include "reader/UnitWelCome.h"

#include <QTimer>

using namespace folistra;
using platform::PrintDialogRecorder;

namespace spine {
namespace {

// These are the section indexes in the order PrintBook adds them. The same numbers serve as tree
// item indexes in Select.
enum : int { kLong = 0, kEmpty = 1, kTable = 2 };

const char kLongCaption[] = "Глава о печати";
const char kWord[] = "Параграф";

QByteArray RtfEscape(const QString &text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}')
            out += '\\' + QByteArray(1, char(u));
        else if (u < 128)
            out += char(u);
        else
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}

// Paragraph i reads "Параграф <i> ..." in grey 12 pt Times, which the print
// copy brings to Arial 10 in black.
QByteArray LongRtf(int paragraphs)
{
    // Colour table entry 0 is the default and entry 1 is grey, so \cf1 below picks grey. \fs24 is
    // in half points, which makes 12 pt.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red116\\green116\\blue116;}";
    for (int i = 0; i < paragraphs; ++i)
        rtf += "\\pard\\f0\\fs24\\cf1 "
               + RtfEscape(QStringLiteral("%1 %2 о том, как раздел ложится на бумагу.")
                               .arg(QString::fromUtf8(kWord))
                               .arg(i))
               + "\\par ";
    return rtf + "}";
}

// A two-row table 900 px (13500 twips) wide, each cell 450 px.
QByteArray TableRtf()
{
    // Widths are in twips at 15 per px. \cellx gives each cell's right edge, at 6750 and 13500.
    // With two rows the print copy removes (900 - 710) / 2 = 95 px from each cell.
    QByteArray row = "\\trowd\\trftsWidth3\\trwWidth13500\\clftsWidth3\\clwWidth6750\\cellx6750"
                     "\\clftsWidth3\\clwWidth6750\\cellx13500\\pard\\intbl A\\cell B\\cell\\row ";
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + row + row + "\\pard After\\par}";
}

makebook::Book PrintBook()
{
    // Sections and documents of SmallBook are cleared, so exactly the three sections below exist,
    // in the kLong, kEmpty, kTable order.
    makebook::Book book = SmallBook();
    book.sections.clear();
    book.docs.clear();
    book.AddSection(QString::fromUtf8(kLongCaption));
    book.AddSection(QStringLiteral("Только рисунок"));
    book.AddSection(QStringLiteral("Таблица"));
    book.AddDocument(10, LongRtf(400), kLong);
    book.AddPicture(20, QStringLiteral("Рис. 1"), TestJpeg(64, 48), kEmpty);
    book.AddDocument(11, TableRtf(), kTable);
    return book;
}

class PrintWindow : public ReaderTest {
protected:
    // Printing goes to a PDF printer writing out.pdf in the work directory. TearDown resets the
    // printers before the base teardown, so the source does not carry into the next test.
    void SetUp() override
    {
        ReaderTest::SetUp();
        pdf_ = work_.filePath(QStringLiteral("out.pdf"));
        platform::SetPrinters(std::make_unique<platform::TPdfPrinterSource>(pdf_));
    }
    void TearDown() override
    {
        platform::SetPrinters(nullptr);
        ReaderTest::TearDown();
    }

    void Run(const std::function<void()> &body)
    {
        WriteBook(PrintBook());
        // The body runs inside the reader's startup, after the welcome form has passed on. A
        // failed startup stops the test here.
        ASSERT_TRUE(RunStartup([&] {
            FormWelcome->Go(nullptr);
            body();
        }));
    }
    static void Select(int index)
    {
        // This relies on the tree items being in the same order as the book's sections.
        FormUser->TeTreeViewUser->SetSelected(FormUser->TeTreeViewUser->Item(index));
    }
    // Shows the print window as the print command does, without waiting.
    static void Open()
    {
        // Show is used instead of ShowModal so the test body goes on while the window is open.
        FormPrint->Show();
        ASSERT_TRUE(FormPrint->Visible());
    }
    static QString Label() { return FormPrint->LabelPages->Caption(); }
    static QString PageLabel(int page, int pages) { return QStringLiteral("%1 из %2").arg(page).arg(pages); }

    QString pdf_;
    PrintDialogRecorder dialogs_;
};

TEST_F(PrintWindow, CopyIsHeadingTextAndClosingParagraphAllInArialTen)
{
    Run([&] {
        Select(kLong);
        // The screen's text size is changed on purpose, and the print copy must still come out at
        // 10 pt.
        FormUser->RVStyleText->TextStyles[0].Size = 18; // a text-size step on screen
        Open();
        const platform::TRVDocument &copy = FormPrint->RichViewEditPrintBuff->Document();
        ASSERT_GT(copy.ItemCount(), 3);
        // The heading comes first in style 4 and paragraph style 0. The copy ends with an empty
        // new paragraph in style 0.
        EXPECT_EQ(copy.GetItemText(0), FormUser->LabelHead->Caption());
        EXPECT_EQ(copy.GetItemStyle(0), 4);
        EXPECT_EQ(copy.GetItemPara(0), 0);
        const int last = copy.ItemCount() - 1;
        EXPECT_TRUE(copy.GetItemText(last).isEmpty());
        EXPECT_EQ(copy.GetItemStyle(last), 0);
        EXPECT_TRUE(copy.Item(last).NewParagraph);
        EXPECT_TRUE(copy.GetItemText(1).startsWith(QString::fromUtf8(kWord)));

        const platform::TRVStyle &sheet = *FormPrint->RVStylePrint;
        // The print sheet keeps six text styles after the RTF import, and each of them is checked
        // to be Arial 10.
        ASSERT_EQ(sheet.TextStyleCount(), 6); // the import adds no style
        EXPECT_EQ(sheet.TextStyles[0].Color, QColor(0, 0, 0));
        EXPECT_EQ(sheet.TextStyles[4].Color, QColor(0, 128, 0));
        for (const platform::TRVTextStyle &s : sheet.TextStyles) {
            EXPECT_EQ(s.Size, 10) << s.StyleName.toStdString();
            EXPECT_EQ(s.FontName, QStringLiteral("Arial"));
        }
        const int pages = FormPrint->RVPrintDoc->PagesCount();
        EXPECT_GT(pages, 3);
        EXPECT_EQ(Label(), PageLabel(1, pages));
    });
}

TEST_F(PrintWindow, WideTablesOfTheSectionAreNarrowed)
{
    Run([&] {
        Select(kTable);
        Open();
        const platform::TRVDocument &copy = FormPrint->RichViewEditPrintBuff->Document();
        const platform::TRVTable *table = nullptr;
        for (int i = 0; i < copy.ItemCount() && !table; ++i)
            table = copy.GetTable(i);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->BestWidth, kPrintTableWidth);
        // The cell width of 450 loses the share computed in TableRtf, (900 - 710) / 2 = 95.
        EXPECT_EQ(table->Cell(0, 0)->BestWidth, 450 - 95); // (900 - 710) / 2 rows
        EXPECT_EQ(table->Cell(1, 1)->BestWidth, 450 - 95);
    });
}

TEST_F(PrintWindow, SectionWithoutTextIsOnePage)
{
    Run([&] {
        Select(kEmpty);
        ASSERT_EQ(FormUser->DBRichViewText->ItemCount(), 0);
        Open();
        // With no text, the copy holds only the heading and the closing paragraph.
        EXPECT_EQ(FormPrint->RichViewEditPrintBuff->Document().ItemCount(), 2);
        EXPECT_EQ(FormPrint->RVPrintDoc->PagesCount(), 1);
        EXPECT_EQ(Label(), PageLabel(1, 1));
    });
}

TEST_F(PrintWindow, PageButtonsStayWithinTheJobAndReopeningStartsAtPageOne)
{
    Run([&] {
        Select(kLong);
        Open();
        const int pages = FormPrint->RVPrintDoc->PagesCount();
        ASSERT_GT(pages, 2);
        // The label is cleared first, so the next check shows that Pred rewrites it even when the
        // page does not move.
        FormPrint->LabelPages->SetCaption(QString());
        FormPrint->TeButtonPred->Click(); // at page 1: no move, the label is rewritten
        EXPECT_EQ(FormPrint->RVPrintPreviewText->PageNo(), 1);
        EXPECT_EQ(Label(), PageLabel(1, pages));
        // Clicking two more times than there are pages shows that Next stops at the last page.
        for (int i = 0; i < pages + 2; ++i)
            FormPrint->TeButtonNext->Click();
        EXPECT_EQ(FormPrint->RVPrintPreviewText->PageNo(), pages);
        EXPECT_EQ(Label(), PageLabel(pages, pages));
        FormPrint->TeButtonPred->Click();
        EXPECT_EQ(Label(), PageLabel(pages - 1, pages));

        // Closing from the frame clears the job; the next show starts again.
        FormPrint->close();
        EXPECT_FALSE(FormPrint->Visible());
        // Closing from the frame clears the print job, so the page count drops to 0.
        EXPECT_EQ(FormPrint->RVPrintDoc->PagesCount(), 0);
        Select(kEmpty);
        Open();
        EXPECT_EQ(FormPrint->RVPrintPreviewText->PageNo(), 1);
        EXPECT_EQ(Label(), PageLabel(1, 1));
    });
}

TEST_F(PrintWindow, ModalShowReturnsWhenTheFrameCloses)
{
    Run([&] {
        Select(kLong);
        int pagesWhileOpen = 0;
        // The single shot runs inside ShowModal's event loop. It reads the page count while the
        // window is shown, then closes it, which lets ShowModal return.
        QTimer::singleShot(0, FormPrint, [&] {
            pagesWhileOpen = FormPrint->RVPrintDoc->PagesCount();
            FormPrint->close();
        });
        FormPrint->ShowModal();
        EXPECT_GT(pagesWhileOpen, 1);
        EXPECT_FALSE(FormPrint->Visible());
        EXPECT_EQ(FormPrint->RVPrintDoc->PagesCount(), 0);
    });
}

TEST_F(PrintWindow, WithoutAPrinterTheLabelSaysSoAndNoPageShows)
{
    // This replaces the PDF printer source that SetUp installed, before the reader starts.
    platform::SetPrinters(std::make_unique<platform::TNoPrinterSource>());
    Run([&] {
        Select(kLong);
        Open();
        EXPECT_EQ(Label(), QString::fromUtf8(kNoPrinterText));
        EXPECT_EQ(FormPrint->RVPrintDoc->PagesCount(), 0);
        EXPECT_TRUE(FormPrint->RVPrintPreviewText->PageRect().isEmpty());
        // The fixture's boxes_ records no call, so the missing printer shows only in the label.
        EXPECT_TRUE(boxes_.Calls().empty()); // nothing else is reported
    });
}

TEST_F(PrintWindow, PrintsAllPagesOrARangeWithCopiesAsTheDialogSays)
{
    Run([&] {
        Select(kLong);
        Open();
        const int pages = FormPrint->RVPrintDoc->PagesCount();
        ASSERT_GT(pages, 3);

        // Cancel prints nothing.
        dialogs_.Answer.Accept = false;
        FormPrint->TeButtonPrint->Click();
        ASSERT_EQ(dialogs_.Calls().size(), 1u);
        const platform::PrintDialogCall &asked = dialogs_.Calls()[0];
        // The dialog is offered the whole job, from page 1 to the last, with page numbers and the
        // warning option.
        EXPECT_EQ(asked.Options, unsigned(platform::poPageNums | platform::poWarning));
        EXPECT_EQ(asked.MinPage, 1);
        EXPECT_EQ(asked.MaxPage, pages);
        EXPECT_EQ(asked.FromPage, 1);
        EXPECT_EQ(asked.ToPage, pages);
        EXPECT_FALSE(QFile::exists(pdf_));

        // The fields read as accept, range kind, from, to, copies and collate.
        dialogs_.Answer = {true, platform::prAllPages, 0, 0, 1, false};
        FormPrint->TeButtonPrint->Click();
        printtest::PdfFacts all = printtest::ReadPdf(pdf_);
        EXPECT_EQ(all.pages, pages);
        // Each print rewrites the same pdf_ file, so it is read back after every click.
        EXPECT_EQ(all.title, QStringLiteral("Print"));
        ASSERT_EQ(all.pageTexts.size(), pages);
        EXPECT_TRUE(all.pageTexts[0].contains(FormUser->LabelHead->Caption()));
        EXPECT_TRUE(all.pageTexts[0].contains(QStringLiteral("Параграф 0 о том")));
        EXPECT_TRUE(all.pageTexts.last().contains(QStringLiteral("Параграф 399 о том")));

        // Pages 2 and 3, two copies collated: 2 3 2 3.
        dialogs_.Answer = {true, platform::prPageNums, 2, 3, 2, true};
        FormPrint->TeButtonPrint->Click();
        const printtest::PdfFacts range = printtest::ReadPdf(pdf_);
        ASSERT_EQ(range.pages, 4);
        EXPECT_EQ(range.pageTexts[0], all.pageTexts[1]);
        EXPECT_EQ(range.pageTexts[1], all.pageTexts[2]);
        EXPECT_EQ(range.pageTexts[2], all.pageTexts[1]);
        EXPECT_EQ(range.pageTexts[3], all.pageTexts[2]);

        // Not collated: 2 2 3 3.
        dialogs_.Answer = {true, platform::prPageNums, 2, 3, 2, false};
        FormPrint->TeButtonPrint->Click();
        const printtest::PdfFacts uncollated = printtest::ReadPdf(pdf_);
        ASSERT_EQ(uncollated.pages, 4);
        // In uncollated order, items 1 and 2 are the first copy of page 2 and the first copy of
        // page 3.
        EXPECT_EQ(uncollated.pageTexts[1], all.pageTexts[1]);
        EXPECT_EQ(uncollated.pageTexts[2], all.pageTexts[2]);
    });
}

} // namespace
} // namespace spine
