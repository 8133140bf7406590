#pragma once
// The JPEG pictures stored with the reader's windows (compiled into the
// program from folistra.qrc), decoded through the JPEG layer.

#include <QImage>

namespace folistra {

enum class TStoredPicture {
    AboutLogo, // the About box's logo
};

// The decoded picture. Throws platform::EJPEGError when the stored bytes do
// not decode, and std::runtime_error when the picture is missing from the
// program.
QImage StoredPicture(TStoredPicture picture);

} // namespace folistra
