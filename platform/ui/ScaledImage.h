#pragma once
// A picture control (TImage) for large pictures shown smaller or larger than
// their own size. The picture is kept as it was set; drawing it reduced to
// half its size or less uses an area-averaged copy made once for the size it
// is drawn at and kept until the picture or that size changes; any other
// size paints only the part that is exposed, straight from the picture. Moving the control, or zooming it
// back to a size it had, costs no new scaling of the whole picture.
// Nothing here throws but std::bad_alloc.

#include "platform/ui/Image.h"
#include "platform/ui/ImageReduction.h"

namespace platform {

class TScaledImage : public TImage {
    Q_OBJECT
public:
    using TImage::TImage;

    // The reduced copy now kept (null when none is), for tests.
    const QImage &ReducedCopy() const { return reduced_; }

    // Block means of the picture now set, made with block size k while it was
    // decoded: a reduced copy that needs that k starts from them. `fitted`,
    // when given, is that copy already made for the size the picture is now
    // drawn at (ReduceFromBlocks of the means); it is kept only if it fits.
    void SetBlockMeans(QImage means, int k, QImage fitted = QImage());
    // The block means now kept (null when none are), for tests.
    const QImage &BlockMeans() const { return blocks_; }

    // The picture a painting of the control at its present size and settings
    // draws at: what the next painting will reduce it to.
    QSize DrawnSize(QSize picture) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage reduced_;
    qint64 reducedFrom_ = 0; // cacheKey() of the picture it was made from
    QImage blocks_;
    int blocksK_ = 0;
    qint64 blocksFrom_ = 0;
};

} // namespace platform
