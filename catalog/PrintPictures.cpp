/*
 * Sizes and stretches a decoded picture for the print copy. PrintPictureSize computes the target
 * size alone, and ScaleForPrint uses it to choose between refusing the picture, returning a null
 * image and scaling it.
 */
#include "catalog/PrintPictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vitrane {

QSize PrintPictureSize(QSize decoded)
{
    if (decoded.width() <= 0 || decoded.height() <= 0)
        return {};
    const double scale = double(kPrintPictureWidth) / decoded.width();
    // nearbyint: nearest, ties to even, in the default rounding mode.
    const double width = std::nearbyint(decoded.width() * scale);
    const double height = std::nearbyint(decoded.height() * scale);
    // The height is clamped before the int cast so a huge value cannot overflow. For example, 800
    // x 601 gives scale 0.5 and height 300.5, which rounds to the even 300.
    return QSize(int(width), int(std::min(height, 2147483647.0)));
}

QImage ScaleForPrint(const QImage &decoded)
{
    const QSize size = PrintPictureSize(decoded.size());
    if (!size.isValid())
        throw std::runtime_error("The picture is empty.");
    // A very flat picture gives height 0: 4000 x 4 has scale 0.1, so its height is 0.4, rounded to
    // 0.
    if (size.height() == 0)
        return {}; // too flat to show a single line
    if (size.height() > kMaxPrintPictureHeight)
        throw std::runtime_error("The picture is too tall to print.");
    QImage scaled = decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (scaled.isNull())
        throw std::runtime_error("Not enough memory to print the picture.");
    return scaled;
}

} // namespace vitrane
