// The reduced copy: area averages, exact sizes, made once per drawn size.

#include "platform/ui/ScaledImage.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Image of the given size and format, all one colour.
QImage Filled(QSize size, QImage::Format format, QColor color)
{
    QImage image(size, format);
    image.fill(color);
    return image;
}

TEST(ReduceImage, ConstantPictureStaysConstantAtExactSize)
{
    const QImage::Format formats[] = {QImage::Format_BGR888, QImage::Format_Grayscale8,
                                      QImage::Format_RGB32};
    // Sizes include 1 x 1, the thin 999 x 7, and ratios that are not whole, such as 4000 / 333.
    const QSize sizes[] = {{1000, 750}, {333, 250}, {1, 1}, {999, 7}};
    for (QImage::Format format : formats) {
        const QImage source = Filled({4000, 3000}, format, QColor(90, 140, 200));
        for (QSize size : sizes) {
            const QImage out = ReduceImage(source, size);
            ASSERT_EQ(out.size(), size);
            // Compared with the source's own pixel rather than the fill colour, since Grayscale8
            // stores that colour as grey.
            const QRgb expected = source.pixel(0, 0);
            // Checks the centre pixel and the bottom-right corner, where edge handling could
            // differ.
            EXPECT_EQ(out.pixel(size.width() / 2, size.height() / 2), expected);
            EXPECT_EQ(out.pixel(size.width() - 1, size.height() - 1), expected);
        }
    }
}

TEST(ReduceImage, AveragesFineDetailInsteadOfPickingPixels)
{
    // One-pixel black and white columns: every reduced pixel is mid grey.
    QImage stripes(800, 600, QImage::Format_BGR888);
    // Even columns black, odd columns white.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // 800 / 100 = 8, so each output pixel covers 8 columns, 4 black and 4 white, averaging about
    // 128. The 2 allows for rounding.
    const QImage out = ReduceImage(stripes, {100, 75});
    for (const QPoint p : {QPoint(0, 0), QPoint(50, 37), QPoint(99, 74)})
        EXPECT_NEAR(qGray(out.pixel(p)), 128, 2) << p.x() << "," << p.y();
}

TEST(ScaledImage, ReducedCopyMadeOncePerDrawnSize)
{
    TScaledImage image;
    // 400 x 300 with stretch and proportional, and a 2000 x 1500 picture of the same aspect, so
    // the drawn size is exactly 400 x 300.
    image.resize(400, 300);
    image.SetStretch(true);
    image.SetProportional(true);
    image.SetPicture(Filled({2000, 1500}, QImage::Format_BGR888, Qt::red));
    QImage target(400, 300, QImage::Format_RGB32);
    image.render(&target);
    EXPECT_EQ(image.ReducedCopy().size(), QSize(400, 300));
    // cacheKey identifies the image data; an unchanged key after the second render means no second
    // copy was made.
    const qint64 first = image.ReducedCopy().cacheKey();
    image.render(&target);
    EXPECT_EQ(image.ReducedCopy().cacheKey(), first);
    EXPECT_EQ(QColor(target.pixel(200, 150)), QColor(Qt::red));

    // Larger than the picture: drawn straight from it, no copy made again.
    image.resize(3000, 2250);
    QImage part(400, 300, QImage::Format_RGB32);
    image.render(&part, QPoint(), QRegion(1000, 1000, 400, 300));
    EXPECT_EQ(image.ReducedCopy().cacheKey(), first);
    EXPECT_EQ(QColor(part.pixel(10, 10)), QColor(Qt::red));

    // A new picture is reduced anew.
    image.resize(400, 300);
    // A new picture at the old drawn size gets a new reduced copy, with a new key and the new
    // colour.
    image.SetPicture(Filled({2000, 1500}, QImage::Format_BGR888, Qt::blue));
    image.render(&target);
    EXPECT_NE(image.ReducedCopy().cacheKey(), first);
    EXPECT_EQ(QColor(target.pixel(200, 150)), QColor(Qt::blue));
}

} // namespace
