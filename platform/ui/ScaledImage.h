#pragma once
// A picture control (TImage) for large pictures shown smaller or larger than
// their own size. The picture is kept as it was set; drawing it reduced uses
// an area-averaged copy made once for the size it is drawn at and kept until
// the picture or that size changes, and drawing it at its own size or larger
// paints only the part that is exposed. Moving the control, or zooming it
// back to a size it had, costs no new scaling of the whole picture.
// Nothing here throws but std::bad_alloc.

#include "platform/ui/Image.h"

namespace platform {

// An area-averaged copy of `image` at `size` (each side at least 1), for a
// size smaller than the image: halved by 2 x 2 averages while that stays at
// least the wanted size, then smoothly scaled the rest of the way. Any
// other size is scaled smoothly.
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
