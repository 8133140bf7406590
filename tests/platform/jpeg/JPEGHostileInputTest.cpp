// Bytes that are not a complete, acceptable picture: every one must end in an
// EJPEGError carrying a message, never in a crash, an exit or a huge allocation.

#include "platform/jpeg/EJPEGError.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"
#include "platform/jpeg/TJPEGImage.h"

#include "JPEGFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace platform;
using platform::testing::LargeJPEG;
using platform::testing::PaddedTo;
using platform::testing::RestartJPEG;
using platform::testing::ScanSegments;
using platform::testing::ScriptedJPEG;
using platform::testing::TestPicture;
using platform::testing::TestScan;
using platform::testing::WithDeclaredSize;

namespace {

// Decoding must raise EJPEGError whose message contains `part`.
void expectRefused(const QByteArray &bytes, const std::string &part, const std::string &what)
{
    try {
        DecodeJPEG(bytes);
        ADD_FAILURE() << what << ": decoded without an error";
    } catch (const EJPEGError &e) {
        EXPECT_NE(std::string(e.what()), "") << what;
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
            << what << ": \"" << e.what() << "\"";
    }
}

TEST(JPEGHostileInput, GarbageRaisesTheDecodersMessage)
{
    std::mt19937 rng(5);
    QByteArray noise(4096, '\0');
    for (char &c : noise)
        c = char(rng());
    noise[0] = 'x';
    expectRefused("hello, world", "Not a JPEG file", "text");
    expectRefused(noise, "Not a JPEG file", "noise");
    expectRefused(QByteArray("\x89PNG\r\n\x1a\n", 8), "Not a JPEG file", "PNG signature");
    QByteArray startOnly("\xFF\xD8", 2);
    expectRefused(startOnly, "", "start marker only");
    expectRefused(startOnly + noise, "", "start marker and noise");
    EXPECT_THROW(ReadJPEGHeader("hello, world"), EJPEGError);
    TJPEGImage picture;
    EXPECT_THROW(picture.LoadFromBytes(noise), EJPEGError);
    EXPECT_TRUE(picture.Empty());
}

TEST(JPEGHostileInput, TruncatedPictureRaisesAtEveryCut)
{
    for (bool progressive : {false, true}) {
        const QByteArray jpeg = EncodeJPEG(TestPicture(120, 90), {85, progressive, false});
        for (qsizetype cut : {qsizetype(1), qsizetype(3), qsizetype(20), qsizetype(200),
                              jpeg.size() / 2, jpeg.size() - 40}) {
            expectRefused(jpeg.left(cut), "",
                          "cut at " + std::to_string(cut) + (progressive ? " progressive" : ""));
        }
    }
}

TEST(JPEGHostileInput, HugeDeclaredSizeIsRefusedFromTheHeader)
{
    const QByteArray small = EncodeJPEG(TestPicture(64, 64));
    ASSERT_LT(small.size(), 8000);
    const QByteArray huge = WithDeclaredSize(small, 30000, 30000);
    EXPECT_THROW(ReadJPEGHeader(huge), EJPEGError);
    for (TJPEGScale scale : {TJPEGScale::jsFullSize, TJPEGScale::jsEighth}) {
        try {
            DecodeJPEG(huge, scale);
            ADD_FAILURE() << "30000 x 30000 decoded";
        } catch (const EJPEGError &e) {
            EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
        }
    }
    // The limit is 100 megapixels: 10000 x 10000 passes the header, one row
    // more does not (with bytes enough to pass the pixels-per-byte bound).
    const QByteArray padded = PaddedTo(small, 100'000);
    EXPECT_EQ(ReadJPEGHeader(WithDeclaredSize(padded, 10000, 10000)).width, 10000);
    try {
        ReadJPEGHeader(WithDeclaredSize(padded, 10000, 10001));
        ADD_FAILURE() << "10000 x 10001 passed the header";
    } catch (const EJPEGError &e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

// `jpeg` with scan number `which` repeated `times` times in place.
QByteArray WithScanRepeated(const QByteArray &jpeg, int which, int times)
{
    const auto scans = ScanSegments(jpeg);
    if (which >= scans.size())
        return {};
    const auto [start, end] = scans[which];
    QByteArray out = jpeg.left(end);
    for (int n = 0; n < times; ++n)
        out += jpeg.mid(start, end - start);
    return out + jpeg.mid(end);
}

// Whole-coefficient scans (Al = 0) of a greyscale picture: DC, then AC 1-63.
const std::vector<TestScan> kWholeCoefficientScans = {{{0}, 0, 0, 0, 0}, {{0}, 1, 63, 0, 0}};
// Non-interleaved sequential: one full scan per component.
const std::vector<TestScan> kComponentScans = {{{0}, 0, 63, 0, 0}, {{1}, 0, 63, 0, 0}, {{2}, 0, 63, 0, 0}};

struct CannotCarryCase {
    const char *name;
    QByteArray (*make)();
    const char *message;
};

// Files whose data cannot carry the picture they declare, as crafted against
// viewers: each refused at once, at the strip's scale too, not decoded grey.
const CannotCarryCase kCannotCarry[] = {
    {"progressive_1k_declaring_10000x10000",
     [] { return WithDeclaredSize(EncodeJPEG(TestPicture(64, 64), {75, true, false}), 10000, 10000); },
     "more than its"},
    {"progressive_declaring_10000x10000_padded_past_the_bound",
     [] { return PaddedTo(WithDeclaredSize(EncodeJPEG(TestPicture(64, 64), {75, true, false}), 10000, 10000),
                          100'000); },
     "too large to decode"},
    {"progressive_declaring_4000x3000_padded_past_the_bound",
     [] { return PaddedTo(WithDeclaredSize(EncodeJPEG(TestPicture(64, 64), {75, true, false}), 4000, 3000),
                          100'000); },
     "premature end of data segment"},
    {"baseline_declaring_10000x10000_padded_past_the_bound",
     [] { return PaddedTo(WithDeclaredSize(EncodeJPEG(TestPicture(64, 64)), 10000, 10000), 100'000); },
     "premature end of data segment"},
    {"restart_markers_declaring_10000x10000_padded_past_the_bound",
     [] { return PaddedTo(WithDeclaredSize(RestartJPEG(TestPicture(64, 64), 1), 10000, 10000), 100'000); },
     "premature end of data segment"},
    {"progressive_first_scan_repeated_400_times",
     [] { return WithScanRepeated(EncodeJPEG(TestPicture(256, 256), {75, true, false}), 0, 400); },
     "Inconsistent progression"},
    {"progressive_refinement_repeated_400_times",
     [] {
         const QByteArray jpeg = EncodeJPEG(TestPicture(256, 256), {75, true, false});
         return WithScanRepeated(jpeg, int(ScanSegments(jpeg).size()) - 1, 400);
     },
     "Inconsistent progression"},
    {"whole_coefficient_scan_repeated_400_times",
     [] { return WithScanRepeated(ScriptedJPEG(TestPicture(256, 256), true, kWholeCoefficientScans), 1, 400); },
     "earlier scan has sent"},
    {"component_scan_repeated_400_times",
     [] { return WithScanRepeated(ScriptedJPEG(TestPicture(256, 256), false, kComponentScans), 0, 400); },
     "earlier scan has sent"},
};

class CannotCarry : public ::testing::TestWithParam<CannotCarryCase> {};

TEST_P(CannotCarry, IsRefusedAtOnce)
{
    const QByteArray bytes = GetParam().make();
    ASSERT_FALSE(bytes.isEmpty());
    for (TJPEGScale scale : {TJPEGScale::jsFullSize, TJPEGScale::jsEighth}) {
        try {
            DecodeJPEG(bytes, scale);
            ADD_FAILURE() << "decoded";
        } catch (const EJPEGError &e) {
            EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Crafted, CannotCarry, ::testing::ValuesIn(kCannotCarry),
                         [](const auto &info) { return std::string(info.param.name); });

// A valid progression can still hold too many scans: one coefficient a scan,
// each sent in eight steps.
std::vector<TestScan> OneCoefficientScans(int steps)
{
    std::vector<TestScan> scans{{{0}, 0, 0, 0, 0}};
    for (int k = 1; k < 64; ++k) {
        scans.push_back({{0}, k, k, 0, steps - 1});
        for (int bit = steps - 1; bit > 0; --bit)
            scans.push_back({{0}, k, k, bit, bit - 1});
    }
    return scans;
}

TEST(JPEGHostileInput, TooManyScansAreRefused)
{
    const QByteArray many = ScriptedJPEG(TestPicture(16, 16), true, OneCoefficientScans(8));
    ASSERT_GT(ScanSegments(many).size(), JPEGMaxScans);
    expectRefused(many, "scans", "505 scans");
    const QByteArray fewer = ScriptedJPEG(TestPicture(16, 16), true, OneCoefficientScans(4));
    ASSERT_LT(ScanSegments(fewer).size(), JPEGMaxScans);
    EXPECT_EQ(DecodeJPEG(fewer).size(), QSize(16, 16));
}

// A picture of several scans is decoded by passing over its whole coefficient
// buffer once a scan: past the budget it is refused from its header, before
// anything is decoded, whatever the scale. The bytes after the header do not
// matter, so small pictures declaring the sizes stand in (padded past the
// pixels-per-byte bound); a grey picture keeps 128 bytes a block, and the
// budget is 655360 blocks.
struct BudgetCase {
    const char *name;
    QByteArray jpeg; // a small picture of the kind
    int width, height;
    bool accepted;
};

TEST(JPEGHostileInput, PicturesOfSeveralScansKeepToTheCoefficientBudget)
{
    const QByteArray greyProgressive = EncodeJPEG(TestPicture(64, 64), {75, true, true});
    const QByteArray colourProgressive = EncodeJPEG(TestPicture(64, 64), {75, true, false});
    const QByteArray componentScans = ScriptedJPEG(TestPicture(64, 64), false, kComponentScans);
    const QByteArray baseline = EncodeJPEG(TestPicture(64, 64));
    const BudgetCase cases[] = {
        {"grey progressive at the budget", greyProgressive, 8192, 5120, true},
        {"grey progressive a block row past it", greyProgressive, 8192, 5121, false},
        {"grey progressive a block column past it", greyProgressive, 8193, 5120, false},
        {"colour progressive 10000 x 10000", colourProgressive, 10000, 10000, false},
        {"colour progressive 6000 x 4000", colourProgressive, 6000, 4000, true},
        {"one scan per component 10000 x 10000", componentScans, 10000, 10000, false},
        {"baseline 10000 x 10000 (one scan, a row of blocks at a time)", baseline, 10000, 10000, true},
    };
    ASSERT_EQ(JPEGMaxCoefficientMemory, 655360 * 128);
    for (const BudgetCase &c : cases) {
        const QByteArray bytes = PaddedTo(WithDeclaredSize(c.jpeg, c.width, c.height), 100'000);
        if (c.accepted) {
            EXPECT_EQ(ReadJPEGHeader(bytes).width, c.width) << c.name;
            continue;
        }
        expectRefused(bytes, "JPEG picture too large to decode: " + std::to_string(c.width) + " x " +
                                  std::to_string(c.height) + " pixels in several scans",
                      c.name);
        EXPECT_THROW(ReadJPEGHeader(bytes), EJPEGError) << c.name;
        try {
            DecodeJPEG(bytes, TJPEGScale::jsEighth);
            ADD_FAILURE() << c.name << ": decoded at 1/8";
        } catch (const EJPEGError &e) {
            EXPECT_NE(std::string(e.what()).find("(at most 80 MB accepted)"), std::string::npos)
                << e.what();
        }
    }
}

// A real 10000 x 10000 progressive picture, written whole through libjpeg.
TEST(JPEGHostileInput, RealProgressivePictureOfAHundredMegapixelsIsRefused)
{
    const QByteArray jpeg = LargeJPEG(10000, 10000, true, false);
    TJPEGImage picture;
    try {
        picture.LoadFromBytes(jpeg);
        ADD_FAILURE() << "the header passed";
    } catch (const EJPEGError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "JPEG picture too large to decode: 10000 x 10000 pixels in several scans need "
                  "287 MB of decoder memory (at most 80 MB accepted)");
    }
    EXPECT_TRUE(picture.Empty());
    for (TJPEGScale scale : {TJPEGScale::jsFullSize, TJPEGScale::jsEighth})
        EXPECT_THROW(DecodeJPEG(jpeg, scale), EJPEGError);
}

// Damage inside data that still runs to its end: the picture shows.
TEST(JPEGHostileInput, DamagedButCompletePicturesStillShow)
{
    const QImage picture = TestPicture(256, 256);
    const QByteArray jpeg = RestartJPEG(picture, 1);
    const auto scans = ScanSegments(jpeg);
    ASSERT_EQ(scans.size(), 1);
    const auto [start, end] = scans[0];
    int shown = 0;
    for (int trial = 0; trial < 8; ++trial) {
        QByteArray damaged = jpeg;
        for (qsizetype i = start + 40 + trial * 97; i < start + 44 + trial * 97; ++i)
            if (uchar(damaged[i]) != 0xFF && uchar(damaged[i - 1]) != 0xFF)
                damaged[i] = char(uchar(damaged[i]) ^ 0x5A);
        ASSERT_NE(damaged, jpeg);
        try {
            const QImage out = DecodeJPEG(damaged);
            EXPECT_EQ(out.size(), picture.size());
            ++shown;
        } catch (const EJPEGError &e) {
            ADD_FAILURE() << "damage " << trial << " refused: " << e.what();
        }
    }
    EXPECT_EQ(shown, 8);
    // Damage in a picture without restart markers shows too when the data
    // still runs to its end.
    QByteArray damaged = EncodeJPEG(picture);
    const auto [s, e] = ScanSegments(damaged)[0];
    damaged[e - 10] = char(uchar(damaged[e - 10]) ^ 0x01);
    EXPECT_NO_THROW(DecodeJPEG(damaged));
}

} // namespace
