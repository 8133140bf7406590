/*
 * Checks ResampleBitmap against small edge cases with hand-worked bytes or an expected failure,
 * against constant pictures under many reductions, and against the literal ReferenceResample bit
 * for bit on random bitmaps. It also checks how greyscale, other formats and null input are
 * handled. Where a test chooses loops it runs both TResampleLoops values, so the two loop variants
 * must also match each other. Bitmaps go in and out through bitmapOf and bytesOf as Bytes: three
 * values per pixel, row by row, with no padding.
 */
#include "catalog/tmcolors.h"

#include "ReferenceResample.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using vitrane::ResampleBitmap;
using vitrane::TResampleLoops;

namespace {

using Bytes = std::vector<int>; // 3 per pixel, row by row

QImage bitmapOf(int w, int h, const Bytes &bytes)
{
    QImage image(w, h, QImage::Format_BGR888);
    image.fill(Qt::black); // also the padding at the end of each row
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 3 * w; ++x)
            image.scanLine(y)[x] = uchar(bytes[size_t(y * 3 * w + x)]);
    return image;
}

Bytes bytesOf(const QImage &image)
{
    Bytes out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 3 * image.width(); ++x)
            out.push_back(image.constScanLine(y)[x]);
    return out;
}

// Every pixel gets the same three bytes.
Bytes constant(int w, int h, int b, int g, int r)
{
    Bytes out;
    for (int n = 0; n < w * h; ++n)
        out.insert(out.end(), {b, g, r});
    return out;
}

QImage randomBitmap(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    QImage image(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 3 * w; ++x)
            image.scanLine(y)[x] = uchar(rng() & 0xFF);
    return image;
}

// Compares only the 3 * width bytes of each row, so the row padding, which randomBitmap leaves
// unset, never counts. Two null images compare equal: same empty size and format, and no rows.
bool sameBytes(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(3 * a.width())) != 0)
            return false;
    return true;
}

// Each test that picks loops runs both of these, so the two loop variants must give identical
// bytes.
const TResampleLoops kBothLoops[] = {TResampleLoops::Fastest, TResampleLoops::Portable};

// ---- the resampler's edge cases ---------------------------------------------

enum class Expect { Fails, Equals, Succeeds };

// An sw by sh source is resampled to tw by th. result holds the whole expected byte vector, and
// only for Equals.
struct EdgeCase {
    std::string name;
    int sw, sh;
    Bytes source;
    int tw, th;
    Expect expect;
    Bytes result; // for Equals
};

class ResampleEdgeCase : public ::testing::TestWithParam<EdgeCase> {};

// Fails needs a null image, Equals needs the exact bytes in Format_BGR888, and Succeeds needs only
// the target size and agreement with ReferenceResample. Every kind also checks that the source
// bytes are left as they were.
TEST_P(ResampleEdgeCase, GivesTheDocumentedResult)
{
    const EdgeCase &c = GetParam();
    const QImage source = bitmapOf(c.sw, c.sh, c.source);
    for (TResampleLoops loops : kBothLoops) {
        const QImage result = ResampleBitmap(source, c.tw, c.th, loops);
        switch (c.expect) {
        case Expect::Fails:
            EXPECT_TRUE(result.isNull());
            break;
        case Expect::Equals:
            ASSERT_FALSE(result.isNull());
            EXPECT_EQ(result.format(), QImage::Format_BGR888);
            EXPECT_EQ(bytesOf(result), c.result);
            break;
        case Expect::Succeeds:
            ASSERT_FALSE(result.isNull());
            EXPECT_EQ(result.size(), QSize(c.tw, c.th));
            EXPECT_TRUE(sameBytes(result, vitrane::testing::ReferenceResample(source, c.tw, c.th)));
            break;
        }
        // The source is only read.
        EXPECT_EQ(bytesOf(source), c.source);
    }
}

