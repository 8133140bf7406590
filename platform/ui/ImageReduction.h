#pragma once
// Reducing a large picture by area averaging: the means of whole k x k
// blocks, then bilinear resampling the rest of the way. Plain arithmetic on
// QImage, no widget; TScaledImage (ScaledImage.h) draws with it.
// Nothing here throws but std::bad_alloc.

#include <QImage>
#include <QSize>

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

// Whether ReduceFromBlocks goes from `from` to `to` by bilinear resampling
// (a factor below 2 either way, and not the same size).
bool BilinearStep(QSize from, QSize to);

// ReduceFromBlocks's bilinear step made a band at a time, as the rows of its
// source come: Advance() makes every row of the copy whose source rows are
// among the first `rows` of `source` (of the size and format given here).
// Take() gives the copy once every row is made (what ReduceFromBlocks gives),
// else a null image.
class TBilinearRows {
public:
    TBilinearRows(QSize from, QSize to, QImage::Format format);
    void Advance(const QImage &source, int rows) noexcept;
    QImage Take();

    struct Tap {
        int i0, i1;
        quint32 w1; // weight of i1 in 1/256
    };

private:
    static std::vector<Tap> Taps(int from, int to);
    const quint16 *Across(const QImage &source, int row);

    int bytes_;
    QSize from_;
    QImage out_;
    std::vector<Tap> xs_, ys_;
    std::vector<quint16> across_[2];
    int held_[2] = {-1, -1}; // the source row each of across_ holds
    int nextY_ = 0;
};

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
    // The means so far, and how many of their rows are complete.
    const QImage &Means() const { return means_; }
    int MeansRowsDone() const;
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

} // namespace platform
