/*
 * Shares one decode's rows between the caller and a helper, with every field guarded by one mutex.
 * The caller brackets each batch with BeforeCallerRows and AfterCallerRows. The helper calls
 * HelperStarted, then TryClaim at each step, AfterHelperRows and finally HelperEnded.
 * DeliverLocked passes newly finished rows to the sink in top-down order, and the condition
 * variable wakes a caller waiting for the helper to start or end.
 */
#include "platform/jpeg/RowSplit.h"

#include <algorithm>

namespace platform::jpeg_detail {

RowSplit::RowSplit(int height, uchar *bits, qsizetype stride, TJPEGRowSink *sink)
    : height_(height), bits_(bits), stride_(stride), sink_(sink), split_(height)
{
}

void RowSplit::DeliverLocked() noexcept
{
    // The lambda hands [delivered_, end) over in one call, and does nothing if those rows are
    // already delivered.
    const auto give = [&](int end) {
        if (end <= delivered_)
            return;
        if (sink_)
            sink_->Rows(bits_ + qsizetype(delivered_) * stride_, stride_, delivered_, end - delivered_);
        delivered_ = end;
    };
    give(std::min(callerDone_, split_));
    // The helper's rows are delivered only once every row above split_ is delivered, which keeps
    // the order.
    if (delivered_ >= split_)
        give(split_ + helperDone_);
}

RowSplit::Step RowSplit::BeforeCallerRows(int first, int wanted) noexcept
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (first >= split_) {
        // The caller's part is done: the helper's, once it ends.
        changed_.wait(lock, [&] { return helperEnded_; });
        DeliverLocked();
        if (helperCompleted_)
            return {0, false};
        // The helper failed: the caller goes on alone, as a decode of its own
        // would, making again into scratch what the sink already has.
        scratchUntil_ = delivered_;
        split_ = height_;
        helperDone_ = 0;
    }
    // For example, with split_ 1000, first 990 and wanted 16, the caller gets 10 rows.
    Step step{std::min(wanted, split_ - first), first < scratchUntil_};
    // A scratch batch stops at scratchUntil_, so it never spans both kinds of rows.
    if (step.scratch)
        step.count = std::min(step.count, scratchUntil_ - first);
    callerGranted_ = std::max(callerGranted_, first + step.count);
    return step;
}

void RowSplit::AfterCallerRows(int first, int made) noexcept
{
    const std::lock_guard<std::mutex> lock(mutex_);
    callerDone_ = std::max(callerDone_, first + made);
    DeliverLocked();
}

void RowSplit::HelperStarted() noexcept
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        helperStarted_ = true;
    }
    changed_.notify_all();
}

void RowSplit::WaitHelperStarted() noexcept
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return helperStarted_ || helperEnded_; });
}

RowSplit::Claim RowSplit::TryClaim(int row) noexcept
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stop_ || helperEnded_ || split_ != height_ || row >= height_ || callerGranted_ >= height_)
        return Claim::Never;
    // A row the caller has already reached is passed on from too.
    if (height_ - row > row - callerGranted_)
        return Claim::PassOn;
    split_ = row;
    return Claim::Taken;
}

void RowSplit::AfterHelperRows(int first, int made) noexcept
{
    const std::lock_guard<std::mutex> lock(mutex_);
    helperDone_ = std::max(helperDone_, first + made - split_);
    DeliverLocked();
}

void RowSplit::HelperEnded(bool completed) noexcept
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        helperEnded_ = true;
        // This counts as complete only when no row was claimed or the helper reached the bottom.
        helperCompleted_ = completed && (split_ == height_ || split_ + helperDone_ == height_);
    }
    changed_.notify_all();
}

void RowSplit::Stop() noexcept
{
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
}

bool RowSplit::Stopping() const noexcept
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return stop_;
}

} // namespace platform::jpeg_detail
