/*
 * Reduces an image in two stages: whole k x k block means first, then a bilinear step for what is
 * left when that is less than halving on each side. Only 1-, 3- and 4-byte formats are handled
 * here, and any other format goes to QImage::scaled. Both stages can be fed source rows in order,
 * part by part (TBlockMeans::AddRows, TBilinearRows::Advance). Each Take returns a null image
 * until all rows have arrived, so a caller can start reducing before the whole picture is decoded.
 */
#include "platform/ui/ImageReduction.h"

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
    // Sixteen bytes at a time, widened to two vectors of eight 16-bit totals; the scalar loop
    // finishes the rest.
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

// One row of block means from a row of k-row totals: each output pixel the
// rounded mean of a k x k block, for B bytes a pixel of 8-bit channels.
template <int B, int K>
void EmitMeans(const quint16 *t, uchar *o, int w, int k)
{
    // The multiplier is the ceiling of 2^32 / area, so k = 2 gives 2^30, and a sum of 10 yields
    // (10 + 2) * 2^30 >> 32 = 3, the mean 2.5 rounded up.
    const quint32 area = quint32(k) * quint32(k);
    // (sum + area / 2) / area as a multiplication: exact below k = 64, at
    // most one off above.
    const quint64 inverse = ((quint64(1) << 32) + area - 1) / area;
    auto mean = [&](quint32 sum) { return uchar(((sum + area / 2) * inverse) >> 32); };
    for (int x = 0; x < w; ++x) {
        // Named sums, not an array, so that they stay in registers.
        quint32 s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        // With K known at compile time the block-width loop has a fixed count; K = 0 uses the
        // runtime k.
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
        // One output pixel spans k source pixels of B bytes in the totals row.
        t += k * B;
        o += B;
    }
}

template <int B>
void EmitMeansAny(const quint16 *t, uchar *o, int w, int k)
{
    // Blocks of 2, 3 and 4 get loops of fixed count; larger ones use the general loop.
    switch (k) {
    case 2: EmitMeans<B, 2>(t, o, w, k); break;
    case 3: EmitMeans<B, 3>(t, o, w, k); break;
    case 4: EmitMeans<B, 4>(t, o, w, k); break;
    default: EmitMeans<B, 0>(t, o, w, k); break;
    }
}

void EmitMeansFor(int bytes, const quint16 *t, uchar *o, int w, int k)
{
    // PixelBytes gives only 0, 1, 3 or 4, and callers stop at 0, so the default here means 4
    // bytes.
    switch (bytes) {
    case 1: EmitMeansAny<1>(t, o, w, k); break;
    case 3: EmitMeansAny<3>(t, o, w, k); break;
    default: EmitMeansAny<4>(t, o, w, k); break;
    }
}

// o[i] = (top[i] * (256 - w1) + bottom[i] * w1 + 32768) >> 16 for values of
// at most 255 * 256. With v = 256 * hi + lo (both at most 255) each weighted
// sum of halves stays within 16 bits, and the result is
// (hiSum + (loSum >> 8) + 128) >> 8, exactly.
void BlendRows(const quint16 *top, const quint16 *bottom, uchar *o, size_t n, quint32 w1)
{
    const quint32 w0 = 256 - w1;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i vw0 = _mm_set1_epi16(short(w0));
    const __m128i vw1 = _mm_set1_epi16(short(w1));
    const __m128i low = _mm_set1_epi16(0xFF);
    const __m128i half = _mm_set1_epi16(128);
    auto blend8 = [&](size_t at) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i *>(top + at));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bottom + at));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(t, 8), vw0),
                                         _mm_mullo_epi16(_mm_srli_epi16(b, 8), vw1));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(t, low), vw0),
                                         _mm_mullo_epi16(_mm_and_si128(b, low), vw1));
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(lo, 8)), half), 8);
    };
    for (; i + 16 <= n; i += 16) {
        // Each half yields eight results of at most 255, packed into sixteen bytes.
        const __m128i bytes = _mm_packus_epi16(blend8(i), blend8(i + 8));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + i), bytes);
    }
#endif
    for (; i < n; ++i)
        o[i] = uchar((top[i] * w0 + bottom[i] * w1 + 32768) >> 16);
}

