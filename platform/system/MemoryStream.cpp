/*
 * Reads and writes a QByteArray at a position that SetPosition, Read and Write keep within [0,
 * Size()], so a write never leaves a gap.
 */
#include "platform/system/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace platform {

void TMemoryStream::SetPosition(qint64 pos)
{
    pos_ = std::clamp<qint64>(pos, 0, bytes_.size());
}

qint64 TMemoryStream::Read(void *dst, qint64 n)
{
    // E.g. size 10, position 8 and n 5 read 2 bytes; a negative n reads 0.
    const qint64 k = std::clamp<qint64>(bytes_.size() - pos_, 0, std::max<qint64>(n, 0));
    if (k > 0)
        std::memcpy(dst, bytes_.constData() + pos_, size_t(k));
    pos_ += k;
    return k;
}

void TMemoryStream::Write(const void *src, qint64 n)
{
    if (n <= 0)
        return;
    if (pos_ + n > bytes_.size())
        bytes_.resize(pos_ + n);
    std::memcpy(bytes_.data() + pos_, src, size_t(n));
    pos_ += n;
}

void TMemoryStream::Clear()
{
    bytes_.clear();
    pos_ = 0;
}

} // namespace platform
