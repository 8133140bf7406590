// The reduced copy built from rows as they come (TBlockMeans, a decode's row
// sink) against the whole-picture reduction, and both against the plain
// arithmetic: k x k block means, then two-way bilinear resampling.

#include "../jpeg/JPEGFixtures.h"

#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"
#include "platform/ui/ScaledImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

using namespace platform;

namespace {

// Fills every byte of each scan line, padding too, from a linear congruential generator seeded by
// the size, taking the state's top byte. Equal sizes give equal pictures.
QImage Noise(QSize size, QImage::Format format)
{
    QImage image(size, format);
    std::uint32_t state = 77u + std::uint32_t(size.width() * 31 + size.height());
    for (int y = 0; y < image.height(); ++y) {
        uchar *row = image.scanLine(y);
        for (qsizetype i = 0; i < image.bytesPerLine(); ++i) {
            state = state * 1664525u + 1013904223u;
            row[i] = uchar(state >> 24);
        }
    }
    return image;
}

// Bytes per pixel for the case formats; any format other than these two counts as 4.
int Bytes(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 ? 1 : format == QImage::Format_BGR888 ? 3 : 4;
}

// The arithmetic written out pixel by pixel, with no caching or vector code.
QImage Reference(const QImage &image, QSize size)
{
    const int b = Bytes(image.format());
    // BlockFactor decides the block stage; a k below 2 skips it and resamples the picture as it
    // is.
    const int k = BlockFactor(image.size(), size);
    QImage work = image;
    if (k >= 2) {
        // Integer division drops the last width % k columns and height % k rows: with k = 4, 401 x
        // 299 becomes 100 x 74.
        work = QImage(image.width() / k, image.height() / k, image.format());
        const quint32 area = quint32(k * k);
        // inverse is 2^32 / area rounded up, so multiplying and shifting by 32 divides by area.
        // For k = 4, area is 16, inverse is exactly 2^28, and the result is (sum + 8) / 16.
        const quint64 inverse = ((quint64(1) << 32) + area - 1) / area;
        for (int y = 0; y < work.height(); ++y)
            for (int x = 0; x < work.width(); ++x)
                for (int c = 0; c < b; ++c) {
                    quint32 sum = 0;
                    for (int j = 0; j < k; ++j)
                        for (int i = 0; i < k; ++i)
                            sum += image.constScanLine(y * k + j)[(x * k + i) * b + c];
                    // Adding area / 2 first rounds the mean to nearest instead of down.
                    work.scanLine(y)[x * b + c] = uchar(((sum + area / 2) * inverse) >> 32);
                }
    }
    // When the blocks already have the target size, no bilinear step follows.
    if (work.size() == size)
        return work;
    QImage out(size, image.format());
    // Maps output index i to a source position by pixel centres, clamped to 0..from-1. i0 is its
    // floor, i1 the next index (or i0 at the edge), and w1 the fraction in 256ths. From 100 to 86
    // with i = 0: x = 0.0814, so i0 = 0, i1 = 1 and w1 = 21.
    auto tap = [](int i, int from, int to, int &i0, int &i1, quint32 &w1) {
        const double x = std::clamp((i + 0.5) * from / to - 0.5, 0.0, double(from - 1));
        i0 = int(x);
        i1 = std::min(i0 + 1, from - 1);
        w1 = quint32((x - i0) * 256 + 0.5);
    };
    for (int y = 0; y < size.height(); ++y) {
        int y0, y1;
        quint32 wy;
        tap(y, work.height(), size.height(), y0, y1, wy);
        for (int x = 0; x < size.width(); ++x) {
            int x0, x1;
            quint32 wx;
            tap(x, work.width(), size.width(), x0, x1, wx);
            for (int c = 0; c < b; ++c) {
                auto at = [&](int yy, int xx) { return quint32(work.constScanLine(yy)[xx * b + c]); };
                // top and bottom are 8.8 fixed-point, at most 255 · 256. Weighting by wy gives 16
                // fractional bits; + 32768 rounds before the shift. The most is 255 · 65536, which
                // fits in 32 bits.
                const quint32 top = at(y0, x0) * (256 - wx) + at(y0, x1) * wx;
                const quint32 bottom = at(y1, x0) * (256 - wx) + at(y1, x1) * wx;
                out.scanLine(y)[x * b + c] = uchar((top * (256 - wy) + bottom * wy + 32768) >> 16);
            }
        }
    }
    return out;
}

struct ReduceCase {
    QSize source, size;
    QImage::Format format;
};

class Reduce : public ::testing::TestWithParam<ReduceCase> {};

TEST_P(Reduce, WholeAndRowByRowGiveThePlainArithmetic)
{
    const ReduceCase c = GetParam();
    const QImage source = Noise(c.source, c.format);
    const QImage expected = Reference(source, c.size);
    // The whole-picture reduction must equal the reference pixel for pixel.
    EXPECT_EQ(ReduceImage(source, c.size), expected);

    const int k = BlockFactor(source.size(), c.size);
    QImage blocks = source;
    if (k >= 2) {
        // Rows in uneven bunches, as a decoder hands them out.
        TBlockMeans means(source.size(), source.format(), k);
        // Bunch sizes cycle 1, 2, …, 7, 1, …; y advances before n changes. The min keeps the last
        // bunch inside the picture.
        for (int y = 0, n = 1; y < source.height(); y += n, n = n % 7 + 1) {
            n = std::min(n, source.height() - y);
            means.AddRows(source.constScanLine(y), source.bytesPerLine(), y, n);
        }
        // Take hands over the block means, and ReduceFromBlocks must finish them into the same
        // result.
        blocks = means.Take();
        EXPECT_EQ(ReduceFromBlocks(blocks, c.size), expected);
    }
    // When BilinearStep reports no step for these sizes, the blocks are the result and nothing
    // more is checked.
    if (!BilinearStep(blocks.size(), c.size))
        return;
    // The bilinear step a band at a time, as the means' rows complete; an
    // unfinished copy is none.
    TBilinearRows rows(blocks.size(), c.size, blocks.format());
    // Advance gets a growing count of finished rows, in steps of 1 to 5, stopping one row short of
    // the whole.
    for (int done = 0, n = 1; done < blocks.height() - 1; n = n % 5 + 1) {
        done = std::min(done + n, blocks.height() - 1);
        rows.Advance(blocks, done);
    }
    // Take on a copy leaves the original's state alone. With the last row missing, the copy yields
    // a null image.
    EXPECT_TRUE(TBilinearRows(rows).Take().isNull());
    // Only after every row has arrived does Take give the expected picture.
    rows.Advance(blocks, blocks.height());
    EXPECT_EQ(rows.Take(), expected);
}

// Three formats. The cases cover sizes needing both stages, each stage alone, and a source that
// does not divide evenly.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Reduce,
    ::testing::Values(
        // the viewer's case: blocks of 4, then bilinear by 1.16
        ReduceCase{{400, 300}, {86, 64}, QImage::Format_BGR888},
        ReduceCase{{401, 299}, {133, 70}, QImage::Format_BGR888}, // rows and columns left out
        ReduceCase{{90, 60}, {45, 30}, QImage::Format_Grayscale8}, // blocks alone
        ReduceCase{{300, 200}, {21, 17}, QImage::Format_RGB32},
        ReduceCase{{150, 100}, {97, 81}, QImage::Format_BGR888},   // bilinear alone
        ReduceCase{{70, 50}, {33, 20}, QImage::Format_Grayscale8}));

