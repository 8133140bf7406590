#include "catalog/tmcolors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TMCOLORS_X86 1
#endif

// How the walk is computed.
//
// The target pixel (i, j) covers the span [x0, x0 + rx) x [y0, y0 + ry); the
// span is cut at whole source coordinates into pieces, visited row by row from
// the top and left to right. x0 restarts at 0 on every target row, so the
// pieces across (column, width) are the same for every target row: they are
// walked once per call into a table of Wt columns x NX slots (shorter spans are
// padded with zero-weight slots). The piece rows of a target row are walked as
// the row is made; for each piece row, every target pixel of the row takes its
// pieces in order, so each pixel still sums its pieces in the order above.
//
// Totals are single-precision and rounded after every addition. A product
// byte x weight is exact in extended precision, so "total := total + byte x w"
// is one fused multiply-add in single precision: one rounding of the exact
// value. The weight total rides along as a fourth channel whose "byte" is 1.
// Pieces outside the source (the running positions can drift a sliver past the
// edge) read a pixel of 0, 0, 0 that still carries its weight.

namespace vitrane {

namespace {

// ---- weights ---------------------------------------------------------------

constexpr long double kTenth = 0.1; // the double nearest to one tenth, not 0.1L

int tenthsOf(long double area)
{
    return static_cast<int>(std::nearbyint(area / kTenth));
}

// w(area) = Nearest(area / 0.1) * 0.1 stored as float, for 0 <= area <= 1.
// area is a product of two floats, exact in double; Nearest(area / 0.1) only
// grows with area, so it is found by comparing with the smallest double area
// that reaches each count of tenths.
class WeightTable {
public:
    WeightTable()
    {
        weight_[0] = 0.0f;
        threshold_[0] = -std::numeric_limits<double>::infinity();
        threshold_[11] = std::numeric_limits<double>::infinity();
        for (int n = 1; n <= 10; ++n) {
            std::uint64_t lo = 0, hi = bitsOf(2.0);
            while (lo < hi) {
                const std::uint64_t mid = lo + (hi - lo) / 2;
                if (tenthsOf(doubleOf(mid)) >= n)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            threshold_[n] = doubleOf(lo);
            weight_[n] = static_cast<float>(n * kTenth);
            if (static_cast<float>(n * 0.1) != weight_[n])
                tenthsByProduct_ = false;
        }
    }

    // Branch-free: area * 10 rounded is within one of the answer.
    float of(double area) const
    {
        int n = std::clamp(static_cast<int>(area * 10.0 + 0.5), 0, 10);
        n += area >= threshold_[n + 1];
        n -= area < threshold_[n];
        return weight_[n];
    }

    // True when float(n * 0.1) computed in double gives every weight_[n], so
    // vector code may compute weights instead of looking them up.
    bool tenthsByProduct() const { return tenthsByProduct_; }

private:
    static std::uint64_t bitsOf(double d)
    {
        std::uint64_t u;
        std::memcpy(&u, &d, sizeof u);
        return u;
    }
    static double doubleOf(std::uint64_t u)
    {
        double d;
        std::memcpy(&d, &u, sizeof d);
        return d;
    }

    double threshold_[12]; // [n]: the least area that weighs n tenths; [11] = +inf
    bool tenthsByProduct_ = true;
    float weight_[11];
};

const WeightTable &weights()
{
    static const WeightTable table;
    return table;
}

// ---- the walk --------------------------------------------------------------

// The integer part of x >= 0. truncl/ceill switch the x87 rounding mode on
// every call, which costs more than the rest of a walk step.
std::int64_t wholePart(long double x)
{
    auto i = static_cast<std::int64_t>(static_cast<double>(x)); // within one of the answer
    if (static_cast<long double>(i) > x)
        --i;
    else if (static_cast<long double>(i + 1) <= x)
        ++i;
    return i;
}

std::int64_t ceilOf(long double x)
{
    const std::int64_t i = wholePart(x);
    return static_cast<long double>(i) < x ? i + 1 : i;
}

// Cuts the span from `start` of length `ratio` into pieces and calls
// visit(index, size) for each, in order; index is the source column or row the
// piece lies in. Returns false when visit does, or when the walk has not ended
// after maxPieces pieces (a guard: a span never has more than ratio + 3).
template <class Visit>
bool walkSpan(float start, float ratio, int maxPieces, Visit &&visit)
{
    float o = 0.0f;
    for (int count = 1;; ++count) {
        const long double at = static_cast<long double>(start) + o;
        const long double rest = 1.0L - (at - wholePart(at)); // 1 - Frac(start + o)
        float size;
        if (rest + o >= static_cast<long double>(ratio)) {
            size = static_cast<float>(static_cast<long double>(ratio) - o);
            o = ratio;
        } else {
            size = static_cast<float>(rest);
            o = static_cast<float>(static_cast<long double>(o) + size);
        }
        const long double end = static_cast<long double>(start) + o;
        if (!(end > 0.0L && end < 2e9L))
            return false;
        if (!visit(ceilOf(end) - 1, size))
            return false;
        if (o == ratio)
            return true;
        if (count >= maxPieces)
            return false;
    }
}

// Nearest, halves to even (the FPU's default rounding), without a library call.
int roundHalfEven(double v)
{
#ifdef TMCOLORS_X86
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return static_cast<int>(std::lrint(v));
#endif
}

float ratioOf(int source, int target)
{
    return static_cast<float>(static_cast<long double>(source) / target);
}

float advance(float position, float ratio)
{
    return static_cast<float>(static_cast<long double>(position) + ratio);
}

int pieceBound(float ratio)
{
    return static_cast<int>(std::ceil(ratio)) + 4;
}

// ---- inner loops -----------------------------------------------------------

// A row buffer holds 4 floats a column: the three bytes and 1.

// The weights of the pieces of one piece row of height ph below 1: whole
// columns weigh w(ph), part columns w(width * ph).
struct RowWeightsJob {
    const float *unit;            // per slot: 1 for a whole column, else 0
    std::int64_t slotCount;
    const std::int32_t *partSlot; // the slots of part columns
    const double *partWidth;      // and their widths
    int parts;
    float *out;                   // per slot
};

// One piece row added into the totals of every target pixel of a target row.
struct AccumulateJob {
    const float *row;          // the piece row's source row, 4 floats a column
    const std::int32_t *off;   // per slot: offset of its column in `row`
    const std::int32_t *start; // per target column: offset of its first slot's column
    const std::int32_t *group; // per group of 4 target columns, 3 values: the most slots any
                               // of them uses, negative when a column's slots are not
                               // consecutive columns from `start`; then [lo, hi), slots
                               // that are whole columns in all four

