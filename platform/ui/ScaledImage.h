#pragma once
// A picture control (TImage) for large pictures shown smaller or larger than
// their own size. The picture is kept as it was set; drawing it reduced to
// half its size or less uses an area-averaged copy made once for the size it
// is drawn at and kept until the picture or that size changes; any other
// size paints only the part that is exposed, straight from the picture. Moving the control, or zooming it
// back to a size it had, costs no new scaling of the whole picture.
// Nothing here throws but std::bad_alloc.

#include "platform/ui/Image.h"

namespace platform {

// An area-averaged copy of `image` at `size` (each side at least 1): for a
// size at most half the image's, first the means of the largest whole
// k x k blocks that keep at least that size, in one pass; then bilinear
// resampling the rest of the way (less than a factor of 2). Formats other
// than 8-bit grey and 24- or 32-bit colour are scaled smoothly by Qt.
QImage ReduceImage(const QImage &image, QSize size);

class TScaledImage : public TImage {
    Q_OBJECT
public:
    using TImage::TImage;

    // The reduced copy now kept (null when none is), for tests.
    const QImage &ReducedCopy() const { return reduced_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage reduced_;
    qint64 reducedFrom_ = 0; // cacheKey() of the picture it was made from
};

} // namespace platform
