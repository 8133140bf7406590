// The picture viewer on a 4000 x 3000 photograph-like picture stored in a
// reader book:
//  - OpenViewer: one whole opening as the user gets it: the query, the
//    deciphering, the header, the window size, the full-size decode, the
//    placement, fit mode and one painting of the whole window (which makes
//    the fitted copy from the block means taken while decoding), then hiding
//    it again;
//  - FirstOpening: the same once, as the first thing a fresh process does
//    (run it alone in its process);
//  - its parts: QueryAndDecipher, DecodeFresh (full size into a new bitmap),
//    FitCopy (the reduced copy for the window made afterwards from the whole
//    picture, as when the window's size changes);
//  - ZoomStep and DragStep: one zoom step or one drag move in pan/zoom mode
//    with the painting of the picture panel, from the kept bitmap.
//
//   bench_viewimage [benchmark flags]
//   bench_viewimage --write-fixture=DIR    writes the picture to DIR, prints
//                                          its path and stops (for tjbench)

#include "bench/PhotoLike.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"
#include "platform/system/FakeScreenMetrics.h"
#include "platform/system/MemoryStream.h"
#include "platform/ui/ScaledImage.h"
#include "reader/ReaderSettings.h"
#include "reader/UnitViewImage.h"
#include "reader/tmcrypt.h"
#include "tools/makebook/BookWriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace folistra;

namespace {

constexpr int kPictureId = 7;

const QByteArray &Picture()
{
    static const QByteArray bytes =
        platform::EncodeJPEG(bench::PhotoLike(4000, 3000), {85, false, false});
    return bytes;
}

// The book, its connection and the viewer window, made once.
struct Viewer {
    QTemporaryDir dir;
    platform::TADOConnection connection;
    platform::FakeScreenMetrics screen;
    std::unique_ptr<TFormViewImage> form;

    Viewer()
    {
        makebook::Book book;
        const int section = book.AddSection(QStringLiteral("Раздел"));
        book.AddPicture(kPictureId, QStringLiteral("Рис. 1. Фотография 4000 x 3000"), Picture(),
                        section);
        const makebook::WrittenBook written = makebook::WriteBook(book, dir.path());
        connection.SetConnectionString(written.ConnectionString());
        connection.Open();
        screen.fullScreenClient = QSize(1280, 994);
        form = std::make_unique<TFormViewImage>();
        form->ADOQueryViewImage->SetConnection(&connection);
        ImageViewId = kPictureId;
    }
};

Viewer *g_viewer = nullptr;

Viewer &TheViewer()
{
    static Viewer viewer;
    g_viewer = &viewer;
    return viewer;
}

void BM_OpenViewer(benchmark::State &state)
{
    TFormViewImage &form = *TheViewer().form;
    QImage screen(QSize(1280, 1024), QImage::Format_RGB32);
    for (auto _ : state) {
        form.Show();
        form.render(&screen);
        form.Hide();
    }
    state.counters["window_w"] = form.Width();
    state.counters["window_h"] = form.Height();
}
BENCHMARK(BM_OpenViewer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first opening in a fresh process: nothing of the picture's size has
// been allocated (or faulted in) before. Meaningful only when it runs alone:
//   bench_viewimage --benchmark_filter=^BM_FirstOpening$
void BM_FirstOpening(benchmark::State &state)
{
    TFormViewImage &form = *TheViewer().form;
    QImage screen(QSize(1280, 1024), QImage::Format_RGB32);
    screen.fill(Qt::black);
    for (auto _ : state) {
        form.Show();
        form.render(&screen);
        form.Hide();
    }
}
BENCHMARK(BM_FirstOpening)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

QByteArray QueryAndDecipher(platform::TADOQuery &query)
{
    query.Reopen(QStringLiteral("select * from img where img.id=%1;").arg(kPictureId));
    platform::TMemoryStream stored(query.FieldByName(QStringLiteral("img")).AsBytes());
    return DecodeStream(stored, ContentKey())->Bytes();
}

void BM_QueryAndDecipher(benchmark::State &state)
{
    platform::TADOQuery query;
    query.SetConnection(&TheViewer().connection);
    for (auto _ : state)
        benchmark::DoNotOptimize(QueryAndDecipher(query).constData());
}
BENCHMARK(BM_QueryAndDecipher)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeFresh(benchmark::State &state)
{
    for (auto _ : state) {
        const QImage image = platform::DecodeJPEG(Picture());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DecodeFresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FitCopy(benchmark::State &state)
{
    const QImage image = platform::DecodeJPEG(Picture());
    for (auto _ : state) {
        const QImage reduced = platform::ReduceImage(image, QSize(950, 712));
        benchmark::DoNotOptimize(reduced.constBits());
    }
}
BENCHMARK(BM_FitCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Pan/zoom mode on the opened picture, zoomed to `zoom`, the window painted.
TFormViewImage &PanZoomAt(int zoom)
{
    TFormViewImage &form = *TheViewer().form;
    if (!form.isVisible())
        form.Show();
    if (!form.PanZoomMode())
        form.TeButtonMoveImageClick(nullptr);
    while (ImageZoom < zoom)
        form.ButtonZoomUpClick(nullptr);
    while (ImageZoom > zoom)
        form.ButtonZoomDownClick(nullptr);
    return form;
}

void BM_ZoomStep(benchmark::State &state)
{
    TFormViewImage &form = PanZoomAt(int(state.range(0)));
    QImage panel(form.PanelViewImage->size(), QImage::Format_RGB32);
    bool up = true;
    for (auto _ : state) {
        up ? form.ButtonZoomUpClick(nullptr) : form.ButtonZoomDownClick(nullptr);
        form.PanelViewImage->render(&panel);
        up = !up;
    }
    form.Hide();
}
BENCHMARK(BM_ZoomStep)->Arg(100)->Arg(225)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DragStep(benchmark::State &state)
{
    TFormViewImage &form = PanZoomAt(int(state.range(0)));
    Viewer &viewer = TheViewer();
    form.ImageViewImageMouseMove(nullptr, 0, 0, 0);
    QImage panel(form.PanelViewImage->size(), QImage::Format_RGB32);
    int step = -7;
    for (auto _ : state) {
        viewer.screen.cursor += QPoint(step, step);
        form.ImageViewImageMouseMove(nullptr, platform::ssLeft, 0, 0);
        form.PanelViewImage->render(&panel);
        if (form.ImageViewImage->Left() <= form.PanelViewImage->Width() - form.ImageViewImage->Width())
            step = 7;
        else if (form.ImageViewImage->Left() >= 0)
            step = -7;
    }
    form.Hide();
}
BENCHMARK(BM_DragStep)->Arg(100)->Arg(250)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// Writes the picture for tjbench and stops, when asked to.
void WriteFixtureIfAsked(int argc, char **argv)
{
    const char *prefix = "--write-fixture=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) != 0)
            continue;
        const QString path = QDir(QString::fromLocal8Bit(argv[i] + std::strlen(prefix)))
                                 .filePath(QStringLiteral("photo-4000x3000.jpg"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Picture()) != Picture().size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        std::printf("%s\n", qPrintable(path));
        std::exit(0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WriteFixtureIfAsked(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes before the application.
    if (Viewer *viewer = g_viewer)
        viewer->form.reset();
    return 0;
}
