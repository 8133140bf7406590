#pragma once
// The bodies of the rich-text fuzz targets, shared by the libFuzzer programs
// and by the test that replays their seed corpus in every build. Each one
// aborts (trap) when an invariant breaks; a crash or sanitizer report is a
// finding too.

#include <cstddef>
#include <cstdint>

namespace platform::fuzz {

// RTF reader: any input reads without crashing; every style number fits the
// sheet; what was read writes as RTF that reads back cleanly, and as a native
// stream that loads back.
int RtfReaderOne(const uint8_t *data, size_t size);

// Native reader: any input loads without crashing; a document that loaded
// saves to a stream that loads again and saves to the same bytes.
int NativeReaderOne(const uint8_t *data, size_t size);

} // namespace platform::fuzz
