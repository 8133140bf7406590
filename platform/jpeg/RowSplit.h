#pragma once
// Internal to platform/jpeg: the rows of one large decode shared between the
// calling thread and a helper thread, each with a decoder of its own over the
// same bytes. The caller makes rows from the top. The helper's decoder passes
// over the top rows without making them (it still reads their entropy-coded
// data, which the rows below depend on) until it claims a row: from there on
// the rows are its own. It claims the first row (a step of its decoder) for
// which the rows below are no more than the rows the caller still has to
// make above it, so that both end at about the same time whatever the
// picture's mix of reading and making costs. A helper that starts late passes
// over the rows the caller has made too, and catches up (passing over is the
// faster); one that does not before the caller ends claims nothing.
//
// The sink is given every row once and in order: the caller's rows as they
// are made, then the helper's. A helper that fails leaves the rest to the
// caller, which goes on as a decode on one thread would (its rows that the
// sink already has are made again into a scratch row), so the pixels and any
// error are always those of a decode on one thread.
//
// Nothing here calls libjpeg: the decoders live in JPEGDecoder.cpp.

#include "platform/jpeg/JPEGDecoder.h"

#include <condition_variable>
#include <mutex>

namespace platform::jpeg_detail {

class RowSplit {
public:
    // `height` rows of `stride` bytes from `bits`, handed to `sink` (may be null).
    RowSplit(int height, uchar *bits, qsizetype stride, TJPEGRowSink *sink);
    RowSplit(const RowSplit &) = delete;
    RowSplit &operator=(const RowSplit &) = delete;

    // The calling thread, before making rows from `first` (up to `wanted` of
    // them): how many it may make now, and whether into a scratch row (rows
    // the sink already has). 0 rows: the helper made all the rest. Waits for
    // the helper when the caller has reached the helper's rows.
    struct Step {
        int count;
        bool scratch;
    };
    Step BeforeCallerRows(int first, int wanted) noexcept;
    // After it made them.
    void AfterCallerRows(int first, int made) noexcept;

    // The helper's decoder is set up (or failed to be): the caller may wait
    // for that before it starts work that would slow the setting up.
    void HelperStarted() noexcept;
    void WaitHelperStarted() noexcept;

    // The helper, at a row where its decoder could start making rows.
    enum class Claim { PassOn, Taken, Never };
    Claim TryClaim(int row) noexcept;
    void AfterHelperRows(int first, int made) noexcept;
    // Last call of the helper: whether it made every row from its claim (or
    // claimed none) without failing.
    void HelperEnded(bool completed) noexcept;

    // The caller failed: the helper stops at its next step.
    void Stop() noexcept;
    bool Stopping() const noexcept;

private:
    void DeliverLocked() noexcept;

    const int height_;
    uchar *const bits_;
    const qsizetype stride_;
    TJPEGRowSink *const sink_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int split_;             // the helper's first row; height_ while it has none
    int callerGranted_ = 0; // rows the caller may have written, from the top
    int callerDone_ = 0;    // rows the caller has made, from the top
    int helperDone_ = 0;    // rows the helper has made, from split_
    int delivered_ = 0;     // rows the sink has, from the top
    int scratchUntil_ = 0;  // after a failed helper: rows the caller makes again
    bool helperStarted_ = false;
    bool helperEnded_ = false;
    bool helperCompleted_ = false;
    bool stop_ = false;
};

} // namespace platform::jpeg_detail
