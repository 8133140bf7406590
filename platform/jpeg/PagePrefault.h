#pragma once
// Internal to platform/jpeg: the pages of a fresh output buffer made present
// by other threads, ahead of the decoder's rows. A fresh buffer's pages are
// faulted in one by one as they are first written; tens of megabytes of them
// cost about half a full-size decode when the decoder meets them itself, and
// memory the machine has never handed out (in a virtual machine: memory its
// host has not backed yet) costs more again, at a rate that grows with the
// threads asking for it, up to a few. So a few threads take parts of 2 MB in
// turn from the top, the order the rows come in.
// The threads ask the kernel to make the pages present (MADV_POPULATE_WRITE):
// they never read or write the buffer, so they cannot disturb the rows the
// decoder writes meanwhile. Without that call (older kernels) nothing happens.

#include <QtGlobal>

#include <atomic>
#include <cstdint>
#include <thread>

namespace platform::jpeg_detail {

class PagePrefault {
public:
    PagePrefault() = default;
    ~PagePrefault() { Finish(); }
    PagePrefault(const PagePrefault &) = delete;
    PagePrefault &operator=(const PagePrefault &) = delete;

    // Starts on [data, data + n) from its start, when it is large enough to be
    // worth threads. Must not throw: without threads nothing happens.
    void Start(uchar *data, qsizetype n) noexcept;
    // Stops at the next part and waits: the buffer may then go.
    void Finish() noexcept;

    // Buffers below this are left to the decoder.
    static constexpr qsizetype kMinimum = qsizetype(8) << 20;
    // Threads at most (fewer on a machine with fewer cores).
    static constexpr int kThreads = 4;

private:
    void Run() noexcept;

    std::uintptr_t end_ = 0;
    std::atomic<std::uintptr_t> next_{0}; // the next part not taken
    std::atomic<bool> go_{false};
    std::atomic<bool> stop_{false};
    std::thread threads_[kThreads];
};

} // namespace platform::jpeg_detail
