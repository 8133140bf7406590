// The printed size of the catalogue's pictures.

#include "catalog/PrintPictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vitrane;

namespace {

struct ScaleCase {
    QSize decoded;
    QSize printed;
};

class PictureScale : public ::testing::TestWithParam<ScaleCase> {};

// The size rule and the scaled image are checked together. A red bottom-right pixel shows that the
// picture fills the whole printed size.
TEST_P(PictureScale, EveryPicturePrintsFourHundredWideWithItsAspect)
{
    const ScaleCase c = GetParam();
    EXPECT_EQ(PrintPictureSize(c.decoded), c.printed);
    QImage picture(c.decoded, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QImage printed = ScaleForPrint(picture);
    EXPECT_EQ(printed.size(), c.printed);
    EXPECT_EQ(printed.pixel(printed.width() - 1, printed.height() - 1), QColor(Qt::red).rgb());
}

// In each case the width becomes 400 and the height follows the aspect. For example, 1000 x 333
// gives a height of 133.2, printed as 133, and 800 x 600 gives 400 x 300.
INSTANTIATE_TEST_SUITE_P(Cases, PictureScale,
                         ::testing::Values(ScaleCase{{800, 600}, {400, 300}},
                                           ScaleCase{{1000, 333}, {400, 133}},
                                           ScaleCase{{300, 225}, {400, 300}},  // enlarged, whole
                                           ScaleCase{{800, 301}, {400, 150}},  // 150.5 to the even 150
                                           ScaleCase{{400, 250}, {400, 250}}));

// A 2 x 1 picture becomes 400 x 200. Without smoothing, column 199 stays pure black and column 200
// pure white, with no grey between them.
TEST(PictureScale, StretchingIsPlainWithoutSmoothing)
{
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    picture.setPixel(1, 0, qRgb(255, 255, 255));
    const QImage printed = ScaleForPrint(picture);
    ASSERT_EQ(printed.size(), QSize(400, 200));
    EXPECT_EQ(printed.pixel(199, 100), qRgb(0, 0, 0));
    EXPECT_EQ(printed.pixel(200, 100), qRgb(255, 255, 255));
}

// A 1 x 100 picture would need 40000 rows and throws. A 2000 x 1 picture would be 0.2 rows high
// and gives a null image. An empty image throws.
TEST(PictureScale, ASliverTooTallToPrintIsRefusedAndAFlatOneGivesNothing)
{
    QImage sliver(1, 100, QImage::Format_RGB32); // would print 400 x 40000
    sliver.fill(Qt::black);
    EXPECT_THROW(ScaleForPrint(sliver), std::runtime_error);
    QImage flat(2000, 1, QImage::Format_RGB32); // 400 x 0.2
    flat.fill(Qt::black);
    EXPECT_TRUE(ScaleForPrint(flat).isNull());
    EXPECT_THROW(ScaleForPrint(QImage()), std::runtime_error);
}

} // namespace