template <int B>
void InterpolateRow(const uchar *r, const TBilinearRows::Tap *tx, const TBilinearRows::Tap *txEnd,
                    quint16 *h)
{
    // Each channel becomes a*(256 - w1) + b*w1, at most 255 * 256, the range BlendRows expects.
    for (; tx != txEnd; ++tx) {
        const uchar *a = r + tx->i0 * B, *b = r + tx->i1 * B;
        const quint32 w0 = 256 - tx->w1, w1 = tx->w1;
        h[0] = quint16(a[0] * w0 + b[0] * w1);
        if constexpr (B >= 3) {
            h[1] = quint16(a[1] * w0 + b[1] * w1);
            h[2] = quint16(a[2] * w0 + b[2] * w1);
        }
        if constexpr (B == 4)
            h[3] = quint16(a[3] * w0 + b[3] * w1);
        h += B;
    }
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
    // A wanted size of 0 on either side is taken as 1.
    size = size.expandedTo(QSize(1, 1));
    if (image.isNull())
        return image;
    const int bytes = PixelBytes(image.format());
    if (bytes == 0)
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A 1000x800 image wanted at 300x300 gives k = min(3, 2) = 2, so 500x400 means are made first,
    // then a bilinear step to 300x300. A k below 2 skips the block stage, which includes
    // enlargement.
    const int k = BlockFactor(image.size(), size);
    if (k < 2)
        return ReduceFromBlocks(image, size);
    TBlockMeans means(image.size(), image.format(), k);
    means.AddRows(image.constBits(), image.bytesPerLine(), 0, image.height());
    return ReduceFromBlocks(means.Take(), size);
}

int BlockFactor(QSize image, QSize size)
{
    // A side of the image smaller than the wanted one gives 0.
    size = size.expandedTo(QSize(1, 1));
    // Block totals stay within 16 bits up to k = 257.
    return std::min({image.width() / size.width(), image.height() / size.height(), 257});
}

TBlockMeans::TBlockMeans(QSize source, QImage::Format format, int k)
    : bytes_(PixelBytes(format)), k_(k), sourceHeight_(source.height())
{
    // When the means image is left null, the format is not handled, k is below 2 or the source is
    // smaller than one block, and AddRows then marks the reduction broken.
    if (bytes_ == 0 || k < 2 || source.width() < k || source.height() < k)
        return;
    means_ = QImage(source.width() / k, source.height() / k, format);
    if (means_.isNull())
        return;
    // One row of k-row totals covers only whole blocks, means width * k pixels, so the last width
    // % k source columns are never added.
    totals_.resize(static_cast<size_t>(means_.width()) * size_t(k) * size_t(bytes_));
}

void TBlockMeans::AddRows(const uchar *first, qsizetype stride, int y, int count) noexcept
{
    // Rows must come in order with no gap or repeat; one out-of-order call breaks the reduction
    // for good, and Take then returns a null image.
    if (means_.isNull() || y != nextRow_) {
        broken_ = true;
        return;
    }
    const int rowBytes = int(totals_.size());
    for (int i = 0; i < count; ++i, ++nextRow_) {
        const int outY = nextRow_ / k_;
        if (outY >= means_.height())
            continue; // the last k - 1 rows at most are left out
        // The first row of a block overwrites the totals instead of adding, so no clearing is
        // needed between blocks; the last row emits one means row.
        const int r = nextRow_ % k_;
        AddRow(totals_.data(), first + qsizetype(i) * stride, rowBytes, r == 0);
        if (r == k_ - 1)
            EmitMeansFor(bytes_, totals_.data(), means_.scanLine(outY), means_.width(), k_);
    }
}

// Counts the finished means rows, so a caller feeding rows in parts knows how much of the result
// is ready.
int TBlockMeans::MeansRowsDone() const
{
    if (broken_ || means_.isNull())
        return 0;
    return std::min(nextRow_ / k_, means_.height());
}

QImage TBlockMeans::Take()
{
    // The means exist only after every source row, including the dropped bottom ones, has been
    // passed.
    if (broken_ || nextRow_ != sourceHeight_)
        return QImage();
    return std::move(means_);
}

