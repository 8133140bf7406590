/*
 * Resamples a Format_BGR888 image directly: nextPiece cuts each target pixel's source rectangle at
 * the source pixel borders, each piece is weighted by its area rounded to tenths, and the weighted
 * byte sums are divided by the total weight, with halves rounding to even. x0 and y0 advance by
 * the ratios as floats. A bad size or format, or a pixel whose weights total zero, gives a null
 * image.
 */
#include "ReferenceResample.h"

#include <cmath>

namespace vitrane::testing {

namespace {

using LD = long double;

LD frac(LD x)
{
    return x - std::trunc(x);
}

// One step across a span: the next piece's size, advancing the offset.
float nextPiece(float start, float ratio, float &offset)
{
    float size;
    // 1 - frac(start + offset) is the distance to the next source border. With start 0 and ratio
    // 1.75, the first call returns 1 and sets offset to 1. The second returns 0.75 and sets offset
    // to exactly 1.75, which ends the span.
    if (1.0L - frac(LD(start) + offset) + offset >= LD(ratio)) {
        size = float(LD(ratio) - offset);
        offset = ratio;
    } else {
        size = float(1.0L - frac(LD(start) + offset));
        offset = float(LD(offset) + size);
    }
    return size;
}

} // namespace

QImage ReferenceResample(const QImage &source, int width, int height)
{
    if (width <= 0 || height <= 0 || source.format() != QImage::Format_BGR888)
        return {};
    const int ws = source.width(), hs = source.height();
    const float rx = float(LD(ws) / width);
    const float ry = float(LD(hs) / height);
    const LD tenth = 0.1; // the double 0.1
    QImage result(width, height, QImage::Format_BGR888);
    float y0 = 0.0f;
    for (int j = 0; j < height; ++j) {
        float x0 = 0.0f;
        for (int i = 0; i < width; ++i) {
            float total = 0.0f;
            float bytes[3] = {0.0f, 0.0f, 0.0f};
            float oy = 0.0f;
            do {
                const float ph = nextPiece(y0, ry, oy);
                float ox = 0.0f;
                do {
                    const float pw = nextPiece(x0, rx, ox);
                    // Areas are rounded against the double tenth, which is a little above 0.1. An
                    // area of 0.75 gives 7.4999… and so a weight of 0.7, and an area of 0.25 gives
                    // 0.2.
                    const float w = float(std::nearbyint(LD(pw) * ph / tenth) * tenth);
                    total = float(LD(total) + w);
                    const long long r = (long long)(std::ceil(LD(y0) + oy) - 1);
                    const long long c = (long long)(std::ceil(LD(x0) + ox) - 1);
                    if (r < hs && c < ws) {
                        const uchar *px = source.constScanLine(int(r)) + 3 * c;
                        for (int k = 0; k < 3; ++k)
                            bytes[k] = float(LD(bytes[k]) + LD(px[k]) * w);
                    }
                } while (ox != rx);
            } while (oy != ry);
            if (total == 0.0f)
                return {};
            uchar *out = result.scanLine(j) + 3 * i;
            for (int k = 0; k < 3; ++k)
                out[k] = uchar(std::nearbyint(LD(bytes[k]) / total));
            x0 = float(LD(x0) + rx);
        }
        y0 = float(LD(y0) + ry);
    }
    return result;
}

} // namespace vitrane::testing
