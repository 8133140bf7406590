/*
 * Checks the JPEG decoder, the picture object and the encoder against pictures made by the encoder
 * and by the libjpeg fixtures. The tests cover header reading, the size at each scale, byte order,
 * greyscale and CMYK output, progressive against baseline coding, reuse of a target bitmap and
 * empty input. Each test encodes a picture, decodes it, and compares sizes, formats or sample
 * values. Sample checks allow a tolerance because JPEG coding is lossy. The tests that loop over
 * scales or compare two decodes byte for byte share kScales and sameBytes.
 */
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"
#include "platform/jpeg/TJPEGImage.h"

#include "JPEGFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace platform;
using platform::testing::LargeJPEG;
using platform::testing::TestPicture;

namespace {

// Ordered from full size down to one eighth, because the per-scale test indexes this array in step
// with its table of expected sizes.
const TJPEGScale kScales[] = {TJPEGScale::jsFullSize, TJPEGScale::jsHalf, TJPEGScale::jsQuarter,
                              TJPEGScale::jsEighth};

// Compares only width times bytes per pixel on each row, so any alignment padding QImage keeps at
// a row's end is ignored; this needs a whole-byte depth, such as the 8 and 24 bit formats these
// tests decode to.
bool sameBytes(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    const size_t rowBytes = size_t(a.width()) * size_t(a.depth() / 8);
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0)
            return false;
    return true;
}

TEST(JPEGDecoder, HeaderGivesTheSizeForEveryKind)
{
    // One pixel, sizes that are not multiples of 8, and very wide or very tall strips, so the
    // header must report the true size however the blocks fall.
    const int sizes[][2] = {{1, 1}, {37, 23}, {640, 480}, {4001, 3}, {8, 300}};
    for (const auto &s : sizes) {
        for (bool grey : {false, true}) {
            for (bool progressive : {false, true}) {
                const QByteArray jpeg =
                    EncodeJPEG(TestPicture(s[0], s[1]), {85, progressive, grey});
                const TJPEGHeader header = ReadJPEGHeader(jpeg);
                EXPECT_EQ(header.width, s[0]);
                EXPECT_EQ(header.height, s[1]);
                EXPECT_EQ(header.grayscale, grey);
            }
        }
    }
}

TEST(JPEGDecoder, EachScaleDecodesToTheSizeThePictureObjectReports)
{
    const QByteArray jpeg = EncodeJPEG(TestPicture(101, 67));
    TJPEGImage picture;
    picture.LoadFromBytes(jpeg);
    // Scaled sizes round up: 101 / 2 = 50.5 gives 51, 67 / 4 = 16.75 gives 17, and 101 / 8 = 12.6
    // gives 13.
    const int expected[][2] = {{101, 67}, {51, 34}, {26, 17}, {13, 9}};
    for (int n = 0; n < 4; ++n) {
        picture.SetScale(kScales[n]);
        EXPECT_EQ(picture.Width(), expected[n][0]);
        EXPECT_EQ(picture.Height(), expected[n][1]);
        const QImage image = picture.Bitmap();
        EXPECT_EQ(image.size(), QSize(expected[n][0], expected[n][1]));
        EXPECT_EQ(image.format(), QImage::Format_BGR888);
    }
}

// Camera-sized pictures stay well inside every limit, progressive ones too
// (a progressive 4000 x 3000 at full colour resolution keeps 69 MB of
// coefficients while it decodes).
TEST(JPEGDecoder, CameraSizedPicturesDecodeInEveryForm)
{
    struct Form {
        bool progressive, fullColour;
    };
    // Baseline with 4:2:0 colour, progressive with 4:2:0, and progressive with the first component
    // not subsampled.
    for (const Form f : {Form{false, false}, Form{true, false}, Form{true, true}}) {
        const QByteArray jpeg = LargeJPEG(4000, 3000, f.progressive, f.fullColour);
        const std::string what = std::string(f.progressive ? "progressive" : "baseline") +
                                 (f.fullColour ? " 4:4:4" : " 4:2:0");
        EXPECT_EQ(ReadJPEGHeader(jpeg).width, 4000) << what;
        const QImage full = DecodeJPEG(jpeg);
        EXPECT_EQ(full.size(), QSize(4000, 3000)) << what;
        // An eighth of 4000 x 3000 divides exactly to 500 x 375.
        EXPECT_EQ(DecodeJPEG(jpeg, TJPEGScale::jsEighth).size(), QSize(500, 375)) << what;
        // The texture came through: the blue channel follows its sine.
        const uchar *row = full.constScanLine(1500);
        // Row 1500 is band row 1500 % 64 = 28, and byte 3 * 31 is the blue sample of pixel 31, set
        // to 128 + 100 sin(1.55), about 228.
        EXPECT_NEAR(row[3 * 31], 128 + 100 * std::sin(31 * 0.05), 12) << what;
    }
}