std::vector<EdgeCase> edgeCases()
{
    Bytes centre = constant(3, 3, 100, 100, 100);
    // Index 12 starts pixel (1, 1): row 1 begins at 3 * 3 = 9, plus 3 for column 1.
    centre[12] = centre[13] = centre[14] = 200; // pixel (1, 1)
    const Bytes tenByTen = bytesOf(randomBitmap(10, 10, 7));
    const Bytes sevenByFive = bytesOf(randomBitmap(7, 5, 3));
    // Worked: 3 -> 2 has ratio 1.5, giving (0 * 1 + 90 * 0.5) / 1.5 = 30 and (90 * 0.5 + 180 * 1)
    // / 1.5 = 150. 2 -> 4 has ratio 0.5, so each target pixel lies inside one source pixel and
    // copies it. 1 -> 5 has ratio 0.2, so a piece of area 0.04 rounds to weight 0 and the total is
    // 0.
    return {
        // 11.5 and 12.5 both go to the even 12; the third place averages to 0.
        {"TwoByTwoHalvesGoToEven", 2, 2, {10, 12, 0, 11, 13, 0, 12, 12, 0, 13, 13, 0}, 1, 1,
         Expect::Equals, {12, 12, 0}},
        // Weights 1, 0.5, 0.5 and 0.2 (not 0.25): (100*2 + 200*0.2) / 2.2.
        {"ThreeByThreeQuarterWeighsPointTwo", 3, 3, centre, 2, 2, Expect::Equals,
         constant(2, 2, 109, 109, 109)},
        // 7 -> 4 cuts areas of 0.75 (weight 0.7, not 0.8) and 0.25 (0.2): 119 / 1.7 and 34 / 1.7.
        {"ThreeQuartersWeighPointSeven", 7, 1, [] {
             Bytes b = constant(7, 1, 0, 0, 0);
             // Bytes 3 and 15 open pixels 1 and 5. Target pixels 0 and 3 cover them by 0.75, and
             // target pixels 1 and 2 cover them by 0.25. Each target pixel's weights total 1.7.
             b[3] = b[15] = 170;
             return b;
         }(), 4, 1, Expect::Equals, {70, 0, 0, 20, 0, 0, 20, 0, 0, 70, 0, 0}},
        {"RowOfThreeToTwo", 3, 1, {0, 0, 0, 90, 90, 90, 180, 180, 180}, 2, 1, Expect::Equals,
         {30, 30, 30, 150, 150, 150}},
        {"RowOfTwoToFour", 2, 1, {50, 50, 50, 150, 150, 150}, 4, 1, Expect::Equals,
         {50, 50, 50, 50, 50, 50, 150, 150, 150, 150, 150, 150}},
        {"SameSizeCopiesByteForByte", 7, 5, sevenByFive, 7, 5, Expect::Equals, sevenByFive},
        // Each place is averaged on its own and stays where it was.
        {"BytePlacesNeverSwap", 4, 2, constant(4, 2, 10, 128, 250), 3, 1, Expect::Equals,
         constant(3, 1, 10, 128, 250)},
        {"BytePlacesNeverSwapWhenMixed", 2, 1, {0, 100, 200, 200, 100, 0}, 1, 1, Expect::Equals,
         {100, 100, 100}},
        {"OneToFiveFails", 1, 1, {1, 2, 3}, 5, 5, Expect::Fails, {}},
        {"TwoToFiveFails", 2, 2, constant(2, 2, 9, 9, 9), 5, 5, Expect::Fails, {}},
        {"TenToTwentyThreeFails", 10, 10, tenByTen, 23, 23, Expect::Fails, {}},
        {"TenToTwentyFourSucceeds", 10, 10, tenByTen, 24, 24, Expect::Succeeds, {}},
        {"TenToThirtySucceeds", 10, 10, tenByTen, 30, 30, Expect::Succeeds, {}},
        {"ZeroWidthFails", 2, 2, constant(2, 2, 9, 9, 9), 0, 1, Expect::Fails, {}},
        {"ZeroHeightFails", 2, 2, constant(2, 2, 9, 9, 9), 1, 0, Expect::Fails, {}},
        {"NegativeWidthFails", 2, 2, constant(2, 2, 9, 9, 9), -3, 1, Expect::Fails, {}},
    };
}

// Each case is named by its name field, so a failure reports which case it was.
INSTANTIATE_TEST_SUITE_P(Cases, ResampleEdgeCase, ::testing::ValuesIn(edgeCases()),
                         [](const auto &info) { return info.param.name; });

// ---- invariants and agreement with the literal walk --------------------------

