#pragma once
// The JPEG pictures stored with the catalogue's windows (compiled into the
// program from vitrane.qrc), decoded through the JPEG layer.

#include <QImage>

namespace vitrane {

enum class TStoredPicture {
    Welcome,   // the welcome window's picture, 360 x 340
    AboutLogo, // the About box's logo
};

// The decoded picture. Throws platform::EJPEGError when the stored bytes do
// not decode, and std::runtime_error when the picture is missing from the
// program.
QImage StoredPicture(TStoredPicture picture);

} // namespace vitrane
