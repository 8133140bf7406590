#pragma once
// One item of a rich-text document: a text run, a picture, a line or page
// break, or a table. Items sit inside paragraphs: an item whose NewParagraph
// flag is set starts a new paragraph, and every item carries the paragraph
// style number (ParaNo) of the paragraph it belongs to.
//
// Conventions the readers and writers keep:
// - the first item of a non-empty document starts a paragraph;
// - an empty paragraph is one text item with empty text;
// - a table always stands alone in its paragraph: it starts one, and the item
//   after it starts the next;
// - a page break also stands alone: the item after it starts a new paragraph.
// Items are values: copying an item copies its table deeply. Nothing throws
// but std::bad_alloc.

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform {

class TRVTable;

// Style numbers of the items that are not text; text items hold a text
// style number >= 0.
constexpr int rvsPicture = -3;
constexpr int rvsLineBreak = -40;
constexpr int rvsPageBreak = -41;
constexpr int rvsTable = -60;

enum class TRVPictureFormat { Jpeg = 0, Png = 1 };

// Vertical alignment of a picture against the text line; Baseline is 0.
enum class TRVVAlign { Baseline = 0, Middle = 1, Top = 2, Bottom = 3 };

struct TRVPicture {
    QByteArray Data;            // the encoded file bytes (JPEG or PNG), as given
    TRVPictureFormat Format = TRVPictureFormat::Jpeg;
    int Width = 0;              // shown size in pixels; 0 = the picture's own
    int Height = 0;
    TRVVAlign VAlign = TRVVAlign::Baseline;
    bool operator==(const TRVPicture &) const = default;
};

class TRVItem {
public:
    TRVItem() = default;
    TRVItem(const TRVItem &o);
    TRVItem(TRVItem &&) noexcept;
    TRVItem &operator=(const TRVItem &o);
    TRVItem &operator=(TRVItem &&) noexcept;
    ~TRVItem();

    static TRVItem MakeText(const QString &text, int styleNo, int paraNo, bool newPara,
                            const QString &tag = QString());
    static TRVItem MakePicture(const TRVPicture &pic, int paraNo, bool newPara);
    static TRVItem MakeLineBreak(int paraNo);
    static TRVItem MakePageBreak(int paraNo);
    static TRVItem MakeTable(std::unique_ptr<TRVTable> table, int paraNo);

    int StyleNo = 0;            // >= 0 text style; else one of the rvs* kinds above
    int ParaNo = 0;             // paragraph style number
    bool NewParagraph = true;   // starts a new paragraph
    QString Text;               // text items: the characters (no line breaks in it)
    QString Tag;                // link items: the tag given on reading (e.g. the target)
    TRVPicture Picture;         // picture items
    std::unique_ptr<TRVTable> Table; // table items, never null for them

    bool IsText() const { return StyleNo >= 0; }
    bool IsTable() const { return StyleNo == rvsTable && Table != nullptr; }
};

} // namespace platform
