#pragma once
// A rich-text document: a list of items (RvItem.h) inside paragraphs, an
// optional background colour and, when it was loaded from the native stream,
// its own text and paragraph style tables. Table cells are documents of their
// own (RvTable.h).
//
// Item style numbers refer to a style sheet (TRVStyle): the document's own
// tables when it carries them (a view loading it copies them into its sheet,
// replacing the sheet's text styles), else the sheet of the view holding it.
// Documents are values; copying copies everything. Nothing throws but
// std::bad_alloc; out-of-range indices are the caller's fault (asserted).

#include "platform/richtext/RVStyle.h"
#include "platform/richtext/RvItem.h"
#include "platform/richtext/RvTable.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class TRVDocument;

// Where an item lives: a document (the top one or a cell's) and an index in it.
struct TRVItemRef {
    TRVDocument *Doc = nullptr;
    int Index = -1;
    bool IsValid() const { return Doc != nullptr && Index >= 0; }
    TRVItem &Item() const;
};

class TRVDocument {
public:
    TRVDocument() = default;

    // --- items ---------------------------------------------------------
    int ItemCount() const { return int(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    TRVItem &Item(int i);
    const TRVItem &Item(int i) const;
    int GetItemStyle(int i) const { return Item(i).StyleNo; }   // rvsTable (-60) for tables
    QString GetItemText(int i) const { return Item(i).Text; }   // empty for non-text items
    QString GetItemTag(int i) const { return Item(i).Tag; }
    int GetItemPara(int i) const { return Item(i).ParaNo; }
    // The table of item i, or nullptr when it is no table.
    TRVTable *GetTable(int i);
    const TRVTable *GetTable(int i) const;

    void Clear();               // items, background and own style tables

    // Appends an item as given. The first item of a document is always made to
    // start a paragraph, and so is an item following a table or a page break.
    void AddItem(TRVItem item);
    // Appends text as new paragraph(s): each line ("\n", "\r\n" or "\r"
    // separated) becomes one paragraph in the given styles. Empty text adds one
    // empty paragraph.
    void AddTextNL(const QString &text, int styleNo, int paraNo, const QString &tag = QString());
    // Appends text to the current paragraph (a new one when the document is empty).
    void AddText(const QString &text, int styleNo, const QString &tag = QString());
    // Appends a picture to the current paragraph (paraNo < 0), or as a new
    // paragraph in paragraph style paraNo.
    void AddPicture(const TRVPicture &pic, int paraNo = -1);
    void AddLineBreak();
    void AddPageBreak();
    // Appends a table in its own paragraph; returns it for filling.
    TRVTable &AddTable(int rows, int cols, int paraNo = 0);
    // Appends the items of another document (its styles and colour are not taken).
    void AppendDocument(const TRVDocument &other);

    // --- document-wide data -------------------------------------------------
    // Background colour; invalid (QColor()) when the document brings none.
    QColor Color;
    // The document's own style tables (set by the native reader, written by
    // the native writer); absent for documents made here or read from RTF.
    std::optional<QList<TRVTextStyle>> TextStyles;
    std::optional<QList<TRVParaStyle>> ParaStyles;

    // --- walking ---------------------------------------------------------
    // Visits every item in document order. A table item is visited first, then
    // its cells' items: rows top to bottom, cells left to right, covered places
    // skipped, to any depth. fn gets the document holding the item, its index
    // there and the nesting depth (0 = this document); returning false stops
    // the walk, and ForEachItem then returns false.
    using ConstVisitor = std::function<bool(const TRVDocument &, int, int)>;
    using Visitor = std::function<bool(TRVDocument &, int, int)>;
    bool ForEachItem(const ConstVisitor &fn) const;
    bool ForEachItem(const Visitor &fn);

    // Links are the text items whose text style (in `sheet`) has the link
    // flag. Jump ids number them 0, 1, ... in ForEachItem order.
    int LinkCount(const TRVStyle &sheet) const;
    // The link item with this jump id; invalid ref when there is none.
    TRVItemRef FindLink(const TRVStyle &sheet, int jumpId);
    // The jump id of the item at (doc, index), or -1 when it is no link.
    int JumpIdOf(const TRVStyle &sheet, const TRVDocument *doc, int index) const;

    // All characters of text items, paragraphs separated by "\n" (tables: one
    // paragraph per non-empty cell paragraph). For tests and plain-text copies.
    QString PlainText() const;

private:
    std::vector<TRVItem> items_;
};

} // namespace platform
