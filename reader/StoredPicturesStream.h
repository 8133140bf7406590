#pragma once
// A picture of the book as the decoder takes it: its stored bytes read from
// the database in parts and deciphered (DecodeStream's rule) on a worker
// thread, while the decoder already works on the parts that are done. A
// decoder that runs out of bytes reads the next unclaimed part itself rather
// than wait for the worker to be scheduled, so the two share the reading and
// nothing stalls on a busy machine. The worker touches only the database and
// this object's buffer.

#include "platform/jpeg/JPEGDecoder.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
class TADOConnection;
class TBlobReader;
} // namespace platform

namespace folistra {

class TStoredPictureStream final : public platform::TJPEGByteSource {
public:
    // Opens the `img` value of the `img` row whose rowid is `rowid`, reads its
    // first part and starts a worker on the rest. Throws
    // platform::EDatabaseError when the value cannot be read in parts (no
    // such row, or a value that is not a blob or text: NULL among them) or
    // its first part cannot be read; nothing is running then.
    TStoredPictureStream(platform::TADOConnection &connection, qint64 rowid, const QByteArray &key);
    // Stops the worker after its present part and waits for it.
    ~TStoredPictureStream();
    TStoredPictureStream(const TStoredPictureStream &) = delete;
    TStoredPictureStream &operator=(const TStoredPictureStream &) = delete;

    qsizetype Size() const override { return size_; }
    const uchar *Data() const override { return buffer_; }
    qsizetype WaitFor(qsizetype count) noexcept override;

    // Rethrows the error that stopped the reading (the database's), if one
    // did; otherwise returns.
    void RethrowFailure();
    // All the plain bytes, once read. Throws what stopped the reading.
    QByteArray Bytes();

    // Part `index` of a value of `size` bytes: [start, end). Every part but
    // the last is a multiple of the key's length, so each starts at the
    // key's first byte; the first is small, for the header to come early.
    struct Part {
        qsizetype start, end;
    };
    static Part PartOf(int index, qsizetype size, qsizetype keyLength);
    static int PartCount(qsizetype size, qsizetype keyLength);

private:
    // Reads and deciphers part `index`, then publishes what is complete from
    // the start. Records a failure instead of throwing.
    void ReadPart(int index) noexcept;
    // Claims the next part not yet claimed; -1 when all are.
    int Claim() noexcept;
    void Run() noexcept;

    std::unique_ptr<platform::TBlobReader> blob_;
    QByteArray key_;
    qsizetype size_ = 0;
    int parts_ = 0;
    QByteArray plain_;               // sized once, never moved while reading
    std::uint8_t *buffer_ = nullptr; // plain_'s bytes, taken before any thread
    std::atomic<int> nextPart_{0};
    std::atomic<qsizetype> done_{0}; // bytes complete from the start
    std::atomic<bool> failed_{false};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<bool> finished_;     // under mutex_
    int prefixParts_ = 0;            // under mutex_: parts complete from the start
    std::exception_ptr error_;       // under mutex_
    std::thread worker_;
};

} // namespace folistra
