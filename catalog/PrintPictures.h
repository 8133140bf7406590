#pragma once
// The pictures of the catalogue's print copy: each decoded picture is
// stretched to the print picture width with its aspect kept. Window-free, so
// that tests call it directly.

#include <QImage>
#include <QSize>

namespace vitrane {

// The width of every printed picture, in pixels.
inline constexpr int kPrintPictureWidth = 400;
// The tallest printed picture: a sliver of a picture would otherwise grow to
// gigabytes when widened.
inline constexpr int kMaxPrintPictureHeight = 16384;

// The printed size of a picture decoded at `decoded`: scale = 400 / width in
// double precision; width and height times the scale, each to the nearest
// integer with halves to the even neighbour (so the width is 400). An empty
// size for an empty picture.
QSize PrintPictureSize(QSize decoded);

// The picture stretched to PrintPictureSize (plain stretching, no
// smoothing); a null image when the printed height is 0. Throws std::runtime_error for an empty picture or one whose
// printed height passes kMaxPrintPictureHeight.
QImage ScaleForPrint(const QImage &decoded);

} // namespace vitrane