    int columns;
    int nx;                    // slots per target column
    float *acc;                // per target column: 3 byte totals and the weight total
};

struct Loops {
    void (*rowWeights)(const RowWeightsJob &job, float ph);
    void (*convertBgr)(const uchar *src, int width, float *row);
    void (*convertGray)(const uchar *src, int width, float *row);
    // acc[i] += row[slot] * w[slot] over the slots of target column i, in
    // order; `middle` is the weight of every whole-column slot in w.
    void (*accumulate)(const AccumulateJob &job, const float *w, float middle);
    // Writes Nearest(total / weight total) for each byte place; false when a
    // weight total is 0.
    bool (*finish)(const float *acc, int columns, uchar *out);
};

void rowWeightsPortable(const RowWeightsJob &job, float ph)
{
    const WeightTable &table = weights();
    const float whole = table.of(ph);
    for (std::int64_t n = 0; n < job.slotCount; ++n)
        job.out[n] = job.unit[n] * whole;
    for (int k = 0; k < job.parts; ++k)
        job.out[job.partSlot[k]] = table.of(job.partWidth[k] * ph);
}

void convertBgrPortable(const uchar *src, int width, float *row)
{
    for (int p = 0; p < width; ++p, src += 3, row += 4) {
        row[0] = src[0];
        row[1] = src[1];
        row[2] = src[2];
        row[3] = 1.0f;
    }
}

void convertGrayPortable(const uchar *src, int width, float *row)
{
    for (int p = 0; p < width; ++p, row += 4) {
        row[0] = row[1] = row[2] = src[p];
        row[3] = 1.0f;
    }
}

void accumulatePortable(const AccumulateJob &job, const float *w, float)
{
    const std::int32_t *off = job.off;
    float *acc = job.acc;
    for (int i = 0; i < job.columns; ++i, off += job.nx, w += job.nx, acc += 4) {
        float a0 = acc[0], a1 = acc[1], a2 = acc[2], a3 = acc[3];
        for (int s = 0; s < job.nx; ++s) {
            const float *px = job.row + off[s];
            const float ws = w[s];
            a0 = std::fma(px[0], ws, a0);
            a1 = std::fma(px[1], ws, a1);
            a2 = std::fma(px[2], ws, a2);
            a3 = std::fma(px[3], ws, a3);
        }
        acc[0] = a0;
        acc[1] = a1;
        acc[2] = a2;
        acc[3] = a3;
    }
}

bool finishPortable(const float *acc, int columns, uchar *out)
{
    for (int i = 0; i < columns; ++i, acc += 4, out += 3) {
        if (acc[3] == 0.0f) // every piece weighed 0: the mean is 0 / 0
            return false;
        for (int k = 0; k < 3; ++k) {
            const int v = roundHalfEven(static_cast<double>(acc[k]) / acc[3]);
            out[k] = static_cast<uchar>(std::clamp(v, 0, 255));
        }
    }
    return true;
}

#ifdef TMCOLORS_X86

// Nearest(area / 0.1) taken from the double quotient equals the one taken from
// the extended quotient unless the double quotient is exactly a half: then
// the two can differ, and the table decides.
__attribute__((target("avx2,fma"))) void rowWeightsAvx2(const RowWeightsJob &job, float ph)
{
    const WeightTable &table = weights();
    const float whole = table.of(ph);
    const __m256 whole8 = _mm256_set1_ps(whole);
    std::int64_t n = 0;
    for (; n + 8 <= job.slotCount; n += 8)
        _mm256_storeu_ps(job.out + n, _mm256_mul_ps(_mm256_loadu_ps(job.unit + n), whole8));
    for (; n < job.slotCount; ++n)
        job.out[n] = job.unit[n] * whole;

    const __m256d height = _mm256_set1_pd(ph);
    const __m256d tenth = _mm256_set1_pd(0.1);
    const __m256d half = _mm256_set1_pd(0.5);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d ten = _mm256_set1_pd(10.0);
    int k = 0;
    if (table.tenthsByProduct()) {
        for (; k + 4 <= job.parts; k += 4) {
            const __m256d area = _mm256_mul_pd(_mm256_loadu_pd(job.partWidth + k), height);
            const __m256d q = _mm256_div_pd(area, tenth);
            const __m256d n = _mm256_min_pd(
                _mm256_max_pd(_mm256_round_pd(q, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC),
                              zero),
                ten);
            alignas(16) float w[4];
            _mm_store_ps(w, _mm256_cvtpd_ps(_mm256_mul_pd(n, tenth)));
            const std::int32_t *slot = job.partSlot + k;
            job.out[slot[0]] = w[0];
            job.out[slot[1]] = w[1];
            job.out[slot[2]] = w[2];
            job.out[slot[3]] = w[3];
            const __m256d tie =
                _mm256_cmp_pd(_mm256_sub_pd(q, _mm256_floor_pd(q)), half, _CMP_EQ_OQ);
            if (const int ties = _mm256_movemask_pd(tie)) {
                for (int l = 0; l < 4; ++l)
                    if ((ties >> l) & 1)
                        job.out[slot[l]] = table.of(job.partWidth[k + l] * ph);
            }
        }
    }
    for (; k < job.parts; ++k)
        job.out[job.partSlot[k]] = table.of(job.partWidth[k] * ph);
}

// Four pixels from one 16-byte load: each 128-bit half of a shuffle spreads
// one pixel's three bytes into 32-bit lanes.
__attribute__((target("avx2,fma"))) void convertBgrAvx2(const uchar *src, int width, float *row)
{
    const __m256i firstTwo = _mm256_setr_epi8(0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, -1, -1,
                                              -1, -1, 3, -1, -1, -1, 4, -1, -1, -1, 5, -1, -1, -1,
                                              -1, -1, -1, -1);
    const __m256i lastTwo = _mm256_setr_epi8(6, -1, -1, -1, 7, -1, -1, -1, 8, -1, -1, -1, -1, -1,
                                             -1, -1, 9, -1, -1, -1, 10, -1, -1, -1, 11, -1, -1, -1,
                                             -1, -1, -1, -1);
    const __m256 one = _mm256_setr_ps(0, 0, 0, 1, 0, 0, 0, 1);
    int p = 0;
    // 16 bytes are read for 4 pixels (12 bytes), so stop 2 pixels early.
    for (; p + 6 <= width; p += 4) {
        const __m256i v = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + 3 * p)));
        const __m256 lo = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, firstTwo));
        const __m256 hi = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(v, lastTwo));
        _mm256_store_ps(row + 4 * p, _mm256_or_ps(lo, one));
        _mm256_store_ps(row + 4 * p + 8, _mm256_or_ps(hi, one));
    }
    convertBgrPortable(src + 3 * p, width - p, row + 4 * p);
}

