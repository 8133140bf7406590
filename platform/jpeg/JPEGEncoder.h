#pragma once
// Writes JPEG pictures through libjpeg, for the tools that prepare databases
// and for tests that need pictures of a known kind.

#include "platform/jpeg/EJPEGError.h"

#include <QByteArray>
#include <QImage>

namespace platform {

struct TJPEGEncodeOptions {
    int quality = 90;         // 1..100
    bool progressive = false; // libjpeg's standard progressive scan script
    bool grayscale = false;   // one component; otherwise YCbCr 4:2:0
};

// Encodes any non-null QImage (alpha is dropped). Throws EJPEGError for a
// null image or when libjpeg fails.
QByteArray EncodeJPEG(const QImage &image, const TJPEGEncodeOptions &options = {});

} // namespace platform
