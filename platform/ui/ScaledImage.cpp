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
template <int B, int K>
QImage BoxReduce(const QImage &image, int runtimeK)
{
    // K > 0 fixes the block size at compile time (the common small ones).
    const int k = K > 0 ? K : runtimeK;
    const int w = image.width() / k;
    const int h = image.height() / k;
    QImage out(w, h, image.format());
    if (out.isNull())
        return out;
    const int rowBytes = w * k * B;
    std::vector<quint16> totals(static_cast<size_t>(rowBytes));
    const quint32 area = quint32(k) * quint32(k);
    // (sum + area / 2) / area as a multiplication: exact below k = 64, at
    // most one off above.
    const quint64 inverse = ((quint64(1) << 32) + area - 1) / area;
    for (int y = 0; y < h; ++y) {
        for (int r = 0; r < k; ++r)
            AddRow(totals.data(), image.constScanLine(y * k + r), rowBytes, r == 0);
        uchar *o = out.scanLine(y);
        const quint16 *t = totals.data();
        auto mean = [&](quint32 sum) { return uchar(((sum + area / 2) * inverse) >> 32); };
        for (int x = 0; x < w; ++x) {
            // Named sums, not an array, so that they stay in registers.
            quint32 s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            for (int j = 0; j < (K > 0 ? K : k); ++j) {
                const quint16 *p = t + j * B;
                s0 += p[0];
                if constexpr (B >= 3) {
                    s1 += p[1];
                    s2 += p[2];
                }
                if constexpr (B == 4)
                    s3 += p[3];
            }
            o[0] = mean(s0);
            if constexpr (B >= 3) {
                o[1] = mean(s1);
                o[2] = mean(s2);
            }
            if constexpr (B == 4)
                o[3] = mean(s3);
            t += k * B;
            o += B;
        }
    }
    return out;
}

template <int B>
QImage BoxReduceAny(const QImage &image, int k)
{
    switch (k) {
    case 2: return BoxReduce<B, 2>(image, k);
    case 3: return BoxReduce<B, 3>(image, k);
    case 4: return BoxReduce<B, 4>(image, k);
    default: return BoxReduce<B, 0>(image, k);
    }
}

// Bilinear resampling for the last step, after the block means, where the
// factor is below 2 either way: pixel centres mapped onto the source.
template <int B>
QImage Bilinear(const QImage &image, QSize size)
{
    QImage out(size, image.format());
    if (out.isNull())
        return out;
    const int sw = image.width();
    const int sh = image.height();
    struct Tap {
        int i0, i1;
        quint32 w1; // weight of i1 in 1/256
    };
    auto taps = [](int from, int to) {
        std::vector<Tap> t(static_cast<size_t>(to));
        const double scale = double(from) / to;
        for (int i = 0; i < to; ++i) {
            const double x = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(from - 1));
            const int i0 = int(x);
            t[size_t(i)] = {i0, std::min(i0 + 1, from - 1), quint32((x - i0) * 256 + 0.5)};
        }
        return t;
    };
    const std::vector<Tap> xs = taps(sw, size.width());
    const std::vector<Tap> ys = taps(sh, size.height());
    for (int y = 0; y < size.height(); ++y) {
        const Tap &ty = ys[size_t(y)];
        const uchar *r0 = image.constScanLine(ty.i0);
        const uchar *r1 = image.constScanLine(ty.i1);
        uchar *o = out.scanLine(y);
        for (const Tap &tx : xs) {
            const uchar *a = r0 + tx.i0 * B, *b = r0 + tx.i1 * B;
            const uchar *c = r1 + tx.i0 * B, *d = r1 + tx.i1 * B;
            for (int ch = 0; ch < B; ++ch) {
                const quint32 top = a[ch] * (256 - tx.w1) + b[ch] * tx.w1;
                const quint32 bottom = c[ch] * (256 - tx.w1) + d[ch] * tx.w1;
                o[ch] = uchar((top * (256 - ty.w1) + bottom * ty.w1 + 32768) >> 16);
            }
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
    const int bytes = PixelBytes(image.format());
    if (bytes == 0)
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage work = image;
    // Block totals stay within 16 bits up to k = 257.
    const int k = std::min({image.width() / size.width(), image.height() / size.height(), 257});
    if (k >= 2) {
        switch (bytes) {
        case 1: work = BoxReduceAny<1>(image, k); break;
        case 3: work = BoxReduceAny<3>(image, k); break;
        default: work = BoxReduceAny<4>(image, k); break;
        }
    }
    if (work.size() == size)
        return work;
    if (2 * size.width() <= work.width() || 2 * size.height() <= work.height())
        return work.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    switch (bytes) {
    case 1: return Bilinear<1>(work, size);
    case 3: return Bilinear<3>(work, size);
    default: return Bilinear<4>(work, size);
    }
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