__attribute__((target("avx2,fma"))) void convertGrayAvx2(const uchar *src, int width, float *row)
{
    const __m128i spread = _mm_setr_epi8(0, 0, 0, -1, 1, 1, 1, -1, 2, 2, 2, -1, 3, 3, 3, -1);
    const __m256 one = _mm256_setr_ps(0, 0, 0, 1, 0, 0, 0, 1);
    int p = 0;
    for (; p + 4 <= width; p += 4) {
        std::int32_t four;
        std::memcpy(&four, src + p, 4);
        const __m128i q = _mm_shuffle_epi8(_mm_cvtsi32_si128(four), spread);
        const __m256 lo = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(q));
        const __m256 hi = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_srli_si128(q, 8)));
        _mm256_store_ps(row + 4 * p, _mm256_or_ps(lo, one));
        _mm256_store_ps(row + 4 * p + 8, _mm256_or_ps(hi, one));
    }
    convertGrayPortable(src + p, width - p, row + 4 * p);
}

// Four target columns at a time: four independent chains of multiply-adds.
// Slots that are whole columns in all four weigh `middle`: a whole piece row
// (middle 1) adds them, which is the same rounding as the multiply-add.
__attribute__((target("avx2,fma"))) void accumulateAvx2(const AccumulateJob &job, const float *w,
                                                       float middle)
{
    const int nx = job.nx;
    const float *row = job.row;
    int i = 0;
    for (; i + 4 <= job.columns; i += 4) {
        const float *w0 = w + i * nx;
        const float *w1 = w0 + nx;
        const float *w2 = w1 + nx;
        const float *w3 = w2 + nx;
        float *acc = job.acc + 4 * i;
        __m128 a0 = _mm_load_ps(acc), a1 = _mm_load_ps(acc + 4);
        __m128 a2 = _mm_load_ps(acc + 8), a3 = _mm_load_ps(acc + 12);
        const std::int32_t *group = job.group + 3 * (i / 4);
        const std::int32_t used = group[0];
        if (used > 0) {
            const float *p0 = row + job.start[i], *p1 = row + job.start[i + 1];
            const float *p2 = row + job.start[i + 2], *p3 = row + job.start[i + 3];
            const int lo = group[1], hi = group[2];
            for (int s = 0; s < lo; ++s) {
                a0 = _mm_fmadd_ps(_mm_load_ps(p0 + 4 * s), _mm_broadcast_ss(w0 + s), a0);
                a1 = _mm_fmadd_ps(_mm_load_ps(p1 + 4 * s), _mm_broadcast_ss(w1 + s), a1);
                a2 = _mm_fmadd_ps(_mm_load_ps(p2 + 4 * s), _mm_broadcast_ss(w2 + s), a2);
                a3 = _mm_fmadd_ps(_mm_load_ps(p3 + 4 * s), _mm_broadcast_ss(w3 + s), a3);
            }
            if (middle == 1.0f) {
                for (int s = lo; s < hi; ++s) {
                    a0 = _mm_add_ps(a0, _mm_load_ps(p0 + 4 * s));
                    a1 = _mm_add_ps(a1, _mm_load_ps(p1 + 4 * s));
                    a2 = _mm_add_ps(a2, _mm_load_ps(p2 + 4 * s));
                    a3 = _mm_add_ps(a3, _mm_load_ps(p3 + 4 * s));
                }
            } else {
                const __m128 m = _mm_set1_ps(middle);
                for (int s = lo; s < hi; ++s) {
                    a0 = _mm_fmadd_ps(_mm_load_ps(p0 + 4 * s), m, a0);
                    a1 = _mm_fmadd_ps(_mm_load_ps(p1 + 4 * s), m, a1);
                    a2 = _mm_fmadd_ps(_mm_load_ps(p2 + 4 * s), m, a2);
                    a3 = _mm_fmadd_ps(_mm_load_ps(p3 + 4 * s), m, a3);
                }
            }
            for (int s = hi; s < used; ++s) {
                a0 = _mm_fmadd_ps(_mm_load_ps(p0 + 4 * s), _mm_broadcast_ss(w0 + s), a0);
                a1 = _mm_fmadd_ps(_mm_load_ps(p1 + 4 * s), _mm_broadcast_ss(w1 + s), a1);
                a2 = _mm_fmadd_ps(_mm_load_ps(p2 + 4 * s), _mm_broadcast_ss(w2 + s), a2);
                a3 = _mm_fmadd_ps(_mm_load_ps(p3 + 4 * s), _mm_broadcast_ss(w3 + s), a3);
            }
        } else {
            const std::int32_t *o0 = job.off + i * nx;
            const std::int32_t *o1 = o0 + nx, *o2 = o1 + nx, *o3 = o2 + nx;
            for (int s = 0; s < -used; ++s) {
                a0 = _mm_fmadd_ps(_mm_load_ps(row + o0[s]), _mm_broadcast_ss(w0 + s), a0);
                a1 = _mm_fmadd_ps(_mm_load_ps(row + o1[s]), _mm_broadcast_ss(w1 + s), a1);
                a2 = _mm_fmadd_ps(_mm_load_ps(row + o2[s]), _mm_broadcast_ss(w2 + s), a2);
                a3 = _mm_fmadd_ps(_mm_load_ps(row + o3[s]), _mm_broadcast_ss(w3 + s), a3);
            }
        }
        _mm_store_ps(acc, a0);
        _mm_store_ps(acc + 4, a1);
        _mm_store_ps(acc + 8, a2);
        _mm_store_ps(acc + 12, a3);
    }
    for (; i < job.columns; ++i) {
        const std::int32_t *o = job.off + i * nx;
        const float *ws = w + i * nx;
        float *acc = job.acc + 4 * i;
        __m128 a = _mm_load_ps(acc);
        for (int s = 0; s < nx; ++s)
            a = _mm_fmadd_ps(_mm_load_ps(row + o[s]), _mm_broadcast_ss(ws + s), a);
        _mm_store_ps(acc, a);
    }
}

