// Pagination, printing to the PDF test printer, no printer, and the preview.

#include "platform/richtext/Printers.h"
#include "platform/richtext/RVEditor.h"
#include "platform/richtext/RVPrint.h"
#include "platform/richtext/RVPrintPreview.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each test prints into a PDF in its own temporary directory through the printer source set in
// SetUp. TearDown removes that source, so later tests start without one.
class Print : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath("out.pdf");
        SetPrinters(std::make_unique<TPdfPrinterSource>(pdf));
        print.AssignSource(&buffer);
        // Equal 10 mm margins give a known baseline; the first test raises the top and bottom
        // margins to see pagination react.
        print.LeftMarginMM = print.RightMarginMM = print.TopMarginMM = print.BottomMarginMM = 10;
    }
    void TearDown() override { SetPrinters(nullptr); }

    void AddLines(int n)
    {
        for (int i = 0; i < n; ++i)
            buffer.AddNL(QString("Line %1 of the print copy").arg(i), 0, 0);
        // Formats after adding, so the next pagination sees the new lines.
        buffer.Format();
    }

    int PdfPages() const
    {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // Counts page objects in the PDF; the lookahead skips "/Type /Pages", the page tree node.
        // Latin-1 keeps each byte as one character.
        static const QRegularExpression page("/Type\\s*/Page(?!s)");
        return int(QString::fromLatin1(f.readAll()).count(page));
    }

    QTemporaryDir dir;
    QString pdf;
    TRichViewEdit buffer;
    TRVPrint print;
};

TEST_F(Print, ShortDocumentIsOnePageAndLongOneSeveral)
{
    AddLines(1);
    EXPECT_EQ(print.FormatPages(), 1);
    AddLines(300);
    const int pages = print.FormatPages();
    EXPECT_GT(pages, 2);
    EXPECT_EQ(print.PagesCount(), pages);
    // Wider margins leave less room on each page.
    print.TopMarginMM = print.BottomMarginMM = 60;
    // The margins take effect on the next FormatPages call, which must give more pages than
    // before.
    EXPECT_GT(print.FormatPages(), pages);
}

TEST_F(Print, PageBreakStartsANewPage)
{
    buffer.AddNL("first page", 0, 0);
    buffer.Document().AddPageBreak();
    buffer.AddNL("second page", 0, 0);
    EXPECT_EQ(print.FormatPages(), 2);
}

TEST_F(Print, NarrowedTablesWithZeroAndNegativeWidthsStillPaginate)
{
    TRVTable &t = buffer.Document().AddTable(2, 2);
    t.BestWidth = 710;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            // Zero and negative cell widths in a table with a fixed best width must still paginate
            // to one page.
            t.Cell(r, c)->BestWidth = r == 0 ? 0 : -48;
            t.Cell(r, c)->Document().AddTextNL("cell", 0, 0);
        }
    EXPECT_EQ(print.FormatPages(), 1);
}

TEST_F(Print, PrintsEveryPageOrARangeWithCopiesIntoThePdf)
{
    AddLines(300);
    const int pages = print.FormatPages();
    ASSERT_GE(pages, 3);

    print.Print("Print", 2, true);
    // Two copies of every page: the PDF holds twice the page count.
    EXPECT_EQ(PdfPages(), 2 * pages);
    EXPECT_EQ(print.Printer()->docName(), "Print");

    print.PrintPages(2, 3, "Test", 1, false);
    // The range 2..3 with one copy overwrites the same PDF, which then holds just those two pages.
    EXPECT_EQ(PdfPages(), 2);
    EXPECT_EQ(print.Printer()->docName(), "Test");

    // A range past the end is cut to the job.
    print.PrintPages(pages, pages + 5, "Test", 3, false);
    // Only the last page lies in the range, and it is printed three times, giving 3 PDF pages.
    EXPECT_EQ(PdfPages(), 3);
}

TEST_F(Print, WithoutAPrinterPaginationFailsAndTheJobIsEmpty)
{
    AddLines(5);
    ASSERT_EQ(print.FormatPages(), 1);
    // With a source that has no printer, the next pagination throws and the page count drops to 0.
    SetPrinters(std::make_unique<TNoPrinterSource>());
    EXPECT_THROW(print.FormatPages(), EPrinterError);
    EXPECT_EQ(print.PagesCount(), 0);

    TRVPrintPreview preview;
    preview.SetRVPrint(&print);
    preview.resize(400, 500);
    // A preview bound to a print with no pages has an empty page rectangle and stays on page 1.
    EXPECT_TRUE(preview.PageRect().isEmpty());
    EXPECT_EQ(preview.PageNo(), 1);
}

TEST_F(Print, PreviewShowsOneWholePageAndKeepsToThePages)
{
    AddLines(300);
    const int pages = print.FormatPages();
    TteRVPrintPreview preview;
    preview.SetColor(Qt::white);
    preview.resize(400, 500);
    preview.SetRVPrint(&print);
    preview.SetPageNo(1);
    preview.UpdateZoom();
    ASSERT_EQ(preview.PagesCount(), pages);

    // Page numbers stay within 1..pages: Prev on page 1 and Next on the last page do nothing, and
    // page pages+10 becomes the last page.
    preview.Prev();
    EXPECT_EQ(preview.PageNo(), 1);
    preview.Next();
    EXPECT_EQ(preview.PageNo(), 2);
    preview.SetPageNo(pages + 10);
    EXPECT_EQ(preview.PageNo(), pages);
    preview.Next();
    EXPECT_EQ(preview.PageNo(), pages);

    const QRect r = preview.PageRect();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(preview.rect().contains(r));
    const QSizeF page = print.PageSize();
    // The shown page keeps the paper's aspect ratio to within 0.02.
    EXPECT_NEAR(double(r.width()) / r.height(), page.width() / page.height(), 0.02);

    // The page is drawn: white paper with dark text on it.
    preview.SetPageNo(1);
    const QImage shot = preview.grab().toImage();
    int dark = 0;
    for (int y = r.top(); y < r.bottom(); ++y)
        for (int x = r.left(); x < r.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
    // Pixels with a grey value below 128 inside the page rectangle count as text; more than 50 of
    // them shows the page content was drawn, not just blank paper.
    EXPECT_GT(dark, 50);
}

} // namespace
