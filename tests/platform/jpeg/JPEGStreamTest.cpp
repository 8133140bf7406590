// Decoding bytes as they arrive from another thread: the same header, pixels
// and errors as the whole bytes give; a source that fails ends the decode
// with the source's message. Large fresh bitmaps have their pages made
// present by a second thread while the rows are written.

#include "platform/jpeg/EJPEGError.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"

#include "JPEGFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

using namespace platform;
using platform::testing::JPEGErrorOf;
using platform::testing::LargeJPEG;
using platform::testing::TestPicture;

namespace {

// Hands over `bytes` in pieces of `piece` from a thread of its own; fails
// instead once `failAt` bytes have arrived, when given.
class ArrivingBytes final : public TJPEGByteSource {
public:
    ArrivingBytes(QByteArray bytes, qsizetype piece, qsizetype failAt = -1)
        : bytes_(std::move(bytes)), failAt_(failAt)
    {
        feeder_ = std::thread([this, piece] {
            for (qsizetype at = 0; at < bytes_.size();) {
                const qsizetype next = std::min(bytes_.size(), at + piece);
                const std::lock_guard<std::mutex> lock(mutex_);
                if (failAt_ >= 0 && next > failAt_) {
                    failed_ = true;
                    arrived_.notify_all();
                    return;
                }
                have_ = at = next;
                arrived_.notify_all();
            }
        });
    }
    ~ArrivingBytes() { feeder_.join(); }

    qsizetype Size() const override { return bytes_.size(); }
    const uchar *Data() const override { return reinterpret_cast<const uchar *>(bytes_.constData()); }
    qsizetype WaitFor(qsizetype count) noexcept override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        arrived_.wait(lock, [&] { return failed_ || have_ > count || have_ == bytes_.size(); });
        return failed_ ? -1 : have_;
    }

private:
    const QByteArray bytes_;
    const qsizetype failAt_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    qsizetype have_ = 0;
    bool failed_ = false;
    std::thread feeder_;
};

TEST(JPEGStream, DecodesAsTheWholeBytesAtEveryScale)
{
    struct Case {
        QByteArray jpeg;
        qsizetype piece;
    };
    const Case cases[] = {
        {EncodeJPEG(TestPicture(333, 251), {85, false, false}), 1},
        {EncodeJPEG(TestPicture(640, 480), {85, true, false}), 97},
        {EncodeJPEG(TestPicture(200, 150), {85, true, true}), 4096},
    };
    for (const Case &c : cases) {
        for (TJPEGScale scale : {TJPEGScale::jsFullSize, TJPEGScale::jsEighth}) {
            ArrivingBytes header(c.jpeg, c.piece);
            EXPECT_EQ(ReadJPEGHeader(header).width, ReadJPEGHeader(c.jpeg).width);
            ArrivingBytes source(c.jpeg, c.piece);
            QImage image;
            DecodeJPEG(source, scale, image, nullptr);
            EXPECT_EQ(image, DecodeJPEG(c.jpeg, scale)) << c.piece;
        }
    }
}

TEST(JPEGStream, FailuresAreTheWholeBytesOnesOrTheSources)
{
    const QByteArray jpeg = EncodeJPEG(TestPicture(320, 240), {85, true, false});
    QImage image;
    // Cut short: the decoder's own message, as for the cut bytes.
    {
        ArrivingBytes cut(jpeg.left(jpeg.size() / 2), 500);
        const std::string whole = JPEGErrorOf([&] { DecodeJPEG(jpeg.left(jpeg.size() / 2)); });
        ASSERT_FALSE(whole.empty());
        EXPECT_EQ(JPEGErrorOf([&] { DecodeJPEG(cut, TJPEGScale::jsFullSize, image, nullptr); }), whole);
    }
    // Not a JPEG at all.
    {
        ArrivingBytes text(QByteArray("hello, world, this is no picture"), 3);
        EXPECT_NE(JPEGErrorOf([&] { ReadJPEGHeader(text); }).find("Not a JPEG file"), std::string::npos);
    }
    // The source fails part way, in the header or in the data.
    for (qsizetype failAt : {qsizetype(10), jpeg.size() / 2}) {
        ArrivingBytes failing(jpeg, 256, failAt);
        EXPECT_EQ(JPEGErrorOf([&] { DecodeJPEG(failing, TJPEGScale::jsFullSize, image, nullptr); }),
                  JPEGSourceFailedMessage)
            << failAt;
    }
    // Empty: 0 x 0 and a null picture, as for empty bytes.
    ArrivingBytes empty(QByteArray(), 1);
    EXPECT_EQ(ReadJPEGHeader(empty).width, 0);
    image = QImage(4, 4, QImage::Format_BGR888);
    DecodeJPEG(empty, TJPEGScale::jsFullSize, image, nullptr);
    EXPECT_TRUE(image.isNull());
}

// A fresh bitmap large enough for its pages to be made present on a second
// thread, while the rows arrive from a third: the pixels are the same.
TEST(JPEGStream, LargeFreshBitmapsDecodeWhole)
{
    const QByteArray jpeg = LargeJPEG(2400, 1600, false, false);
    ASSERT_GE(qsizetype(2400) * 1600 * 3, qsizetype(8) << 20);
    ArrivingBytes source(jpeg, 65536);
    QImage image;
    DecodeJPEG(source, TJPEGScale::jsFullSize, image, nullptr);
    QImage reused = DecodeJPEG(jpeg);
    EXPECT_EQ(image, reused);
}

} // namespace