// The four totals divided by the weight total in double, rounded half to
// even by the conversion (the default rounding mode), packed to bytes.
__attribute__((target("avx2,fma"))) bool finishAvx2(const float *acc, int columns, uchar *out)
{
    for (int i = 0; i < columns; ++i, acc += 4, out += 3) {
        if (acc[3] == 0.0f) // every piece weighed 0: the mean is 0 / 0
            return false;
        const __m256d totals = _mm256_cvtps_pd(_mm_load_ps(acc));
        const __m256d q = _mm256_div_pd(totals, _mm256_permute4x64_pd(totals, 0xFF));
        const __m128i n = _mm256_cvtpd_epi32(q);
        const __m128i bytes = _mm_packus_epi16(_mm_packus_epi32(n, n), _mm_setzero_si128());
        const std::uint32_t four = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
        if (i + 1 < columns) {
            std::memcpy(out, &four, 4); // the fourth byte is overwritten by the next pixel
        } else {
            out[0] = static_cast<uchar>(four);
            out[1] = static_cast<uchar>(four >> 8);
            out[2] = static_cast<uchar>(four >> 16);
        }
    }
    return true;
}

#endif

const Loops &loopsFor(TResampleLoops which)
{
    static const Loops portable{rowWeightsPortable, convertBgrPortable, convertGrayPortable,
                                accumulatePortable, finishPortable};
#ifdef TMCOLORS_X86
    static const Loops avx2{rowWeightsAvx2, convertBgrAvx2, convertGrayAvx2, accumulateAvx2,
                            finishAvx2};
    static const bool hasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    if (which == TResampleLoops::Fastest && hasAvx2)
        return avx2;
#else
    (void)which;
#endif
    return portable;
}

