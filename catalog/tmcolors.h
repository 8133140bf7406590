#pragma once
// Picture resampler of the catalogue's picture strip: scales a bitmap to an
// exact size by averaging, for every target pixel, the source pixels its area
// covers, each weighted by the covered area rounded to tenths.
//
// Bitmaps are QImages in QImage::Format_BGR888: 3 bytes a pixel, blue, green,
// red in memory (the byte order of a 24-bit Windows DIB), the format the JPEG
// layer decodes colour pictures to. The three byte places are averaged alike
// and never swap.
//
// The arithmetic is fixed bit for bit: ratios, running positions, offsets,
// piece sizes, weights and totals are single-precision values, each formula
// evaluated in extended precision and rounded to single precision when stored;
// weights are Nearest(area / 0.1) * 0.1 with the double-precision 0.1, so an
// area of 0.25 weighs 0.2 and one of 0.75 weighs 0.7; halves round to even.
//
// Sources accepted besides Format_BGR888:
//  - Format_Grayscale8 (greyscale JPEG pictures decode to it): each grey byte
//    is read as three equal bytes, so the result is the resampling of the
//    picture converted to 24 bits;
//  - any height: the source's rows are reached through its stride, with no
//    limit on their number.
// Every other format fails.

#include <QImage>

namespace vitrane {

// Which inner loops ResampleBitmap runs. The results are identical; Portable
// exists so that tests and benchmarks can check the vector loops against it.
enum class TResampleLoops { Fastest, Portable };

// Returns a new Format_BGR888 bitmap of exactly width x height pixels, or a
// null QImage when the call fails: a null or unsupported source, a width or
// height below 1, a target pixel whose weights all round to 0 (an enlargement
// of more than about 2.24 times can do that; more than about 4.47 times always
// does), or no memory. The source is only read. Never throws.
QImage ResampleBitmap(const QImage &source, int width, int height,
                      TResampleLoops loops = TResampleLoops::Fastest);

} // namespace vitrane
