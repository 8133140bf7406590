#include "tools/makebook/ReaderDocument.h"
#include "tools/makebook/EMakebookError.h"

#include "platform/richtext/RVNative.h"
#include "platform/richtext/RtfReader.h"

namespace makebook {

QByteArray PrepareReaderDocument(const QByteArray &rtf)
{
    // The reader's documents bring their own style tables: start from the
    // default sheet and add every look the source uses, so the stored
    // document keeps the source's formatting and its links' targets as tags.
    platform::TRVStyle sheet;
    platform::TRtfReadOptions options;
    options.TextStyleMode = platform::TRVStyleMode::AddIfNeeded;
    options.ParaStyleMode = platform::TRVStyleMode::AddIfNeeded;
    const platform::TRtfReadResult res = platform::TRtfReader::Read(rtf, sheet, options);
    if (!res.Ok)
        throw EMakebookError(QStringLiteral("The document cannot be converted: %1").arg(res.Error));
    return platform::TRVNative::Save(res.Document, sheet);
}

} // namespace makebook
