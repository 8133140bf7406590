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
using platform::testing::TestPicture;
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
    // The limit is 100 megapixels: 10000 x 10000 passes the header, one row more does not.
    EXPECT_EQ(ReadJPEGHeader(WithDeclaredSize(small, 10000, 10000)).width, 10000);
    EXPECT_THROW(ReadJPEGHeader(WithDeclaredSize(small, 10000, 10001)), EJPEGError);
}

// A stream whose first scan is repeated past the cap: libjpeg only warns about
// such a progression and would run every scan.
TEST(JPEGHostileInput, TooManyScansAreRefused)
{
    const QByteArray jpeg = EncodeJPEG(TestPicture(16, 16), {75, true, true});
    const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(sos, 0);
    qsizetype end = sos + 2;
    while (end + 1 < jpeg.size()) { // the next marker after the scan's data
        const auto m = uchar(jpeg[end + 1]);
        if (uchar(jpeg[end]) == 0xFF && m != 0 && (m < 0xD0 || m > 0xD7))
            break;
        ++end;
    }
    const QByteArray scan = jpeg.mid(sos, end - sos);
    QByteArray bomb = jpeg.left(sos);
    for (int n = 0; n < JPEGMaxScans + 20; ++n)
        bomb += scan;
    bomb += QByteArray("\xFF\xD9", 2);
    expectRefused(bomb, "scans", "repeated scans");

    QByteArray fine = jpeg.left(sos);
    for (int n = 0; n < 5; ++n)
        fine += scan;
    fine += QByteArray("\xFF\xD9", 2);
    EXPECT_EQ(DecodeJPEG(fine).size(), QSize(16, 16));
}

} // namespace