TEST(JPEGDecoder, ColourDecodesToBlueGreenRedBytes)
{
    QImage red(32, 16, QImage::Format_RGB32);
    red.fill(QColor(250, 20, 0)); // red, a little green, no blue
    const QImage decoded = DecodeJPEG(EncodeJPEG(red, {95, false, false}));
    ASSERT_EQ(decoded.format(), QImage::Format_BGR888);
    // The pixel at (16, 8) in the middle of the flat colour; BGR888 stores three bytes per pixel,
    // blue first.
    const uchar *px = decoded.constScanLine(8) + 3 * 16;
    EXPECT_NEAR(px[0], 0, 6);   // blue
    EXPECT_NEAR(px[1], 20, 6);  // green
    EXPECT_NEAR(px[2], 250, 6); // red
}

TEST(JPEGDecoder, GreyscaleDecodesToEightBitsAtEveryScale)
{
    // The source is made grey before encoding, so the check below compares grey against grey.
    const QImage source = TestPicture(64, 40).convertToFormat(QImage::Format_Grayscale8);
    const QByteArray jpeg = EncodeJPEG(source, {95, false, true});
    for (TJPEGScale scale : kScales) {
        const QImage decoded = DecodeJPEG(jpeg, scale);
        EXPECT_EQ(decoded.format(), QImage::Format_Grayscale8);
        EXPECT_EQ(decoded.depth(), 8);
    }
    const QImage full = DecodeJPEG(jpeg);
    EXPECT_NEAR(full.constScanLine(20)[30], source.constScanLine(20)[30], 8);
}

// Progressive coding reorders the same quantised coefficients, so both codings
// of one picture must decode to the same bytes at every scale.
TEST(JPEGDecoder, ProgressiveDecodesLikeBaseline)
{
    for (bool grey : {false, true}) {
        const QImage source = TestPicture(203, 117);
        const QByteArray baseline = EncodeJPEG(source, {80, false, grey});
        const QByteArray progressive = EncodeJPEG(source, {80, true, grey});
        // If both options produced one stream, the byte comparison below would prove nothing.
        ASSERT_NE(baseline, progressive);
        for (TJPEGScale scale : kScales) {
            const QImage a = DecodeJPEG(baseline, scale);
            const QImage b = DecodeJPEG(progressive, scale);
            ASSERT_FALSE(a.isNull());
            EXPECT_TRUE(sameBytes(a, b)) << "scale 1/" << int(scale) << (grey ? " grey" : "");
        }
    }
}

// Decoding into a bitmap reuses its buffer, but never one another image shares.
TEST(JPEGDecoder, DecodingIntoABitmapNeverChangesACopyOfIt)
{
    const QByteArray first = EncodeJPEG(TestPicture(48, 32));
    QImage second = TestPicture(48, 32);
    second.invertPixels();
    const QByteArray secondJpeg = EncodeJPEG(second);

    QImage target = DecodeJPEG(first);
    // Shares target's pixel data through Qt's implicit sharing, while pristine holds a separate
    // deep copy of the same pixels.
    const QImage copy = target;
    const QImage pristine = copy.copy();
    // Decoding into target must detach it from copy first, or copy would change with it.
    DecodeJPEG(secondJpeg, TJPEGScale::jsFullSize, target);
    EXPECT_TRUE(sameBytes(copy, pristine));
    EXPECT_TRUE(sameBytes(target, DecodeJPEG(secondJpeg)));

    const uchar *buffer = target.constBits();
    // target now differs in content but not in size or format from the first decode, so its buffer
    // is kept; the result equals pristine, the first decode.
    DecodeJPEG(first, TJPEGScale::jsFullSize, target); // same size and format: reused
    EXPECT_EQ(target.constBits(), buffer);
    EXPECT_TRUE(sameBytes(target, pristine));

    // A new scale changes the size, so the half decode of 48 x 32 is 24 x 16.
    DecodeJPEG(first, TJPEGScale::jsHalf, target);
    EXPECT_EQ(target.size(), QSize(24, 16));
    DecodeJPEG(QByteArray(), TJPEGScale::jsFullSize, target);
    EXPECT_TRUE(target.isNull());
}

TEST(JPEGDecoder, CmykDecodesToTwentyFourBits)
{
    const unsigned char redInk[4] = {0, 255, 255, 0}; // magenta + yellow
    const QImage decoded = DecodeJPEG(platform::testing::CmykJPEG(16, 16, redInk));
    ASSERT_EQ(decoded.format(), QImage::Format_BGR888);
    // The centre pixel (8, 8): blue and green near 0, red near 255.
    const uchar *px = decoded.constScanLine(8) + 3 * 8;
    EXPECT_NEAR(px[0], 0, 6);
    EXPECT_NEAR(px[1], 0, 6);
    EXPECT_NEAR(px[2], 255, 6);
}

TEST(JPEGDecoder, EmptyInputIsAnEmptyPicture)
{
    EXPECT_EQ(ReadJPEGHeader({}).width, 0);
    EXPECT_EQ(ReadJPEGHeader({}).height, 0);
    EXPECT_TRUE(DecodeJPEG({}, TJPEGScale::jsHalf).isNull());
    TJPEGImage picture;
    picture.LoadFromBytes({});
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_TRUE(picture.Bitmap().isNull());
}

TEST(JPEGEncoder, NullImageIsRefused)
{
    EXPECT_THROW(EncodeJPEG(QImage()), EJPEGError);
}

} // namespace