QImage ReduceFromBlocks(const QImage &work, QSize size)
{
    size = size.expandedTo(QSize(1, 1));
    if (work.isNull())
        return work;
    const int bytes = PixelBytes(work.format());
    if (bytes == 0)
        return work.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // An equal size is returned as it is; so are block means that already hit the wanted size
    // exactly, as 1000x1000 wanted at 100x100 does with k = 10.
    if (work.size() == size)
        return work;
    // Block means can still be over twice as large on the side that did not set k, and that case
    // is left to QImage::scaled.
    if (!BilinearStep(work.size(), size))
        return work.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    TBilinearRows rows(work.size(), size, work.format());
    rows.Advance(work, work.height());
    return rows.Take();
}

bool BilinearStep(QSize from, QSize to)
{
    // 500 to 300 passes (600 > 500), 700 to 300 does not; any enlargement passes.
    return from != to && 2 * to.width() > from.width() && 2 * to.height() > from.height();
}

// Pixel centres mapped onto the source.
std::vector<TBilinearRows::Tap> TBilinearRows::Taps(int from, int to)
{
    std::vector<Tap> t(static_cast<size_t>(std::max(to, 0)));
    const double scale = double(from) / to;
    for (int i = 0; i < to; ++i) {
        // The output pixel's centre taken to source pixel coordinates and kept inside the row:
        // from 4 to 3, i = 2 lands at 2.83, giving i0 = 2, i1 = 3, w1 = 213.
        const double x = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(from - 1));
        const int i0 = int(x);
        // The second tap is clamped at the last pixel, and w1 is the fraction in 256ths, rounded.
        t[size_t(i)] = {i0, std::min(i0 + 1, from - 1), quint32((x - i0) * 256 + 0.5)};
    }
    return t;
}

TBilinearRows::TBilinearRows(QSize from, QSize to, QImage::Format format)
    : bytes_(PixelBytes(format)), from_(from)
{
    if (bytes_ == 0 || from.isEmpty() || to.isEmpty())
        return;
    out_ = QImage(to, format);
    if (out_.isNull())
        return;
    xs_ = Taps(from.width(), to.width());
    ys_ = Taps(from.height(), to.height());
    // Two interpolated source rows, one for each vertical tap of an output row.
    const size_t n = size_t(to.width()) * size_t(bytes_);
    across_[0].resize(n);
    across_[1].resize(n);
}

// Separable: each source row used is interpolated across once, into 16 bits
// a channel (at most 255 * 256), and kept while the next output row needs
// it; the vertical step then gives exactly the two-way formula.
const quint16 *TBilinearRows::Across(const QImage &source, int row)
{
    for (int s = 0; s < 2; ++s)
        if (held_[s] == row)
            return across_[s].data();
    // Replace the one the current pair does not need: the older row.
    const int s = held_[0] < held_[1] ? 0 : 1;
    held_[s] = row;
    const uchar *r = source.constScanLine(row);
    quint16 *h = across_[s].data();
    const Tap *begin = xs_.data(), *end = begin + xs_.size();
    switch (bytes_) {
    case 1: InterpolateRow<1>(r, begin, end, h); break;
    case 3: InterpolateRow<3>(r, begin, end, h); break;
    default: InterpolateRow<4>(r, begin, end, h); break;
    }
    return across_[s].data();
}

void TBilinearRows::Advance(const QImage &source, int rows) noexcept
{
    // A source of another size or pixel width than the one planned for is ignored, leaving the
    // output unfinished.
    if (out_.isNull() || source.size() != from_ || PixelBytes(source.format()) != bytes_)
        return;
    // `rows` is the number of source rows available so far; calling again with a larger count
    // continues where the last call stopped.
    rows = std::min(rows, source.height());
    const size_t n = size_t(out_.width()) * size_t(bytes_);
    // An output row is made only once its lower tap row has arrived.
    for (; nextY_ < out_.height() && ys_[size_t(nextY_)].i1 < rows; ++nextY_) {
        const Tap &ty = ys_[size_t(nextY_)];
        const quint16 *top = Across(source, ty.i0);
        const quint16 *bottom = Across(source, ty.i1);
        BlendRows(top, bottom, out_.scanLine(nextY_), n, ty.w1);
    }
}

QImage TBilinearRows::Take()
{
    // Unfinished output, or output that could not be made, gives a null image.
    if (out_.isNull() || nextY_ != out_.height())
        return QImage();
    return std::move(out_);
}

} // namespace platform
