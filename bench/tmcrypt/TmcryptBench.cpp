// DecodeStream beside memcpy of the same buffer, in one run, at a cached
// size, a large-cache size and a size well past the caches.
//
// Two pairs that compare like with like:
// - BM_Memcpy and BM_DecodeBytes write into a buffer allocated once and
//   prefaulted (every page written) before the timing starts, the source's
//   pages too: the deciphering itself against copying, with no page fault on
//   either side;
// - BM_MemcpyNew and BM_DecodeStream write into a fresh buffer each time, as
//   DecodeStream must (its result is a new stream), so page faults count too;
//   the copy's buffer gets the same huge-page hint DecodeStream gives its own,
//   or at 64 MiB the pair would compare page faults, not the cipher.
//
// The cipher's ratio is BM_DecodeBytes / BM_Memcpy at each size; the ratio
// with a fresh result is BM_DecodeStream / BM_MemcpyNew, which at 64 MiB still
// depends on how the kernel backs the fresh pages (huge pages or not).

#include "reader/ReaderSettings.h"
#include "reader/tmcrypt.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

QByteArray Stored(qsizetype n)
{
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(i * 131 + (i >> 9));
    return b;
}

// A destination whose every page is already faulted in.
QByteArray Prefaulted(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    std::memset(b.data(), 0x5a, size_t(n));
    return b;
}

void BM_Memcpy(benchmark::State &state)
{
    const QByteArray src = Stored(state.range(0));
    QByteArray dst = Prefaulted(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.constData(), size_t(src.size()));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_MemcpyNew(benchmark::State &state)
{
    const QByteArray src = Stored(state.range(0));
    for (auto _ : state) {
        QByteArray dst(src.size(), Qt::Uninitialized);
        folistra::PreferHugePages(dst.data(), size_t(dst.size()));
        std::memcpy(dst.data(), src.constData(), size_t(src.size()));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_DecodeBytes(benchmark::State &state)
{
    const QByteArray src = Stored(state.range(0));
    QByteArray dst = Prefaulted(src.size());
    const QByteArray key = folistra::kDefaultContentKey;
    for (auto _ : state) {
        folistra::DecodeBytes(reinterpret_cast<const std::uint8_t *>(src.constData()),
                              reinterpret_cast<std::uint8_t *>(dst.data()), size_t(src.size()), key);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_DecodeStream(benchmark::State &state)
{
    platform::TMemoryStream source(Stored(state.range(0)));
    const QByteArray key = folistra::kDefaultContentKey;
    for (auto _ : state) {
        source.SetPosition(0);
        auto plain = folistra::DecodeStream(source, key);
        benchmark::DoNotOptimize(plain->Bytes().constData());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int64_t k4K = 4 << 10, k1M = 1 << 20, k64M = 64 << 20;

} // namespace

BENCHMARK(BM_Memcpy)->Arg(k4K)->Arg(k1M)->Arg(k64M);
BENCHMARK(BM_MemcpyNew)->Arg(k4K)->Arg(k1M)->Arg(k64M);
BENCHMARK(BM_DecodeBytes)->Arg(k4K)->Arg(k1M)->Arg(k64M);
BENCHMARK(BM_DecodeStream)->Arg(k4K)->Arg(k1M)->Arg(k64M);
BENCHMARK_MAIN();
