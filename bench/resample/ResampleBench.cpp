// ResampleBitmap against Qt's smooth scaling (one thread) on the picture
// strip's sizes. The anchor, QtSmooth, scales the very source ours does: the
// 24-bit Format_BGR888 picture the JPEG layer decodes (Qt converts it to its
// 32-bit working format itself, as it must for such a source). QtSmoothRGB32
// is Qt on a source already in its 32-bit format, for reference only: ours
// never gets one. Sources are made once and reused by every iteration; each
// call makes its result, as the strip's call does.

#include "catalog/tmcolors.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QThreadPool>

#include <cstdint>
#include <string>

namespace {

struct Case {
    int sw, sh, tw, th;
};

const Case kCases[] = {{4000, 3000, 400, 300}, {1600, 1200, 168, 126}, {500, 375, 164, 122}};

// Photo-like content: gradients and texture. Timing does not depend on it.
QImage sourcePicture(int w, int h, QImage::Format format)
{
    QImage image(w, h, QImage::Format_BGR888);
    std::uint32_t state = 12345;
    for (int y = 0; y < h; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < 3 * w; ++x) {
            state = state * 1664525u + 1013904223u;
            row[x] = uchar((x / 3 + y + (x % 3) * 80 + (state >> 28)) & 0xFF);
        }
    }
    return format == QImage::Format_BGR888 ? image : image.convertToFormat(format);
}

std::string nameOf(const char *what, const Case &c)
{
    return std::string(what) + "/" + std::to_string(c.sw) + "x" + std::to_string(c.sh) + "->" +
           std::to_string(c.tw) + "x" + std::to_string(c.th);
}

void setCounters(benchmark::State &state, const Case &c)
{
    state.counters["src_Mpix/s"] = benchmark::Counter(double(c.sw) * c.sh / 1e6,
                                                      benchmark::Counter::kIsIterationInvariantRate);
}

void resample(benchmark::State &state, Case c, vitrane::TResampleLoops loops)
{
    const QImage source = sourcePicture(c.sw, c.sh, QImage::Format_BGR888);
    for (auto _ : state) {
        QImage result = vitrane::ResampleBitmap(source, c.tw, c.th, loops);
        if (result.isNull())
            state.SkipWithError("resampling failed");
        benchmark::DoNotOptimize(result.constBits());
    }
    setCounters(state, c);
}

void qtSmooth(benchmark::State &state, Case c, QImage::Format format)
{
    const QImage source = sourcePicture(c.sw, c.sh, format);
    for (auto _ : state) {
        QImage result = source.scaled(c.tw, c.th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        benchmark::DoNotOptimize(result.constBits());
    }
    setCounters(state, c);
}

void configure(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char **argv)
{
    // Qt splits a large smooth scaling over its global thread pool, except
    // when it is called from a thread of that pool: so every benchmark runs
    // on the pool's one thread, and Qt scales on it alone.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    for (const Case &c : kCases) {
        configure(benchmark::RegisterBenchmark(nameOf("ResampleBitmap", c).c_str(), resample, c,
                                               vitrane::TResampleLoops::Fastest));
        configure(benchmark::RegisterBenchmark(nameOf("ResampleBitmapPortable", c).c_str(),
                                               resample, c, vitrane::TResampleLoops::Portable));
        configure(benchmark::RegisterBenchmark(nameOf("QtSmooth", c).c_str(), qtSmooth, c,
                                               QImage::Format_BGR888));
        configure(benchmark::RegisterBenchmark(nameOf("QtSmoothRGB32", c).c_str(), qtSmooth, c,
                                               QImage::Format_RGB32));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QThreadPool::globalInstance()->start([] { benchmark::RunSpecifiedBenchmarks(); });
    QThreadPool::globalInstance()->waitForDone();
    benchmark::Shutdown();
    return 0;
}
