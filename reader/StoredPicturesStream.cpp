/*
 * Reads one stored picture in parts and deciphers each part in place inside one buffer of the
 * value's full size. Parts are claimed from an atomic counter by the worker thread and by WaitFor
 * alike, so either may read any part. Each finished part is marked under the mutex, and done_
 * advances over the run of consecutive finished parts from the start. The first failure is kept,
 * ends the worker's loop and wakes every waiter.
 */
#include "reader/StoredPicturesStream.h"

#include "platform/data/TBlobReader.h"
#include "reader/tmcrypt.h"

#include <algorithm>

namespace folistra {

namespace {

qsizetype Unit(qsizetype keyLength)
{
    // A zero-length key still gives one-byte units, so no part ever has zero size.
    return std::max<qsizetype>(1, keyLength);
}

qsizetype FirstPart(qsizetype keyLength)
{
    return Unit(keyLength) * 2048; // 14 KB with the book's key: the header and more
}

qsizetype LaterPart(qsizetype keyLength)
{
    return Unit(keyLength) * 32768; // 224 KB
}

} // namespace

int TStoredPictureStream::PartCount(qsizetype size, qsizetype keyLength)
{
    if (size <= 0)
        return 0;
    const qsizetype first = FirstPart(keyLength);
    if (size <= first)
        return 1;
    const qsizetype later = LaterPart(keyLength);
    // With a 7-byte key, first is 14336 and later is 229376. A 300000-byte value then gives 1 +
    // (285664 + 229375) / 229376 = 1 + 2 = 3 parts.
    return int(1 + (size - first + later - 1) / later);
}

TStoredPictureStream::Part TStoredPictureStream::PartOf(int index, qsizetype size, qsizetype keyLength)
{
    const qsizetype first = FirstPart(keyLength);
    const qsizetype start = index == 0 ? 0 : first + qsizetype(index - 1) * LaterPart(keyLength);
    const qsizetype end = index == 0 ? first : start + LaterPart(keyLength);
    // Clamping makes the last part end at the value's end: index 2 in the example above gives
    // [243712, 300000).
    return {std::min(start, size), std::min(end, size)};
}

TStoredPictureStream::TStoredPictureStream(platform::TADOConnection &connection, qint64 rowid,
                                           const QByteArray &key)
    : blob_(std::make_unique<platform::TBlobReader>(connection, QStringLiteral("img"),
                                                    QStringLiteral("img"), rowid)),
      key_(key), size_(qsizetype(blob_->Size())), parts_(PartCount(size_, key.size()))
{
    // Sized once here; threads write through buffer_, so plain_ must never be resized while
    // reading.
    plain_ = QByteArray(size_, Qt::Uninitialized);
    buffer_ = reinterpret_cast<std::uint8_t *>(plain_.data());
    finished_.assign(size_t(parts_), false);
    if (parts_ == 0)
        return;
    // The first part here, before the worker exists: the header comes from
    // it without waiting for a thread to be scheduled.
    nextPart_.store(1, std::memory_order_relaxed);
    // Part 0 is read on the caller's thread, so its failure is rethrown from the constructor
    // before any worker exists.
    ReadPart(0);
    RethrowFailure();
    if (parts_ > 1)
        worker_ = std::thread([this] { Run(); });
}

TStoredPictureStream::~TStoredPictureStream()
{
    // stop_ is checked only between parts, so the join waits for the part in progress.
    stop_.store(true, std::memory_order_relaxed);
    if (worker_.joinable())
        worker_.join();
}

int TStoredPictureStream::Claim() noexcept
{
    // fetch_add gives each index to exactly one claimer; indexes at or past parts_ yield -1.
    const int index = nextPart_.fetch_add(1, std::memory_order_relaxed);
    return index < parts_ ? index : -1;
}

void TStoredPictureStream::ReadPart(int index) noexcept
{
    const Part part = PartOf(index, size_, key_.size());
    try {
        blob_->Read(part.start, buffer_ + part.start, part.end - part.start);
        DecodeBytes(buffer_ + part.start, buffer_ + part.start, size_t(part.end - part.start), key_);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            finished_[size_t(index)] = true;
            // done_ moves only over the unbroken run from part 0. A part finished out of order
            // waits in finished_ until the gap before it fills.
            while (prefixParts_ < parts_ && finished_[size_t(prefixParts_)])
                ++prefixParts_;
            if (prefixParts_ > 0)
                done_.store(PartOf(prefixParts_ - 1, size_, key_.size()).end, std::memory_order_release);
        }
    } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Only the first error is kept; later ones are dropped.
        if (!error_)
            error_ = std::current_exception();
        failed_.store(true, std::memory_order_release);
    }
    // Notified on success and on failure alike, so every waiter rechecks its condition.
    arrived_.notify_all();
}

void TStoredPictureStream::Run() noexcept
{
    while (!stop_.load(std::memory_order_relaxed) && !failed_.load(std::memory_order_acquire)) {
        const int index = Claim();
        if (index < 0)
            return;
        ReadPart(index);
    }
}

qsizetype TStoredPictureStream::WaitFor(qsizetype count) noexcept
{
    const auto ready = [&] {
        const qsizetype done = done_.load(std::memory_order_acquire);
        // Ready once more than `count` bytes are done, once all are done, or on failure.
        return done > count || done >= size_ || failed_.load(std::memory_order_acquire);
    };
    while (!ready()) {
        // Rather than wait, read the next part no one has taken.
        const int index = Claim();
        if (index >= 0) {
            ReadPart(index);
            continue;
        }
        // Sleeps only when every part is already claimed, until some reader finishes one.
        std::unique_lock<std::mutex> lock(mutex_);
        arrived_.wait(lock, ready);
    }
    // Returns -1 on failure; otherwise the finished prefix, which may exceed `count`.
    if (failed_.load(std::memory_order_acquire))
        return -1;
    return done_.load(std::memory_order_acquire);
}

void TStoredPictureStream::RethrowFailure()
{
    std::exception_ptr error;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        error = error_;
    }
    if (error)
        std::rethrow_exception(error);
}

QByteArray TStoredPictureStream::Bytes()
{
    WaitFor(size_);
    // WaitFor reports failure only as -1, so this turns it into the stored exception.
    RethrowFailure();
    return plain_;
}

} // namespace folistra
