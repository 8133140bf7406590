#include "platform/jpeg/PagePrefault.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace platform::jpeg_detail {

namespace {

constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;

} // namespace

void PagePrefault::Start(uchar *data, qsizetype n) noexcept
{
#ifdef MADV_POPULATE_WRITE
    if (n < kMinimum || threads_[0].joinable())
        return;
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0)
        return;
    const auto mask = std::uintptr_t(page) - 1;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + mask) & ~mask;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(n)) & ~mask;
    if (end <= begin)
        return;
    // Huge pages where the system offers them on request: a few faults for
    // the whole bitmap instead of one a page.
    const std::uintptr_t hugeBegin = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t hugeEnd = end & ~(kHuge - 1);
    if (hugeEnd > hugeBegin)
        madvise(reinterpret_cast<void *>(hugeBegin), hugeEnd - hugeBegin, MADV_HUGEPAGE);
    end_ = end;
    next_.store(begin, std::memory_order_relaxed);
    stop_.store(false, std::memory_order_relaxed);
    go_.store(false, std::memory_order_relaxed);
    const unsigned cores = std::thread::hardware_concurrency();
    const int threads = std::clamp(int(cores), 1, kThreads);
    // All are started before any begins: starting a thread maps its stack,
    // which waits while pages are being made present.
    for (int i = 0; i < threads; ++i) {
        try {
            threads_[i] = std::thread([this] {
                go_.wait(false, std::memory_order_acquire);
                Run();
            });
        } catch (...) {
            break; // fewer threads; with none, the decoder faults the pages in itself
        }
    }
    go_.store(true, std::memory_order_release);
    go_.notify_all();
#else
    (void)data;
    (void)n;
#endif
}

void PagePrefault::Run() noexcept
{
#ifdef MADV_POPULATE_WRITE
    // Parts end on huge-page boundaries, so that no two threads fault in one
    // huge page.
    while (!stop_.load(std::memory_order_relaxed)) {
        std::uintptr_t at = next_.load(std::memory_order_relaxed);
        std::uintptr_t to;
        do {
            if (at >= end_)
                return;
            to = std::min(end_, ((at + kHuge) & ~(kHuge - 1)));
        } while (!next_.compare_exchange_weak(at, to, std::memory_order_relaxed));
        if (madvise(reinterpret_cast<void *>(at), to - at, MADV_POPULATE_WRITE) != 0)
            return; // not supported, or no memory: the decoder's own faults will do
    }
#endif
}

void PagePrefault::Finish() noexcept
{
    stop_.store(true, std::memory_order_relaxed);
    go_.store(true, std::memory_order_release);
    go_.notify_all();
    for (std::thread &thread : threads_)
        if (thread.joinable())
            thread.join();
}

} // namespace platform::jpeg_detail