// Take yields null whenever the rows are incomplete, out of order, or in a format without block
// reduction.
TEST(BlockMeans, RowsMissingOrOutOfOrderGiveNoMeans)
{
    const QImage source = Noise({40, 30}, QImage::Format_BGR888);
    {
        TBlockMeans means(source.size(), source.format(), 2);
        // 29 of the 30 rows: the last one never arrives.
        means.AddRows(source.constScanLine(0), source.bytesPerLine(), 0, 29);
        EXPECT_TRUE(means.Take().isNull());
    }
    {
        TBlockMeans means(source.size(), source.format(), 2);
        means.AddRows(source.constScanLine(0), source.bytesPerLine(), 0, 10);
        // Rows 10 and 11 are skipped; the next bunch starts at 12.
        means.AddRows(source.constScanLine(12), source.bytesPerLine(), 12, 18);
        EXPECT_TRUE(means.Take().isNull());
    }
    {
        // A format not reduced by blocks.
        TBlockMeans means(source.size(), QImage::Format_RGBA64, 2);
        // Every row arrives, but a format of RGBA64 is declared.
        means.AddRows(source.constScanLine(0), source.bytesPerLine(), 0, 30);
        EXPECT_TRUE(means.Take().isNull());
    }
}

// Gathers what a decode hands out.
struct Recorder final : TJPEGRowSink {
    // The test must size this image before decoding. Each row copies bytesPerLine of it, and rows
    // past its height are dropped.
    QImage rows;
    int next = 0;
    bool inOrder = true;
    void Rows(const uchar *first, qsizetype stride, int y, int count) noexcept override
    {
        // Stays true only while each call starts where the last ended and brings at least one row.
        inOrder = inOrder && y == next && count > 0;
        for (int i = 0; i < count && y + i < rows.height(); ++i)
            std::copy_n(first + i * stride, rows.bytesPerLine(), rows.scanLine(y + i));
        // Ends as the number of rows handed out.
        next = y + count;
    }
};

TEST(DecodeRows, EveryRowOnceInOrderAsTheBitmapEnds)
{
    for (const bool grey : {false, true}) {
        // The same picture, encoded once in colour and once in grey.
        const QByteArray jpeg =
            EncodeJPEG(platform::testing::TestPicture(123, 77), {85, false, grey});
        Recorder sink;
        sink.rows = QImage(123, 77, grey ? QImage::Format_Grayscale8 : QImage::Format_BGR888);
        QImage decoded;
        DecodeJPEG(jpeg, TJPEGScale::jsFullSize, decoded, &sink);
        EXPECT_TRUE(sink.inOrder);
        EXPECT_EQ(sink.next, 77);
        // The rows as handed out must add up to the finished bitmap.
        EXPECT_EQ(sink.rows, decoded) << grey;
    }
}

TEST(DecodeRows, CmykPictureHandsOutNoRows)
{
    const unsigned char ink[4] = {0, 255, 255, 0};
    Recorder sink;
    QImage decoded;
    DecodeJPEG(platform::testing::CmykJPEG(16, 16, ink), TJPEGScale::jsFullSize, decoded, &sink);
    // The CMYK picture still decodes at full size, yet the sink is never called.
    EXPECT_EQ(sink.next, 0);
    EXPECT_EQ(decoded.size(), QSize(16, 16));
}

} // namespace
