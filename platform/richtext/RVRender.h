#pragma once
// Lays a rich-text document out as a QTextDocument, for the viewer, the
// print component and the preview. Every item of the model (tables' cells
// included, in TRVDocument::ForEachItem order) is noted with the character
// range it occupies, so that clicks, selections and finds can be traced back
// to the model. Link runs become anchors "rvjump:<jump id>", numbered as
// TRVDocument::FindLink numbers them.
//
// Style numbers outside the sheet fall back to style 0 (or a plain Arial 10
// when the sheet is empty). Pictures that cannot be decoded are drawn as an
// empty grey box of their stated size. Nothing throws but std::bad_alloc.

#include "platform/richtext/RVDocument.h"
#include "platform/richtext/RVStyle.h"

#include <QString>
#include <vector>

class QTextDocument;

namespace platform {

// One item as laid out: [Start, End) in the QTextDocument. Text items cover
// exactly their characters; pictures and line breaks one character; page
// breaks none; tables their whole frame (a table shown as text: its cells'
// paragraphs). Doc is only a key for lookups; it is never dereferenced
// through a span.
struct TRVSpan {
    const TRVDocument *Doc = nullptr;
    int Item = -1;
    int StyleNo = 0;
    int Start = 0;
    int End = 0;
    int JumpId = -1;            // links only
    QString Text;               // text items: their characters
};

class TRVRender {
public:
    // URL scheme of link anchors and of picture resources.
    static const QString JumpScheme;    // "rvjump"
    static const QString PictureScheme; // "rvpic"

    // Replaces the content of `out` by `doc` in the look of `sheet` and returns
    // the spans of all items in walk order. `out` keeps its page size, margins
    // and layout device.
    static std::vector<TRVSpan> Render(const TRVDocument &doc, const TRVStyle &sheet,
                                       QTextDocument &out);

    // Tables laid out inside one another at most; a table deeper than that
    // is shown as its cells' paragraphs, one after another in reading order,
    // inside its enclosing cell. The document itself keeps every table.
    // Layout time doubles with each level: at four, text in the deepest
    // cell costs about 14 times its flat layout, so a 20 KB section laid out
    // there takes well under a tenth of a second.
    static constexpr int MaxTableNesting = 4;
    static std::vector<TRVSpan> Render(const TRVDocument &doc, const TRVStyle &sheet,
                                       QTextDocument &out, int maxTableNesting);

    // The jump id of an anchor written by Render, or -1.
    static int JumpIdFromHref(const QString &href);
};

} // namespace platform
