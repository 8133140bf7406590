#pragma once
// A picture control (TImage) for large pictures shown smaller or larger than
// their own size. The picture is kept as it was set; drawing it reduced to
// half its size or less uses an area-averaged copy made once for the size it
// is drawn at and kept until the picture or that size changes; any other
// size paints only the part that is exposed, straight from the picture. Moving the control, or zooming it
// back to a size it had, costs no new scaling of the whole picture.
// Nothing here throws but std::bad_alloc.

#include "platform/ui/Image.h"

#include <vector>

namespace platform {

// An area-averaged copy of `image` at `size` (each side at least 1): for a
// size at most half the image's, first the means of the largest whole
// k x k blocks that keep at least that size, in one pass; then bilinear
// resampling the rest of the way (less than a factor of 2). Formats other
// than 8-bit grey and 24- or 32-bit colour are scaled smoothly by Qt.
QImage ReduceImage(const QImage &image, QSize size);

// The block size k ReduceImage averages over for `image` drawn at `size`;
// below 2 it averages no blocks.
int BlockFactor(QSize image, QSize size);

// ReduceImage's last step, from the block means (or the picture itself when
// k < 2) to `size`.
QImage ReduceFromBlocks(const QImage &blocks, QSize size);

// ReduceImage's block means built row by row, as a picture is decoded, while
// the rows are still in the cache. Take() gives what ReduceImage's first step
// gives for the whole picture, or a null image when the rows did not come
// all, in order, or the format is not one reduced by blocks.
class TBlockMeans {
public:
    TBlockMeans(QSize source, QImage::Format format, int k);
    // `count` rows of the picture from row y, the first at `first`, each
    // `stride` bytes after the one before. Allocates nothing, never throws.
    void AddRows(const uchar *first, qsizetype stride, int y, int count) noexcept;
    int K() const { return k_; }
    QImage Take();

private:
    int bytes_;
    int k_;
    int sourceHeight_;
    int nextRow_ = 0;
    bool broken_ = false;
    QImage means_;
    std::vector<quint16> totals_;
};

class TScaledImage : public TImage {
    Q_OBJECT
public:
    using TImage::TImage;

    // The reduced copy now kept (null when none is), for tests.
    const QImage &ReducedCopy() const { return reduced_; }

    // Block means of the picture now set, made with block size k while it was
    // decoded: a reduced copy that needs that k starts from them.
    void SetBlockMeans(QImage means, int k);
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
