#pragma once
// Writes a whole document as RTF: a font and colour table built from the
// styles used, each run with its style's full look, paragraphs with their
// alignment, indents and spacing, tables (\cellx widths, merges, nested
// tables), pictures as hex \jpegblip/\pngblip, line and page breaks, and link
// items as HYPERLINK fields whose target the owner gives (OnURLNeeded).
// Text is written in code page 1251 (\'xx) where it fits, else as \uN?.

#include "platform/richtext/RVDocument.h"
#include "platform/richtext/RVStyle.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

struct TRtfWriteOptions {
    // Asked for each link item (text item whose style has the link flag):
    // given its jump id (TRVDocument::FindLink numbering) and the item, returns
    // the address to write. When empty, the item's tag is the address. An
    // empty address writes the text as a plain run in the link's look.
    std::function<QString(int jumpId, const TRVItem &item)> OnURLNeeded;
};

class TRtfWriter {
public:
    // `sheet` gives the styles the document's style numbers refer to; a style
    // number outside it is written in the sheet's style 0 look (or a plain
    // default when the sheet has none). Never throws but std::bad_alloc.
    static QByteArray Write(const TRVDocument &doc, const TRVStyle &sheet,
                            const TRtfWriteOptions &options = {});
};

} // namespace platform
