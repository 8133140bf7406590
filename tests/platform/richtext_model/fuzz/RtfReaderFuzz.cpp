// libFuzzer entry for the RTF reader; seed corpus: ../rtf/*.rtf
#include "tests/platform/richtext_model/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return platform::fuzz::RtfReaderOne(data, size);
}
