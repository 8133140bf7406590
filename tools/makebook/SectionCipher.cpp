/*
 * Enciphers a reader section by subtracting the repeating key from each byte, wrapping modulo 256.
 */
#include "tools/makebook/SectionCipher.h"

namespace makebook {

QByteArray EncipherSection(const QByteArray &plain, const QByteArray &key)
{
    QByteArray out = plain;
    if (key.isEmpty())
        return out;
    const qsizetype l = key.size();
    for (qsizetype n = 0; n < out.size(); ++n)
        out[n] = char(quint8(out[n]) - quint8(key[n % l]));
    return out;
}

} // namespace makebook
