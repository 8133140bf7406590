#pragma once
// The split of the main window's width into its three columns, in exact
// integer arithmetic: a share of a width is the width times a whole number of
// hundredths, taken to the nearest integer with an exact half going to the
// even neighbour (150 x 0.57 = 85.5 gives 86, 810 x 0.25 = 202.5 gives 202).
// Binary floating point cannot do this: 150 * 0.57 is 85.4999... there.
// Nothing here throws.

namespace vitrane {

// Hundredths of the window's outer width for each column.
inline constexpr int kTreeShare = 25;
inline constexpr int kTextShare = 57;
inline constexpr int kImageShare = 22;

// numerator / denominator to the nearest integer, halves to even.
// denominator must be above 0.
int NearestQuotient(long long numerator, long long denominator);

// width x hundredths / 100, to the nearest integer, halves to even.
int WidthShare(int width, int hundredths);

} // namespace vitrane
