#pragma once
// Pictures made at test time for the JPEG tests.

#include <QByteArray>
#include <QImage>

namespace platform::testing {

// A smooth colour picture with some texture, Format_BGR888.
QImage TestPicture(int width, int height);

// Sets the frame header's declared size without touching anything else.
QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height);

// A CMYK JPEG written straight through libjpeg, with Adobe's inverted values
// as photo tools store them; every pixel is `cmyk` (ink amounts, 0 = none).
QByteArray CmykJPEG(int width, int height, const unsigned char cmyk[4]);

} // namespace platform::testing
