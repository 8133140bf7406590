#pragma once
// Where the database password hides in the carrier picture "direct.bmp".
// Shared by DecodeCarrier (which reads it) and makebook (which hides it);
// a carrier made for other values yields a wrong password.
//
// The carrier is a 24-bit BMP picture of kImageWidth x kImageHeight pixels
// (rows of kImageWidth * 3 bytes, no padding, pixel data from byte 54). From
// kStartOffset on, kRecordCount records of kRecordSize bytes follow. Record r
// looks at its byte number kPositions[r % kPositions.size()] (counted from 1);
// when that byte differs from kReference[position - 1], the password gains
// the character (byte + position) mod 256, else nothing.

#include <array>
#include <cstddef>
#include <cstdint>

namespace book::carrier {

inline constexpr int kImageWidth = 160;
inline constexpr int kImageHeight = 120;
inline constexpr int kPixelDataOffset = 54;
inline constexpr int kRowBytes = kImageWidth * 3;

inline constexpr std::int64_t kStartOffset = kPixelDataOffset + 37 * kRowBytes + 101;
inline constexpr int kRecordSize = 8;
inline constexpr int kRecordCount = 96;
inline constexpr std::array<int, 5> kPositions = {3, 7, 2, 8, 5};
inline constexpr std::array<std::uint8_t, kRecordSize> kReference = {0x4E, 0xA1, 0x17, 0xD6,
                                                                     0x62, 0x3B, 0xF5, 0x89};

namespace detail {
constexpr bool PositionsValid()
{
    for (int p : kPositions)
        if (p < 1 || p > kRecordSize)
            return false;
    for (std::size_t i = 0; i < kPositions.size(); ++i)
        if (kPositions[i] == kPositions[(i + 1) % kPositions.size()])
            return false;
    return true;
}
// Each character is unwritable at no more than one position, so with no two
// neighbouring table entries equal every character fits in at most two records.
constexpr bool ReferenceValid()
{
    for (int a = 1; a <= kRecordSize; ++a)
        for (int b = a + 1; b <= kRecordSize; ++b)
            if (((kReference[a - 1] + a) & 0xFF) == ((kReference[b - 1] + b) & 0xFF))
                return false;
    return true;
}
} // namespace detail

static_assert(detail::PositionsValid());
static_assert(detail::ReferenceValid());
static_assert(kRowBytes % 4 == 0, "rows must need no padding");
static_assert(kStartOffset >= kPixelDataOffset);
static_assert(kStartOffset + std::int64_t(kRecordSize) * kRecordCount
              <= kPixelDataOffset + std::int64_t(kRowBytes) * kImageHeight,
              "the records must lie inside the pixel data");

} // namespace book::carrier
