#include "platform/ui/ScaledImage.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

namespace {

// Each output pixel the rounded mean of a 2 x 2 block; an odd last row or
// column is dropped. For 8-bit channels packed `bytes` to a pixel.
QImage Halve(const QImage &image)
{
    const int w = image.width() / 2;
    const int h = image.height() / 2;
    const int bytes = image.depth() / 8;
    QImage out(w, h, image.format());
    if (out.isNull())
        return out;
    for (int y = 0; y < h; ++y) {
        const uchar *a = image.constScanLine(2 * y);
        const uchar *b = image.constScanLine(2 * y + 1);
        uchar *o = out.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const uchar *pa = a + 2 * x * bytes;
            const uchar *pb = b + 2 * x * bytes;
            for (int c = 0; c < bytes; ++c)
                o[c] = uchar((pa[c] + pa[c + bytes] + pb[c] + pb[c + bytes] + 2) >> 2);
            o += bytes;
        }
    }
    return out;
}

bool Halvable(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_BGR888:
    case QImage::Format_RGB888:
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

} // namespace

QImage ReduceImage(const QImage &image, QSize size)
{
    size = size.expandedTo(QSize(1, 1));
    if (image.isNull())
        return image;
    QImage work = image;
    if (Halvable(work)) {
        while (work.width() / 2 >= size.width() && work.height() / 2 >= size.height())
            work = Halve(work);
    }
    if (work.size() == size)
        return work;
    return work.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    if (dest.width() < picture.width() && dest.height() < picture.height()) {
        if (reduced_.size() != dest.size() || reducedFrom_ != picture.cacheKey()) {
            reduced_ = ReduceImage(picture, dest.size());
            reducedFrom_ = picture.cacheKey();
        }
        painter.drawImage(dest.topLeft(), reduced_);
        return;
    }
    // At its own size or larger: only the exposed part, from the matching
    // part of the picture.
    const QRect exposed = event->rect().intersected(dest);
    if (exposed.isEmpty())
        return;
    const double sx = double(picture.width()) / dest.width();
    const double sy = double(picture.height()) / dest.height();
    const QRectF source((exposed.x() - dest.x()) * sx, (exposed.y() - dest.y()) * sy,
                        exposed.width() * sx, exposed.height() * sy);
    painter.drawImage(QRectF(exposed), picture, source);
}

} // namespace platform
