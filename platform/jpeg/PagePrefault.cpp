#include "platform/jpeg/PagePrefault.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace platform::jpeg_detail {

void PagePrefault::Start(uchar *data, qsizetype n) noexcept
{
#ifdef MADV_POPULATE_WRITE
    if (n < kMinimum || thread_.joinable())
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
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    const std::uintptr_t hugeBegin = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t hugeEnd = end & ~(kHuge - 1);
    if (hugeEnd > hugeBegin)
        madvise(reinterpret_cast<void *>(hugeBegin), hugeEnd - hugeBegin, MADV_HUGEPAGE);
    stop_.store(false, std::memory_order_relaxed);
    try {
        thread_ = std::thread([this, begin, end] {
            // A megabyte at a time from the top, the order the rows come in,
            // so that the decoder soon writes into pages made ready.
            constexpr std::uintptr_t kPart = std::uintptr_t(1) << 20;
            for (std::uintptr_t at = begin; at < end && !stop_.load(std::memory_order_relaxed);) {
                const std::uintptr_t len = std::min(kPart, end - at);
                if (madvise(reinterpret_cast<void *>(at), len, MADV_POPULATE_WRITE) != 0)
                    return; // not supported, or no memory: the decoder's own faults will do
                at += len;
            }
        });
    } catch (...) {
        // No thread: the decoder faults the pages in itself.
    }
#else
    (void)data;
    (void)n;
#endif
}

void PagePrefault::Finish() noexcept
{
    if (!thread_.joinable())
        return;
    stop_.store(true, std::memory_order_relaxed);
    thread_.join();
}

} // namespace platform::jpeg_detail
