#pragma once
// The encoder of the reader's section cipher: the inverse of DecodeStream.

#include <QByteArray>

namespace makebook {

// stored byte n = (plain byte n - key byte (n mod key length)) mod 256.
// An empty key leaves the bytes as they are.
QByteArray EncipherSection(const QByteArray &plain, const QByteArray &key);

} // namespace makebook
