#pragma once
// A generated picture whose coded size per pixel is like a photograph's, for
// the benchmarks that decode JPEGs.

#include <QImage>

namespace bench {

// Smooth shapes with fine texture and noise (about 2 bits a pixel at quality
// 85); the same w x h always gives the same pixels.
QImage PhotoLike(int w, int h);

} // namespace bench
