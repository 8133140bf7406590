#pragma once
// The section cipher: turns the stored bytes of the reader's documents and
// pictures back into plain bytes.

#include "platform/system/MemoryStream.h"
#include "reader/ReaderSettings.h" // ContentKey()

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace folistra {

// Reads source from its position to its end (leaving it at the end) and
// returns a new stream, positioned at 0, holding
//   plain byte n = (stored byte n + key byte (n mod key length)) mod 256,
// n counted from source's position at the call. An empty source gives an
// empty result. An empty key (the programs never pass one) adds nothing.
// Never throws but for memory exhaustion.
std::unique_ptr<platform::TMemoryStream> DecodeStream(platform::TMemoryStream &source,
                                                      const QByteArray &key);

// The same rule on raw buffers of n bytes, with byte 0 at key phase 0; what
// DecodeStream runs. plain and stored are the same buffer or do not overlap.
void DecodeBytes(const std::uint8_t *stored, std::uint8_t *plain, size_t n, const QByteArray &key);

// The allocation hint DecodeStream gives its result: a buffer of n bytes that
// is about to be written once from start to end asks for huge pages, which
// turns thousands of page faults into a few (they cost more than the adding).
// Small buffers are left alone. A hint only; never fails.
void PreferHugePages(void *data, size_t n);

} // namespace folistra
