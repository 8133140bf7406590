/*
 * Keeps JPEG bytes with their parsed header and decodes them when asked.
 */
#include "platform/jpeg/TJPEGImage.h"

namespace platform {

void TJPEGImage::LoadFromBytes(const QByteArray &bytes)
{
    bytes_.clear();
    header_ = {};
    // The header is parsed before storing, so a throw leaves the object cleared.
    const TJPEGHeader header = ReadJPEGHeader(bytes);
    bytes_ = bytes;
    header_ = header;
}

QImage TJPEGImage::Bitmap() const
{
    return DecodeJPEG(bytes_, scale_);
}

} // namespace platform
