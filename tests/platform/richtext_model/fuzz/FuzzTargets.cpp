/*
 * Implements the two fuzz entry points. Each one wraps the raw bytes in a QByteArray, parses them
 * and checks invariants with Check, which traps so the fuzzer records a crash. The RTF target also
 * writes its result as RTF and as a native stream and reads both back. The native target saves,
 * loads and saves again to compare bytes. StylesValid is the shared check that every item's style
 * numbers fall inside the given counts.
 */
#include "tests/platform/richtext_model/fuzz/FuzzTargets.h"

#include "platform/richtext/RVNative.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

namespace platform::fuzz {

namespace {

// __builtin_trap stops the process at once, without unwinding, in every build type.
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool StylesValid(const TRVDocument &doc, int textStyles, int paraStyles)
{
    // True only if every visit returns true. ParaNo must lie in [0, paraStyles), and a text item's
    // StyleNo must be below textStyles.
    return doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int) {
        const TRVItem &it = d.Item(i);
        return it.ParaNo >= 0 && it.ParaNo < paraStyles && (!it.IsText() || it.StyleNo < textStyles);
    }));
}

} // namespace

int RtfReaderOne(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    TRVStyle sheet;
    TRtfReadOptions opt;
    // The last byte picks the style mode, so both are explored.
    if (size > 0 && (data[size - 1] & 1))
        opt.TextStyleMode = opt.ParaStyleMode = TRVStyleMode::AddIfNeeded;
    const TRtfReadResult res = TRtfReader::Read(input, sheet, opt);
    Check(res.Ok || !res.Error.isEmpty());
    Check(StylesValid(res.Document, sheet.TextStyleCount(), sheet.ParaStyleCount()));

    const QByteArray rtf = TRtfWriter::Write(res.Document, sheet);
    // A copy of the sheet, so that styles added during the second read leave sheet unchanged for
    // the native save below.
    TRVStyle sheet2 = sheet;
    const TRtfReadResult again = TRtfReader::Read(rtf, sheet2, opt);
    Check(again.Ok);
    // Only plain text has to survive, since styles may be remapped on the second read.
    Check(again.Document.PlainText() == res.Document.PlainText());

    const TRvfReadResult native = TRVNative::Load(TRVNative::Save(res.Document, sheet));
    Check(native.Ok);
    return 0;
}

int NativeReaderOne(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const TRvfReadResult res = TRVNative::Load(input);
    Check(res.Ok || !res.Error.isEmpty());
    // A document without its own style lists gets counts of 0, so any item in it fails
    // StylesValid.
    const int texts = res.Document.TextStyles ? int(res.Document.TextStyles->size()) : 0;
    const int paras = res.Document.ParaStyles ? int(res.Document.ParaStyles->size()) : 0;
    Check(StylesValid(res.Document, texts, paras));
    if (!res.Ok)
        return 0;
    // Saved with a default TRVStyle. The second save must give identical bytes, so the format is
    // stable after one load.
    const QByteArray saved = TRVNative::Save(res.Document, TRVStyle());
    const TRvfReadResult again = TRVNative::Load(saved);
    Check(again.Ok);
    Check(TRVNative::Save(again.Document, TRVStyle()) == saved);
    return 0;
}

} // namespace platform::fuzz
