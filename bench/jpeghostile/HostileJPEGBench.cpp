// Crafted pictures whose data cannot carry the size they declare, decoded at
// full size and at 1/8 (the picture strip's scale): each must be refused in
// well under 0.1 s and without a large allocation. One case a process gives
// its own peak memory:
//
//   for c in 0 1 2 3 4 5; do ./jpeg_hostile_bench --benchmark_filter="/$c/"; done
//
// BM_RealProgressive: a real progressive picture (texture in every row) of
// 10000 x 10000, over the coefficient budget, beside one of 4000 x 3000, which
// decodes; at full size and at 1/8. Making the large one takes a few seconds
// and 300 MB of encoder memory before the timing starts.

#include "platform/jpeg/EJPEGError.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"

#include "JPEGFixtures.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace platform;
using namespace platform::testing;

namespace {

QByteArray WithScanRepeated(const QByteArray &jpeg, int which, int times)
{
    const auto [start, end] = ScanSegments(jpeg)[which];
    QByteArray out = jpeg.left(end);
    for (int n = 0; n < times; ++n)
        out += jpeg.mid(start, end - start);
    return out + jpeg.mid(end);
}

QByteArray Crafted(int which)
{
    const QByteArray progressive = EncodeJPEG(TestPicture(64, 64), {75, true, false});
    switch (which) {
    case 0: // about 1.4 KB declaring 10000 x 10000
        return WithDeclaredSize(progressive, 10000, 10000);
    case 1: // the same, padded past the pixels-per-byte bound
        return PaddedTo(WithDeclaredSize(progressive, 10000, 10000), 100'000);
    case 2: // 10000 x 10000 declared, padded, with its first scan repeated 400 times
        return PaddedTo(WithDeclaredSize(WithScanRepeated(progressive, 0, 400), 10000, 10000), 100'000);
    case 3: // a 256 x 256 picture whose first scan is repeated 400 times
        return WithScanRepeated(EncodeJPEG(TestPicture(256, 256), {75, true, false}), 0, 400);
    case 4: // whole-coefficient scans, the AC one repeated 400 times
        return WithScanRepeated(ScriptedJPEG(TestPicture(256, 256), true,
                                             {{{0}, 0, 0, 0, 0}, {{0}, 1, 63, 0, 0}}),
                                1, 400);
    default: // restart markers, 10000 x 10000 declared, padded
        return PaddedTo(WithDeclaredSize(RestartJPEG(TestPicture(64, 64), 1), 10000, 10000), 100'000);
    }
}

void BM_RefuseCrafted(benchmark::State &state)
{
    const QByteArray bytes = Crafted(int(state.range(0)));
    const auto scale = static_cast<TJPEGScale>(state.range(1));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(DecodeJPEG(bytes, scale));
            state.SkipWithError("decoded");
            break;
        } catch (const EJPEGError &) {
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_KB"] = double(bytes.size()) / 1024;
    state.counters["maxrss_MB"] = double(usage.ru_maxrss) / 1024;
}

void BM_RealProgressive(benchmark::State &state)
{
    static const QByteArray huge = LargeJPEG(10000, 10000, true, false);
    static const QByteArray camera = LargeJPEG(4000, 3000, true, false);
    const QByteArray &bytes = state.range(0) == 10000 ? huge : camera;
    const auto scale = static_cast<TJPEGScale>(state.range(1));
    QImage image;
    for (auto _ : state) {
        try {
            DecodeJPEG(bytes, scale, image);
            benchmark::DoNotOptimize(image.constBits());
        } catch (const EJPEGError &) {
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.counters["file_KB"] = double(bytes.size()) / 1024;
}

} // namespace

BENCHMARK(BM_RealProgressive)
    ->ArgNames({"width", "scale"})
    ->ArgsProduct({{10000, 4000}, {1, 8}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefuseCrafted)
    ->ArgNames({"case", "scale"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 8}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
