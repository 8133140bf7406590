/*
 * Builds a w x h 24-bit picture from a smooth sine field, fine texture, a per-channel ramp along x
 * and noise from a fixed-seed linear congruential generator, each value clamped to 0..255.
 */
#include "bench/PhotoLike.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace bench {

QImage PhotoLike(int w, int h)
{
    QImage image(w, h, QImage::Format_BGR888);
    std::uint32_t state = 2024;
    for (int y = 0; y < h; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double base = 110 + 70 * std::sin(7 * u + 3 * v) * std::cos(5 * v - 2 * u);
            for (int c = 0; c < 3; ++c) {
                state = state * 1664525u + 1013904223u;
                const double texture = 25 * std::sin((x + 3 * c) * 0.9 + y * 0.35);
                // The top 5 bits give 0..31, so the noise runs from -16 to 15.
                const double noise = double(state >> 27) - 16;
                row[3 * x + c] = uchar(std::clamp(base + 30 * c * u + texture + noise, 0.0, 255.0));
            }
        }
    }
    return image;
}

} // namespace bench
