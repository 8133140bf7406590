#pragma once
// Internal to platform/jpeg: the pages of a fresh output buffer made present
// on a second thread, ahead of the decoder's rows. A fresh buffer's pages are
// faulted in one by one as they are first written; tens of megabytes of them
// cost about half a full-size decode when the decoder meets them itself.
// The thread asks the kernel to make them present (MADV_POPULATE_WRITE): it
// never reads or writes the buffer, so it cannot disturb the rows the decoder
// writes meanwhile. Without that call (older kernels) it does nothing.

#include <QtGlobal>

#include <atomic>
#include <thread>

namespace platform::jpeg_detail {

class PagePrefault {
public:
    PagePrefault() = default;
    ~PagePrefault() { Finish(); }
    PagePrefault(const PagePrefault &) = delete;
    PagePrefault &operator=(const PagePrefault &) = delete;

    // Starts on [data, data + n) from its start, when it is large enough to be
    // worth a thread. Must not throw: without a thread nothing happens.
    void Start(uchar *data, qsizetype n) noexcept;
    // Stops at the next part and waits: the buffer may then go.
    void Finish() noexcept;

    // Buffers below this are left to the decoder.
    static constexpr qsizetype kMinimum = qsizetype(8) << 20;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace platform::jpeg_detail