// ---- scratch ---------------------------------------------------------------

struct FreeDeleter {
    void operator()(float *p) const { std::free(p); }
};

// Carves the one scratch block of a call into 32-byte aligned arrays.
class ScratchLayout {
public:
    // Returns the offset (in floats) of a new array of n floats; callers bound n.
    std::int64_t add(std::int64_t n)
    {
        const std::int64_t at = size_;
        size_ += (n + 7) / 8 * 8;
        return at;
    }
    std::int64_t size() const { return size_; }

private:
    std::int64_t size_ = 0;
};

} // namespace

QImage ResampleBitmap(const QImage &source, int width, int height, TResampleLoops which)
{
    const QImage::Format format = source.format();
    if (source.isNull() || (format != QImage::Format_BGR888 && format != QImage::Format_Grayscale8))
        return {};
    if (width < 1 || height < 1) // the ratio would divide by zero
        return {};
    const int ws = source.width();
    const int hs = source.height();
    const float rx = ratioOf(ws, width);
    const float ry = ratioOf(hs, height);
    const int maxX = pieceBound(rx);
    const int maxY = pieceBound(ry);

    // Pieces across: first their number and reach, then the table.
    int nx = 0;
    std::int64_t rowColumns = ws;
    {
        float x0 = 0.0f;
        for (int i = 0; i < width; ++i) {
            int count = 0;
            std::int64_t first = -1;
            const bool ok = walkSpan(x0, rx, maxX, [&](std::int64_t c, float) {
                if (first < 0)
                    first = c;
                ++count;
                rowColumns = std::max(rowColumns, c + 1);
                return true;
            });
            if (!ok)
                return {};
            nx = std::max(nx, count);
            rowColumns = std::max(rowColumns, first + maxX); // room for padding slots
            x0 = advance(x0, rx);
        }
    }
    const std::int64_t entries = std::int64_t(width) * nx;
    // Keeps the scratch block within reason (at most about 150 MB).
    if (entries > (std::int64_t(1) << 24) || rowColumns > (std::int64_t(1) << 24))
        return {};
    QImage result(width, height, QImage::Format_BGR888);
    if (result.isNull())
        return {};

    ScratchLayout layout;
    const std::int64_t atOff = layout.add(entries);
    const std::int64_t atStart = layout.add(width);
    const std::int64_t atGroup = layout.add(3 * (width / 4 + 1));
    const std::int64_t atSize = layout.add(entries);
    const std::int64_t atWhole = layout.add(entries);
    const std::int64_t atUnit = layout.add(entries);
    const std::int64_t atRowWeights = layout.add(entries);
    const std::int64_t atPartSlot = layout.add(entries);
    const std::int64_t atPartWidth = layout.add(2 * entries);
    const std::int64_t atAcc = layout.add(std::int64_t(width) * 4);
    const std::int64_t atRow = layout.add(rowColumns * 4);
    const std::size_t bytes = std::size_t(layout.size()) * sizeof(float);
    std::unique_ptr<float, FreeDeleter> block(static_cast<float *>(std::aligned_alloc(32, bytes)));
    if (!block)
        return {};
    float *const base = block.get();
    auto *off = reinterpret_cast<std::int32_t *>(base + atOff);
    auto *start = reinterpret_cast<std::int32_t *>(base + atStart);
    auto *group = reinterpret_cast<std::int32_t *>(base + atGroup);
    float *pieceWidth = base + atSize;
    float *wholeWeights = base + atWhole;     // weights of a piece row of height 1
    float *unit = base + atUnit;              // 1 where the piece is a whole column, else 0
    float *rowWeights = base + atRowWeights;  // weights of the current part piece row
    auto *partSlot = reinterpret_cast<std::int32_t *>(base + atPartSlot);
    auto *partWidth = reinterpret_cast<double *>(base + atPartWidth);
    float *acc = base + atAcc;
    float *row = base + atRow;

    const WeightTable &table = weights();
    int parts = 0;
    {
        float x0 = 0.0f;
        for (int i = 0; i < width; ++i) {
            int s = 0;
            const int first = i * nx;
            bool consecutive = true;
            walkSpan(x0, rx, maxX, [&](std::int64_t c, float size) {
                off[first + s] = static_cast<std::int32_t>(c * 4);
                consecutive = consecutive && off[first + s] == off[first] + 4 * s;
                pieceWidth[first + s] = size;
                ++s;
                return true;
            });
            const int count = s;
            for (; s < nx; ++s) { // padding: weighs 0, reads a real column
                off[first + s] = off[first + s - 1];
                pieceWidth[first + s] = 0.0f;
            }
            start[i] = off[first];
            // The run of whole columns, and what the group of four shares.
            int lo = 0;
            while (lo < count && pieceWidth[first + lo] != 1.0f)
                ++lo;
            int hi = lo;
            while (hi < count && pieceWidth[first + hi] == 1.0f)
                ++hi;
            std::int32_t *g = group + 3 * (i / 4);
            if (i % 4 == 0) {
                g[0] = count;
                g[1] = lo;
                g[2] = hi;
            } else {
                g[0] = std::max(std::abs(g[0]), count) * (g[0] < 0 ? -1 : 1);
                g[1] = std::max(g[1], lo);
                g[2] = std::min(g[2], hi);
            }
            if (!consecutive)
                g[0] = -std::abs(g[0]);
            if (g[2] < g[1])
                g[2] = g[1];
            x0 = advance(x0, rx);
        }
        for (std::int64_t n = 0; n < entries; ++n) {
            const float pw = pieceWidth[n];
            wholeWeights[n] = table.of(pw);
            unit[n] = pw == 1.0f ? 1.0f : 0.0f;
            if (pw != 1.0f && pw != 0.0f) {
                partSlot[parts] = static_cast<std::int32_t>(n);
                partWidth[parts] = pw;
                ++parts;
            }
        }
    }
    // Columns past the source's right edge (drift, padding) read 0, 0, 0 and
    // weigh in.
    for (std::int64_t c = ws; c < rowColumns; ++c) {
        float *px = row + 4 * c;
        px[0] = px[1] = px[2] = 0.0f;
        px[3] = 1.0f;
    }

    uchar *const out = result.bits();
    const qsizetype outStride = result.bytesPerLine();
    const uchar *const src = source.constBits();
    const qsizetype srcStride = source.bytesPerLine();
    const Loops &loops = loopsFor(which);
    const bool gray = format == QImage::Format_Grayscale8;

    std::int64_t rowInBuffer = -1;
    auto loadRow = [&](std::int64_t r) {
        if (r >= hs)
            r = hs; // every row past the bottom edge reads 0, 0, 0
        if (r == rowInBuffer)
            return;
        if (r == hs) {
            for (int c = 0; c < ws; ++c) {
                float *px = row + 4 * c;
                px[0] = px[1] = px[2] = 0.0f;
                px[3] = 1.0f;
            }
        } else if (gray) {
            loops.convertGray(src + r * srcStride, ws, row);
        } else {
            loops.convertBgr(src + r * srcStride, ws, row);
        }
        rowInBuffer = r;
    };
    const RowWeightsJob partRow{unit, entries, partSlot, partWidth, parts, rowWeights};
    const AccumulateJob pieceRow{row, off, start, group, width, nx, acc};

    float y0 = 0.0f;
    for (int j = 0; j < height; ++j) {
        std::fill(acc, acc + std::int64_t(width) * 4, 0.0f);
        const bool ok = walkSpan(y0, ry, maxY, [&](std::int64_t r, float ph) {
            if (table.of(ph) == 0.0f)
                return true; // a sliver: every piece weighs 0 and adds exactly nothing
            loadRow(r);
            if (ph == 1.0f) {
                loops.accumulate(pieceRow, wholeWeights, 1.0f);
            } else {
                loops.rowWeights(partRow, ph);
                loops.accumulate(pieceRow, rowWeights, table.of(ph));
            }
            return true;
        });
        if (!ok || !loops.finish(acc, width, out + j * outStride))
            return {};
        y0 = advance(y0, ry);
    }
    return result;
}

} // namespace vitrane
