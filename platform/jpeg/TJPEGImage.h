#pragma once
// The JPEG picture object the windows use: loading reads only the header (the
// size and whether the picture is greyscale); decoding happens when the bitmap
// is asked for, at the chosen scale. Pixel formats and limits: JPEGDecoder.h.

#include "platform/jpeg/JPEGDecoder.h"

#include <QByteArray>
#include <QImage>

namespace platform {

class TJPEGImage {
public:
    // Keeps the bytes and reads their header. Empty bytes give an empty picture
    // (Width() and Height() 0). Throws EJPEGError when the header cannot be read
    // or declares a picture above the size limit; the object is then empty.
    void LoadFromBytes(const QByteArray &bytes);

    // Scale of the next Bitmap(); Width() and Height() follow it.
    void SetScale(TJPEGScale scale) { scale_ = scale; }
    TJPEGScale Scale() const { return scale_; }

    int Width() const { return ScaledJPEGExtent(header_.width, scale_); }
    int Height() const { return ScaledJPEGExtent(header_.height, scale_); }
    bool Empty() const { return header_.width == 0; }
    bool Grayscale() const { return header_.grayscale; }

    // Decodes at Scale(): Format_BGR888, or Format_Grayscale8 for a greyscale
    // picture; a null QImage for an empty one. Throws EJPEGError.
    QImage Bitmap() const;

private:
    QByteArray bytes_;
    TJPEGHeader header_;
    TJPEGScale scale_ = TJPEGScale::jsFullSize;
};

} // namespace platform
