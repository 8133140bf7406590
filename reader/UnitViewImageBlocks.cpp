#include "reader/UnitViewImageBlocks.h"

#include <algorithm>

namespace folistra {

TFitBlocksSink::TFitBlocksSink(QSize picture, QImage::Format format, int k, QSize fitted)
    : means_(picture, format, k), k_(k)
{
    if (k < 2)
        return; // no reduction: nothing worth a thread
    const QSize blocks(picture.width() / k, picture.height() / k);
    if (fitted.isValid() && platform::BilinearStep(blocks, fitted))
        fit_.emplace(blocks, fitted, format);
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (...) {
        // No thread: the rows are taken as they come.
    }
}

TFitBlocksSink::~TFitBlocksSink()
{
    Stop();
}

void TFitBlocksSink::Rows(const uchar *first, qsizetype stride, int y, int count) noexcept
{
    if (!worker_.joinable()) {
        means_.AddRows(first, stride, y, count);
        AdvanceFitted();
        return;
    }
    const int ready = ready_.load(std::memory_order_relaxed) & ~kClosed;
    if (base_ == nullptr && y == 0) {
        base_ = first;
        stride_ = stride;
    } else if (base_ == nullptr || stride != stride_ || first != base_ + qsizetype(y) * stride ||
               y != ready) {
        broken_ = true; // not the one buffer, or not in order: no means
    }
    if (broken_ || count <= 0 || y + count >= kClosed)
        return;
    ready_.store(y + count, std::memory_order_release);
    // A wake costs a system call, and the thread keeps up easily: it is woken
    // once per kWakeRows rows (what is left at the end, Stop() hands over).
    if ((y + count) / kWakeRows != y / kWakeRows)
        ready_.notify_one();
}

void TFitBlocksSink::Run() noexcept
{
    // A few rows at a time, so that a decoder that has finished takes over the
    // rest at once instead of waiting for this thread to catch up.
    constexpr int kBatch = 32;
    int done = 0;
    for (;;) {
        const int state = ready_.load(std::memory_order_acquire);
        if (state & kClosed)
            break;
        if (state > done) {
            const int n = std::min(kBatch, state - done);
            means_.AddRows(base_ + qsizetype(done) * stride_, stride_, done, n);
            AdvanceFitted();
            done += n;
            continue;
        }
        ready_.wait(state, std::memory_order_acquire);
    }
    done_ = done;
}

void TFitBlocksSink::Stop() noexcept
{
    if (!worker_.joinable())
        return;
    const int ready = ready_.fetch_or(kClosed, std::memory_order_acq_rel) & ~kClosed;
    ready_.notify_one();
    worker_.join();
    // The rows the thread had not reached, here.
    if (!broken_ && ready > done_) {
        means_.AddRows(base_ + qsizetype(done_) * stride_, stride_, done_, ready - done_);
        AdvanceFitted();
    }
}

void TFitBlocksSink::AdvanceFitted() noexcept
{
    if (fit_)
        fit_->Advance(means_.Means(), means_.MeansRowsDone());
}

QImage TFitBlocksSink::Take()
{
    Stop();
    if (broken_)
        return QImage();
    if (fit_)
        fitted_ = fit_->Take();
    return means_.Take();
}

} // namespace folistra
