#include "platform/ui/ScaledImage.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

namespace platform {

namespace {

// totals[i] = row[i] (first row of a block) or totals[i] + row[i].
void AddRow(quint16 *totals, const uchar *row, int n, bool first)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row + i));
        __m128i lo = _mm_unpacklo_epi8(bytes, zero);
        __m128i hi = _mm_unpackhi_epi8(bytes, zero);
        auto *t = reinterpret_cast<__m128i *>(totals + i);
        if (!first) {
            lo = _mm_add_epi16(lo, _mm_loadu_si128(t));
            hi = _mm_add_epi16(hi, _mm_loadu_si128(t + 1));
        }
        _mm_storeu_si128(t, lo);
        _mm_storeu_si128(t + 1, hi);
    }
#endif
    for (; i < n; ++i)
        totals[i] = quint16(first ? row[i] : totals[i] + row[i]);
}

// Each output pixel the rounded mean of a k x k block of the source, for B
// bytes a pixel of 8-bit channels; the last k - 1 rows and columns at most
// are left out. One pass: k rows are summed into a row of totals, then k
// neighbours of that row into each output pixel.
template <int B>
QImage BoxReduce(const QImage &image, int k)
{
    const int w = image.width() / k;
    const int h = image.height() / k;
    QImage out(w, h, image.format());
    if (out.isNull())
        return out;
    const int rowBytes = w * k * B;
    std::vector<quint16> totals(static_cast<size_t>(rowBytes));
    const quint32 area = quint32(k) * quint32(k);
    // (sum + area / 2) / area as a multiplication: exact for these ranges.
    const quint64 inverse = ((quint64(1) << 32) + area - 1) / area;
    for (int y = 0; y < h; ++y) {
        for (int r = 0; r < k; ++r)
            AddRow(totals.data(), image.constScanLine(y * k + r), rowBytes, r == 0);
        uchar *o = out.scanLine(y);
        const quint16 *t = totals.data();
        for (int x = 0; x < w; ++x) {
            quint32 sum[B] = {};
            for (int j = 0; j < k; ++j)
                for (int c = 0; c < B; ++c)
                    sum[c] += t[j * B + c];
            for (int c = 0; c < B; ++c)
                o[c] = uchar(((sum[c] + area / 2) * inverse) >> 32);
            t += k * B;
            o += B;
        }
    }
    return out;
}

// Bytes a pixel of the formats reduced here; 0 for others.
int PixelBytes(QImage::Format format)
{
    switch (format) {
    case QImage::Format_BGR888:
    case QImage::Format_RGB888:
        return 3;
    case QImage::Format_Grayscale8:
        return 1;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return 4;
    default:
        return 0;
    }
}

} // namespace

QImage ReduceImage(const QImage &image, QSize size)
{
    size = size.expandedTo(QSize(1, 1));
    if (image.isNull())
        return image;
    QImage work = image;
    // Block totals stay within 16 bits up to k = 257.
    const int k = std::min({image.width() / size.width(), image.height() / size.height(), 257});
    if (k >= 2) {
        switch (PixelBytes(image.format())) {
        case 1: work = BoxReduce<1>(image, k); break;
        case 3: work = BoxReduce<3>(image, k); break;
        case 4: work = BoxReduce<4>(image, k); break;
        default: break;
        }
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
    // Reduced to half or less: from a copy averaged once for this size, since
    // drawing straight from the picture would skip most of its pixels.
    if (2 * dest.width() <= picture.width() && 2 * dest.height() <= picture.height()) {
        if (reduced_.size() != dest.size() || reducedFrom_ != picture.cacheKey()) {
            reduced_ = ReduceImage(picture, dest.size());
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
    const double sx = double(picture.width()) / dest.width();
    const double sy = double(picture.height()) / dest.height();
    const QRectF source((exposed.x() - dest.x()) * sx, (exposed.y() - dest.y()) * sy,
                        exposed.width() * sx, exposed.height() * sy);
    painter.drawImage(QRectF(exposed), picture, source);
}

} // namespace platform