TEST(ResampleBitmap, ConstantPictureStaysConstantAtAnyReduction)
{
    const int sources[][2] = {{97, 61}, {500, 375}, {1600, 1200}, {333, 2500}};
    const int targets[][2] = {{1, 1}, {2, 3}, {13, 7}, {41, 29}, {96, 60}, {164, 122},
                              {168, 126}, {200, 150}, {250, 300}, {400, 300}, {333, 2000}};
    for (const auto &s : sources) {
        const QImage source = bitmapOf(s[0], s[1], constant(s[0], s[1], 7, 128, 255));
        for (const auto &t : targets) {
            // Only reductions in both axes are tried; enlargement can fail outright, as the edge
            // cases show.
            if (t[0] > s[0] || t[1] > s[1])
                continue;
            // For a constant source, the weighted average must come back as the byte itself in
            // every place, whatever the rounding of the weights.
            const QImage result = ResampleBitmap(source, t[0], t[1]);
            ASSERT_FALSE(result.isNull()) << s[0] << "x" << s[1] << " -> " << t[0] << "x" << t[1];
            EXPECT_EQ(bytesOf(result), constant(t[0], t[1], 7, 128, 255))
                << s[0] << "x" << s[1] << " -> " << t[0] << "x" << t[1];
        }
    }
}

// Sizes that exercise fractional spans, drift at the far edges, slivers,
// whole-pixel spans, enlargement up to the failing limit, tall sources.
TEST(ResampleBitmap, MatchesTheLiteralWalkBitForBit)
{
    const int cases[][4] = {
        {500, 375, 164, 122}, {160, 120, 17, 13}, {99, 77, 98, 76}, {100, 75, 41, 40},
        {37, 23, 11, 7},      {64, 48, 16, 12},   {13, 11, 29, 17}, {10, 10, 22, 21},
        {7, 3, 15, 6},        {3, 2100, 2, 700},  {255, 3, 254, 3}, {1, 9, 1, 4},
        {33, 1, 16, 1},       {400, 300, 397, 299},
    };
    unsigned seed = 1;
    for (const auto &c : cases) {
        // A fresh seed per case, so each size gets different but repeatable bytes.
        const QImage source = randomBitmap(c[0], c[1], seed++);
        const QImage expected = vitrane::testing::ReferenceResample(source, c[2], c[3]);
        for (TResampleLoops loops : kBothLoops) {
            const QImage result = ResampleBitmap(source, c[2], c[3], loops);
            // Null-ness is checked first, so a size where the walk fails passes only if
            // ResampleBitmap fails too.
            ASSERT_EQ(result.isNull(), expected.isNull())
                << c[0] << "x" << c[1] << " -> " << c[2] << "x" << c[3];
            EXPECT_TRUE(sameBytes(result, expected))
                << c[0] << "x" << c[1] << " -> " << c[2] << "x" << c[3];
        }
    }
}

TEST(ResampleBitmap, GreyscaleSourceIsResampledAsItsTwentyFourBitConversion)
{
    QImage grey(53, 41, QImage::Format_Grayscale8);
    std::mt19937 rng(11);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            grey.scanLine(y)[x] = uchar(rng() & 0xFF);
    // Qt's own conversion to 24-bit is the reference: the result must be BGR888 with the same
    // bytes as resampling that conversion.
    const QImage asBgr = grey.convertToFormat(QImage::Format_BGR888);
    for (TResampleLoops loops : kBothLoops) {
        const QImage result = ResampleBitmap(grey, 20, 17, loops);
        ASSERT_EQ(result.format(), QImage::Format_BGR888);
        EXPECT_TRUE(sameBytes(result, ResampleBitmap(asBgr, 20, 17, loops)));
    }
}

TEST(ResampleBitmap, OtherFormatsAndNullSourcesFail)
{
    // Format_RGB32 is refused despite valid pixels, and so is a null source.
    QImage rgb32(8, 8, QImage::Format_RGB32);
    rgb32.fill(Qt::red);
    EXPECT_TRUE(ResampleBitmap(rgb32, 4, 4).isNull());
    EXPECT_TRUE(ResampleBitmap(QImage(), 4, 4).isNull());
}

} // namespace
