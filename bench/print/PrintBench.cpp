// Pagination of a long print copy (a Russian section of about 300 pages with
// tables), beside Qt's own QTextDocument pagination of the same text.
//
//   QT_QPA_PLATFORM=offscreen ./bench_print          (or ./run.sh for the ratio)
//
// Benchmarks:
//   RVPrintFormatPages   the print component: the copy laid out for A4 with
//                        10 mm margins and counted (what the preview waits for)
//   QtPaginateSameText   QTextDocument::setHtml of the same text and tables,
//                        the same page and margins, pageCount()
//   QtLayoutSameText     the same without the time setHtml takes
//   ReaderPrintShow      the reader's whole print window show: RTF out of the
//                        view and back in, narrowing, formatting, pagination
// Each reports the page count and the time per page ("per_page", seconds).

#include "platform/richtext/Printers.h"
#include "platform/richtext/RVEditor.h"
#include "platform/richtext/RVPrint.h"
#include "platform/richtext/RVRender.h"
#include "reader/UnitPrint.h"
#include "reader/UnitUser.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>

#include <benchmark/benchmark.h>

#include <memory>

using namespace platform;

namespace {

constexpr int kParagraphs = 4900;
constexpr int kTableEvery = 25;

const QString &Sentence()
{
    static const QString s = QStringLiteral(
        "Каталог издательства описывает каждую книгу подробно: её содержание, объём, переплёт, "
        "год выхода и цену, а также отзывы читателей и рецензентов, собранные за много лет. ");
    return s;
}

// The print copy after the show: heading, paragraphs, a narrowed table
// every kTableEvery paragraphs, the closing paragraph.
void FillCopy(TRVDocument &doc)
{
    doc.AddTextNL(QStringLiteral("ГЛАВА ДЛИННАЯ, С ТАБЛИЦАМИ"), 4, 0);
    for (int i = 0; i < kParagraphs; ++i) {
        doc.AddTextNL(QStringLiteral("%1. ").arg(i + 1) + Sentence() + Sentence(), i % 7 == 0 ? 3 : 0, 0);
        if (i % kTableEvery == kTableEvery - 1) {
            TRVTable &t = doc.AddTable(4, 3);
            t.BestWidth = 710;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c) {
                    t.Cell(r, c)->BestWidth = 230;
                    t.Cell(r, c)->Document().AddTextNL(QStringLiteral("Ячейка %1.%2: тираж").arg(r).arg(c), 0, 0);
                }
        }
    }
    doc.AddTextNL(QString(), 0, 0);
}

TRVStyle PrintSheet()
{
    TRVStyle sheet;
    sheet.TextStyles = folistra::TFormPrint::DesignTextStyles();
    sheet.TextStyles[0].Color = Qt::black;
    return sheet;
}

struct Printer {
    Printer()
    {
        SetPrinters(std::make_unique<TPdfPrinterSource>(dir.filePath(QStringLiteral("bench.pdf"))));
    }
    ~Printer() { SetPrinters(nullptr); }
    QTemporaryDir dir;
};

void Report(benchmark::State &state, int pages)
{
    state.counters["pages"] = pages;
    state.counters["per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RVPrintFormatPages(benchmark::State &state)
{
    Printer printer;
    TRVStyle sheet = PrintSheet();
    TRichViewEdit buffer;
    buffer.SetStyle(&sheet);
    FillCopy(buffer.Document());
    TRVPrint print;
    print.LeftMarginMM = print.RightMarginMM = print.TopMarginMM = print.BottomMarginMM = 10;
    print.AssignSource(&buffer);
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages = print.FormatPages());
    Report(state, pages);
    buffer.SetStyle(nullptr);
}
BENCHMARK(RVPrintFormatPages)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same text and tables as HTML, paginated by Qt with the same page,
// margins and 96 dpi layout; `parse` says whether reading the HTML is timed.
void QtPaginate(benchmark::State &state, bool parse)
{
    QString html;
    {
        TRVDocument doc;
        FillCopy(doc);
        QTextDocument rendered;
        TRVRender::Render(doc, PrintSheet(), rendered);
        html = rendered.toHtml();
    }
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(96 / 0.0254));
    device.setDotsPerMeterY(qRound(96 / 0.0254));
    const double margin = 10 * 96 / 25.4;
    const QSizeF a4(210 * 96 / 25.4, 297 * 96 / 25.4);
    int pages = 0;
    for (auto _ : state) {
        // The layout comes last, as in the print component, so that neither
        // lays the text out more than once.
        QTextDocument doc;
        if (!parse)
            state.PauseTiming();
        doc.setHtml(html);
        if (!parse)
            state.ResumeTiming();
        QTextFrameFormat root = doc.rootFrame()->frameFormat();
        root.setMargin(margin);
        doc.rootFrame()->setFrameFormat(root);
        doc.setPageSize(a4);
        doc.documentLayout()->setPaintDevice(&device);
        benchmark::DoNotOptimize(pages = doc.pageCount());
    }
    Report(state, pages);
}
void QtPaginateSameText(benchmark::State &state)
{
    QtPaginate(state, true);
}
BENCHMARK(QtPaginateSameText)->Unit(benchmark::kMillisecond)->MinTime(3);

void QtLayoutSameText(benchmark::State &state)
{
    QtPaginate(state, false);
}
BENCHMARK(QtLayoutSameText)->Unit(benchmark::kMillisecond)->MinTime(3);

void ReaderPrintShow(benchmark::State &state)
{
    Printer printer;
    folistra::TFormUser user;
    folistra::FormUser = &user;
    FillCopy(user.DBRichViewText->Document());
    user.DBRichViewText->Document().Item(0).StyleNo = 1;
    user.DBRichViewText->Format();
    user.LabelHead->SetCaption(QStringLiteral("ГЛАВА ДЛИННАЯ, С ТАБЛИЦАМИ"));
    folistra::TFormPrint window;
    int pages = 0;
    for (auto _ : state) {
        window.FormShow(nullptr);
        benchmark::DoNotOptimize(pages = window.RVPrintDoc->PagesCount());
    }
    Report(state, pages);
    folistra::FormUser = nullptr;
}
BENCHMARK(ReaderPrintShow)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace
