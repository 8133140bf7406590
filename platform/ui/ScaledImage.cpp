/*
 * Paints the picture scaled into the control, either from a cached area-averaged reduction or
 * straight from the picture. Both the reduced copy and the block means from SetBlockMeans are tied
 * to the picture by its cacheKey, so setting a new picture makes them stale without any call.
 */
#include "platform/ui/ScaledImage.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

void TScaledImage::SetBlockMeans(QImage means, int k, QImage fitted)
{
    // The means must be the picture divided by k in each dimension, by integer division: a
    // 1000×750 picture with k 4 needs 250×187. Anything else clears the stored means.
    if (means.isNull() || k < 2 || Picture().isNull() ||
        means.size() != QSize(Picture().width() / k, Picture().height() / k) ||
        means.format() != Picture().format()) {
        blocks_ = QImage();
        blocksK_ = 0;
        blocksFrom_ = 0;
        return;
    }
    blocks_ = std::move(means);
    blocksK_ = k;
    blocksFrom_ = Picture().cacheKey();
    const QSize drawn = DrawnSize(Picture().size());
    // The ready copy is kept only if it is what paintEvent would make itself: the same drawn size,
    // format and block factor.
    if (!fitted.isNull() && fitted.size() == drawn && fitted.format() == blocks_.format() &&
        BlockFactor(Picture().size(), drawn) == k) {
        reduced_ = std::move(fitted);
        reducedFrom_ = Picture().cacheKey();
    }
}

QSize TScaledImage::DrawnSize(QSize picture) const
{
    return ImageDestRect(picture, size(), Stretch(), Proportional(), Center()).size();
}

void TScaledImage::paintEvent(QPaintEvent *event)
{
    const QImage &picture = Picture();
    if (picture.isNull())
        return;
    const QRect dest = DestRect();
    if (dest.isEmpty())
        return;
    QPainter painter(this);
    // Reduced to half or less: from a copy averaged once for this size, since
    // drawing straight from the picture would skip most of its pixels.
    if (2 * dest.width() <= picture.width() && 2 * dest.height() <= picture.height()) {
        if (reduced_.size() != dest.size() || reducedFrom_ != picture.cacheKey()) {
            // The means are used only if they belong to this picture and were made with the block
            // factor this size needs.
            const bool fromBlocks = blocksFrom_ == picture.cacheKey() &&
                                    blocksK_ == BlockFactor(picture.size(), dest.size());
            reduced_ = fromBlocks ? ReduceFromBlocks(blocks_, dest.size())
                                  : ReduceImage(picture, dest.size());
            reducedFrom_ = picture.cacheKey();
        }
        painter.drawImage(dest.topLeft(), reduced_);
        return;
    }
    // Otherwise only the exposed part, from the matching part of the picture.
    const QRect exposed = event->rect().intersected(dest);
    if (exposed.isEmpty())
        return;
    if (dest.size() != picture.size())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // An 800×600 picture drawn at 1600×1200 from (10,10), exposed at (110,10) with size 100×50,
    // gives sx 0.5 and the source (50,0) with size 50×25.
    const double sx = double(picture.width()) / dest.width();
    const double sy = double(picture.height()) / dest.height();
    const QRectF source((exposed.x() - dest.x()) * sx, (exposed.y() - dest.y()) * sy,
                        exposed.width() * sx, exposed.height() * sy);
    painter.drawImage(QRectF(exposed), picture, source);
}

} // namespace platform
