// libFuzzer entry for the native stream reader; seed corpus: written by
// richtext_native_seeds from ../rtf/*.rtf (the target richtext_fuzz_seeds).
#include "tests/platform/richtext_model/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return platform::fuzz::NativeReaderOne(data, size);
}
