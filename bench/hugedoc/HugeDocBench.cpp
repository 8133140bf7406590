// A huge stored document in the text view, as each program loads it: from
// the load to a view with no layout work left. Documents beyond the view's
// budget show a message in place of the text; those just within it are laid
// out whole. Counters: the process's peak resident size so far (run one
// benchmark per process for a clean figure) and whether the message showed.
//
//   QT_QPA_PLATFORM=offscreen ./bench_hugedoc --benchmark_filter=Catalog/52
//   (the argument is the size of the stored RTF in MB)

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVNative.h"
#include "platform/system/MemoryStream.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// One short line per paragraph, numbered, until the RTF holds `bytes` bytes:
// a 52 MB one holds about 3.5 million paragraphs.
QByteArray LinesRtf(qsizetype bytes)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\\f0\\fs20\n";
    rtf.reserve(bytes + 64);
    for (int i = 0; rtf.size() < bytes; ++i)
        rtf += "\\'d1" + QByteArray::number(i) + "\\par\n";
    rtf += "}";
    return rtf;
}

double PeakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void Run(benchmark::State &state, bool reader)
{
    const QByteArray rtf = LinesRtf(qsizetype(state.range(0)) << 20);
    QByteArray stored = rtf;
    if (reader) {
        // The reader's stored form, read here without the view's budget.
        platform::TRVStyle sheet;
        platform::TRtfReadOptions options;
        options.ParaStyleMode = platform::TRVStyleMode::AddIfNeeded;
        options.TextStyleMode = platform::TRVStyleMode::AddIfNeeded;
        stored = platform::TRVNative::Save(platform::TRtfReader::Read(rtf, sheet, options).Document, sheet);
    }
    QWidget window;
    window.resize(600, 500);
    platform::TDBRichView view(&window);
    view.setGeometry(0, 0, 600, 500);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (reader) {
            platform::TMemoryStream s(stored);
            view.LoadRVFFromStream(s);
            view.ApplyLoadedStyles();
            view.ScrollTo(0);
            view.Format();
        } else {
            view.LoadFieldBytes(stored);
        }
        QApplication::processEvents();
        QApplication::processEvents();
    }
    state.counters["stored_MB"] = double(stored.size()) / (1 << 20);
    state.counters["message"] = view.TooLarge() ? 1 : 0;
    state.counters["peak_MB"] = PeakMb();
}

void BM_Reader(benchmark::State &state) { Run(state, true); }
void BM_Catalog(benchmark::State &state) { Run(state, false); }

// 52 MB: about 3.5 million paragraphs, beyond the budget; 1 MB: about 65,000,
// just within it.
BENCHMARK(BM_Reader)->Arg(1)->Arg(52)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Catalog)->Arg(1)->Arg(52)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
