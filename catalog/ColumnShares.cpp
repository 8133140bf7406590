#include "catalog/ColumnShares.h"

namespace vitrane {

int NearestQuotient(long long numerator, long long denominator)
{
    // Floor division, so that negative numerators round the same way.
    long long q = numerator / denominator;
    long long r = numerator % denominator;
    if (r < 0) {
        --q;
        r += denominator;
    }
    const long long twice = 2 * r;
    if (twice > denominator || (twice == denominator && (q % 2 != 0)))
        ++q;
    return static_cast<int>(q);
}

int WidthShare(int width, int hundredths)
{
    return NearestQuotient(static_cast<long long>(width) * hundredths, 100);
}

} // namespace vitrane
