// A large picture decoded by two threads: the rows each thread makes, the
// order the sink gets them in, and what happens when the helper fails, first
// step by step on the split itself, then through the decoder against plain
// libjpeg on one thread.

#include "platform/jpeg/EJPEGError.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/RowSplit.h"

#include "JPEGFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using platform::jpeg_detail::RowSplit;
using platform::testing::JPEGErrorOf;
using platform::testing::ReferenceDecode;
using platform::testing::SampledJPEG;
using platform::testing::ScanSegments;

namespace {

using Range = std::pair<int, int>; // first row, count

struct RecordingSink final : TJPEGRowSink {
    std::vector<Range> given;
    void Rows(const uchar *, qsizetype, int y, int count) noexcept override
    {
        given.emplace_back(y, count);
    }
};

using Step = std::pair<int, bool>; // rows, into scratch

Step stepOf(RowSplit::Step s)
{
    return {s.count, s.scratch};
}

TEST(RowSplit, TheHelperClaimsWhereBothEndTogetherAndTheSinkGetsRowsInOrder)
{
    std::vector<uchar> bits(100);
    RecordingSink sink;
    RowSplit split(100, bits.data(), 1, &sink);
    split.HelperStarted();
    split.WaitHelperStarted();
    EXPECT_EQ(stepOf(split.BeforeCallerRows(0, 8)), Step(8, false));
    split.AfterCallerRows(0, 8);
    // 60 rows below row 40, 32 left above it for the caller: pass on.
    EXPECT_EQ(split.TryClaim(40), RowSplit::Claim::PassOn);
    EXPECT_EQ(split.TryClaim(60), RowSplit::Claim::Taken);
    split.AfterHelperRows(60, 20); // waits for the caller's rows
    EXPECT_EQ(sink.given, (std::vector<Range>{{0, 8}}));
    EXPECT_EQ(stepOf(split.BeforeCallerRows(8, 100)), Step(52, false));
    split.AfterCallerRows(8, 52);
    split.AfterHelperRows(80, 20);
    split.HelperEnded(true);
    EXPECT_EQ(stepOf(split.BeforeCallerRows(60, 8)), Step(0, false));
    EXPECT_EQ(sink.given, (std::vector<Range>{{0, 8}, {8, 52}, {60, 20}, {80, 20}}));
}

TEST(RowSplit, AFailedHelperLeavesTheRestToTheCallerWithoutGivingARowTwice)
{
    std::vector<uchar> bits(100);
    RecordingSink sink;
    RowSplit split(100, bits.data(), 1, &sink);
    split.BeforeCallerRows(0, 8);
    split.AfterCallerRows(0, 8);
    ASSERT_EQ(split.TryClaim(60), RowSplit::Claim::Taken);
    split.AfterHelperRows(60, 10);
    split.HelperEnded(false);
    split.WaitHelperStarted(); // an ended helper is waited for no longer
    EXPECT_EQ(stepOf(split.BeforeCallerRows(8, 100)), Step(52, false));
    split.AfterCallerRows(8, 52);
    // The helper's rows the sink has are made again into scratch, then on.
    EXPECT_EQ(stepOf(split.BeforeCallerRows(60, 8)), Step(8, true));
    split.AfterCallerRows(60, 8);
    EXPECT_EQ(stepOf(split.BeforeCallerRows(68, 8)), Step(2, true));
    split.AfterCallerRows(68, 2);
    EXPECT_EQ(stepOf(split.BeforeCallerRows(70, 40)), Step(30, false));
    split.AfterCallerRows(70, 30);
    EXPECT_EQ(sink.given, (std::vector<Range>{{0, 8}, {8, 52}, {60, 10}, {70, 30}}));
}

TEST(RowSplit, NoClaimOnRowsTheCallerHasOrAfterAStop)
{
    std::vector<uchar> bits(100);
    RowSplit behind(100, bits.data(), 1, nullptr);
    behind.BeforeCallerRows(0, 50);
    // A late helper passes on over the caller's rows and catches up.
    EXPECT_EQ(behind.TryClaim(48), RowSplit::Claim::PassOn);
    EXPECT_EQ(behind.TryClaim(50), RowSplit::Claim::PassOn);
    EXPECT_EQ(behind.TryClaim(75), RowSplit::Claim::Taken);
    RowSplit ended(100, bits.data(), 1, nullptr);
    ended.BeforeCallerRows(0, 100);
    EXPECT_EQ(ended.TryClaim(90), RowSplit::Claim::Never);
    RowSplit stopped(100, bits.data(), 1, nullptr);
    stopped.Stop();
    EXPECT_TRUE(stopped.Stopping());
    EXPECT_EQ(stopped.TryClaim(90), RowSplit::Claim::Never);
}

// Copies every row it is given, checking they come in order, each once.
class CopyingSink final : public TJPEGRowSink {
public:
    CopyingSink(QSize size, QImage::Format format) : copy(size, format) { copy.fill(0); }
    void Rows(const uchar *first, qsizetype stride, int y, int count) noexcept override
    {
        inOrder = inOrder && y == next && y + count <= copy.height();
        for (int k = 0; inOrder && k < count; ++k)
            std::memcpy(copy.scanLine(y + k), first + k * stride, size_t(copy.bytesPerLine()));
        next = y + count;
    }
    QImage copy;
    int next = 0;
    bool inOrder = true;
};

// Bytes that are all there, read through the stream interface.
struct AllThere final : TJPEGByteSource {
    QByteArray bytes;
    qsizetype Size() const override { return bytes.size(); }
    const uchar *Data() const override { return reinterpret_cast<const uchar *>(bytes.constData()); }
    qsizetype WaitFor(qsizetype) noexcept override { return bytes.size(); }
};

// Bitmaps of 8 MB and more in every sampling, heights off the decoder's steps.
TEST(JPEGSplitDecode, PixelsAndSinkRowsAreThoseOfOneThread)
{
    struct Case {
        int width, height, components, h, v;
    };
    const Case cases[] = {
        {2048, 1409, 3, 2, 2}, {2000, 1500, 3, 1, 1}, {2050, 1501, 3, 2, 1},
        {2000, 1503, 3, 1, 2}, {2900, 2901, 1, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " " << c.h << "x" << c.v);
        const QByteArray jpeg = SampledJPEG(c.width, c.height, c.components, c.h, c.v);
        const QImage reference = ReferenceDecode(jpeg);
        ASSERT_GE(reference.sizeInBytes(), qsizetype(8) << 20);
        for (bool streamed : {false, true}) {
            CopyingSink sink(reference.size(), reference.format());
            QImage image;
            if (streamed) {
                AllThere source;
                source.bytes = jpeg;
                DecodeJPEG(source, TJPEGScale::jsFullSize, image, &sink);
            } else {
                DecodeJPEG(jpeg, TJPEGScale::jsFullSize, image, &sink);
            }
            EXPECT_TRUE(image == reference) << streamed;
            EXPECT_TRUE(sink.inOrder);
            EXPECT_EQ(sink.next, c.height);
            EXPECT_TRUE(sink.copy == reference) << streamed;
        }
    }
}

// Damage anywhere in the data: the picture libjpeg shows on one thread, or
// the error a decode on one thread gives (at 1/8 the bitmap is small).
TEST(JPEGSplitDecode, DamageGivesWhatOneThreadGives)
{
    const QByteArray jpeg = SampledJPEG(2048, 1536, 3, 2, 2);
    const auto [start, end] = ScanSegments(jpeg).at(0);
    for (double at : {0.3, 0.6, 0.9, 0.99}) {
        SCOPED_TRACE(at);
        const qsizetype place = start + qsizetype((end - start) * at);
        QByteArray flipped = jpeg;
        flipped[place] = char(uchar(flipped[place]) ^ 0x10);
        for (const QByteArray &damaged : {flipped, jpeg.left(place)}) {
            const std::string alone =
                JPEGErrorOf([&] { DecodeJPEG(damaged, TJPEGScale::jsEighth); });
            QImage image;
            const std::string shared = JPEGErrorOf(
                [&] { DecodeJPEG(damaged, TJPEGScale::jsFullSize, image, nullptr); });
            EXPECT_EQ(shared, alone);
            if (shared.empty()) {
                EXPECT_TRUE(image == ReferenceDecode(damaged));
            }
        }
    }
}

} // namespace
