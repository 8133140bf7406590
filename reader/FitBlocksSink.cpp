/*
 * Feeds image rows to means_, either on the caller's thread or through a worker thread that takes
 * rows as the producer publishes them. Rows records the buffer's base and stride on its first
 * call, then publishes in ready_ the end of the rows written so far. Run reads each new span from
 * that same buffer. The flag bit kClosed, set by Stop, makes Run finish the published rows and
 * exit; Take stops the worker before reading the result.
 */
#include "reader/FitBlocksSink.h"

namespace folistra {

TFitBlocksSink::TFitBlocksSink(QSize picture, QImage::Format format, int k)
    : means_(picture, format, k), k_(k)
{
    // Below 2, or when the thread cannot start, worker_ stays unjoinable and Rows adds rows
    // directly.
    if (k < 2)
        return;
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (...) {
        // No thread: the rows are taken as they come.
    }
}

TFitBlocksSink::~TFitBlocksSink() { Stop(); }

void TFitBlocksSink::Rows(const uchar *first, qsizetype stride, int y, int count) noexcept
{
    if (!worker_.joinable()) {
        means_.AddRows(first, stride, y, count);
        return;
    }
    const int ready = ready_.load(std::memory_order_relaxed) & ~kClosed;
    if (base_ == nullptr) {
        // base_ is row 0's address, so row y of this buffer is base_ + y * stride.
        base_ = first - qsizetype(y) * stride;
        stride_ = stride;
        firstRow_ = y;
    } else if (stride != stride_ || first != base_ + qsizetype(y) * stride || y != ready) {
        broken_ = true; // not the one buffer, or not in order: no means
    }
    if (broken_ || count <= 0 || y + count >= kClosed)
        return;
    // The release store publishes base_, stride_ and firstRow_ along with the count; Run's acquire
    // load sees them.
    ready_.store(y + count, std::memory_order_release);
    ready_.notify_one();
}

void TFitBlocksSink::Run() noexcept
{
    int done = -1;
    for (;;) {
        const int state = ready_.load(std::memory_order_acquire);
        const int ready = state & ~kClosed;
        if (ready > 0 && done < 0)
            done = firstRow_;
        if (done >= 0 && ready > done) {
            means_.AddRows(base_ + qsizetype(done) * stride_, stride_, done, ready - done);
            done = ready;
            continue;
        }
        if (state & kClosed)
            return;
        ready_.wait(state, std::memory_order_acquire);
    }
}

void TFitBlocksSink::Stop() noexcept
{
    if (!worker_.joinable())
        return;
    ready_.fetch_or(kClosed, std::memory_order_release);
    ready_.notify_one();
    worker_.join();
}

QImage TFitBlocksSink::Take()
{
    Stop();
    if (broken_)
        return QImage();
    return means_.Take();
}

} // namespace folistra
