// Tables nested inside table cells, against the same paragraphs without
// tables (the anchor), timed side by side in one iteration.
//
//   BM_LayoutByDepth/<depth>/<cap>/<deepest>: render into a QTextDocument and lay it
//     out at 600 px, the renderer keeping at most <cap> tables inside one
//     another (deeper ones shown as their cells' text). With cap >= depth
//     this is what Qt's table layout costs per nesting level, and the figure
//     the renderer's nesting cap is chosen from.
//   BM_Section/<depth>/<rtf>/<deepest>: one section as each program shows it, the
//     stored bytes (native stream for the reader, RTF for the catalogue) into
//     the text view until it has no layout work left, with the renderer's cap.
//
// Each nesting level is a 1 x 2 table: the left cell holds a paragraph, the
// right cell the next level; the deepest cell holds <deepest> paragraphs.
// Counters: anchor_ms (the flat document, same path) and ratio (ours / anchor).
//
//   QT_QPA_PLATFORM=offscreen ./bench_nesttables

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVNative.h"
#include "platform/richtext/RVRender.h"
#include "platform/richtext/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

QString Paragraph(int n)
{
    return QStringLiteral("Абзац %1: проверьте уровень тормозной жидкости в бачке главного цилиндра "
                          "и при необходимости долейте её до отметки MAX.")
        .arg(n);
}

void Nest(TRVDocument &doc, int depth, int deepest, int &n)
{
    if (depth == 0) {
        for (int i = 0; i < deepest; ++i)
            doc.AddTextNL(Paragraph(n++), 0, 0);
        return;
    }
    TRVTable &t = doc.AddTable(1, 2);
    t.Cell(0, 0)->Document().AddTextNL(Paragraph(n++), 0, 0);
    Nest(t.Cell(0, 1)->Document(), depth - 1, deepest, n);
}

// `deepest` paragraphs in the deepest cell.
TRVDocument Nested(int depth, int deepest)
{
    TRVDocument doc;
    int n = 0;
    doc.AddTextNL(QStringLiteral("Раздел"), 0, 0);
    Nest(doc, depth, deepest, n);
    doc.AddTextNL(QStringLiteral("Конец"), 0, 0);
    return doc;
}

// The same paragraphs, in the same order, without tables.
TRVDocument Flat(int depth, int deepest)
{
    TRVDocument doc;
    doc.AddTextNL(QStringLiteral("Раздел"), 0, 0);
    for (int n = 0; n < depth + deepest; ++n)
        doc.AddTextNL(Paragraph(n), 0, 0);
    doc.AddTextNL(QStringLiteral("Конец"), 0, 0);
    return doc;
}

void Counters(benchmark::State &state, double oursMs, double anchorMs)
{
    state.counters["anchor_ms"] = anchorMs / double(state.iterations());
    state.counters["ratio"] = anchorMs > 0 ? oursMs / anchorMs : 0;
}

double LayoutMs(const TRVDocument &doc, const TRVStyle &sheet, int cap)
{
    QElapsedTimer t;
    t.start();
    QTextDocument out;
    out.setTextWidth(600);
    TRVRender::Render(doc, sheet, out, cap);
    benchmark::DoNotOptimize(out.documentLayout()->documentSize());
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_LayoutByDepth(benchmark::State &state)
{
    const int depth = int(state.range(0));
    const int cap = int(state.range(1));
    const int deepest = int(state.range(2));
    const TRVStyle sheet;
    const TRVDocument nested = Nested(depth, deepest);
    const TRVDocument flat = Flat(depth, deepest);
    double ours = 0, anchor = 0;
    for (auto _ : state) {
        const double ms = LayoutMs(nested, sheet, cap);
        ours += ms;
        state.SetIterationTime(ms / 1e3);
        anchor += LayoutMs(flat, sheet, cap);
    }
    Counters(state, ours, anchor);
}

void UntilIdle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

void BM_Section(benchmark::State &state)
{
    const int depth = int(state.range(0));
    const bool rtf = state.range(1) != 0;
    const int deepest = int(state.range(2));
    const TRVStyle sheet;
    auto stored = [&](const TRVDocument &doc) {
        return rtf ? TRtfWriter::Write(doc, sheet) : TRVNative::Save(doc, sheet);
    };
    const QByteArray nested = stored(Nested(depth, deepest));
    const QByteArray flat = stored(Flat(depth, deepest));

    QWidget window;
    window.resize(600, 500);
    TDBRichView view(&window);
    view.setGeometry(0, 0, 600, 500);
    if (rtf) {
        view.TextStyleMode = TRVStyleMode::UseClosest;
        view.ParaStyleMode = TRVStyleMode::AddIfNeeded;
    }
    window.show();
    UntilIdle();
    auto load = [&](const QByteArray &bytes) {
        view.LoadFieldBytes(QByteArray("short"));
        UntilIdle();
        QElapsedTimer t;
        t.start();
        view.LoadFieldBytes(bytes);
        UntilIdle();
        return double(t.nsecsElapsed()) / 1e6;
    };
    double ours = 0, anchor = 0;
    for (auto _ : state) {
        const double ms = load(nested);
        ours += ms;
        state.SetIterationTime(ms / 1e3);
        anchor += load(flat);
    }
    Counters(state, ours, anchor);
    state.counters["stored_KB"] = double(nested.size()) / 1024.0;
}

// A section's worth of text (150 paragraphs, about 20 KB) in the deepest cell,
// and a few paragraphs.
BENCHMARK(BM_LayoutByDepth)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {64}, {8, 150}})
    ->ArgsProduct({{30}, {TRVRender::MaxTableNesting}, {8, 150}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
BENCHMARK(BM_Section)
    ->ArgsProduct({{2, TRVRender::MaxTableNesting, 30}, {0, 1}, {8, 150}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace
