#pragma once
// The resampling walk written out literally, one target pixel at a time, every
// formula in long double and every stored value a float. Slow; the tests hold
// ResampleBitmap's restructured loops against it bit for bit.

#include <QImage>

namespace vitrane::testing {

// Format_BGR888 source only; a null QImage where the walk fails.
QImage ReferenceResample(const QImage &source, int width, int height);

} // namespace vitrane::testing
