#pragma once
// The style sheet of a rich-text document: a table of text styles and a
// table of paragraph styles. Items refer to them by number (index), so a
// document only means something together with the sheet it was made for.
//
// A default-constructed sheet holds the six text styles and two paragraph
// styles every view starts with: "Normal text", "Heading", "Subheading",
// "Keywords", "Jump 1", "Jump 2" (Arial 10) and "Paragraph Style",
// "Centered". Nothing here throws.

#include <QColor>
#include <QList>
#include <QString>

namespace platform {

// One text style: how a run of characters looks, and whether it is a link.
struct TRVTextStyle {
    QString StyleName;
    QString FontName = QStringLiteral("Arial");
    int Size = 10;              // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor Color = QColor(0, 0, 0);
    bool IsLink = false;        // runs in this style are links (they carry a tag)

    // A style in the default font, as style tables are written out.
    static TRVTextStyle Make(const char *name, int size, bool bold, bool italic, bool underline,
                             QColor color, bool link);

    // Same look and link flag; the name is not compared.
    bool SameLook(const TRVTextStyle &o) const;
    bool operator==(const TRVTextStyle &o) const = default;
};

enum class TRVAlignment { Left = 0, Center = 1, Right = 2, Justify = 3 };

// One paragraph style. Indents and spacing are screen pixels (96 per inch).
struct TRVParaStyle {
    QString StyleName;
    TRVAlignment Alignment = TRVAlignment::Left;
    int LeftIndent = 0;
    int RightIndent = 0;
    int FirstIndent = 0;        // first line, relative to LeftIndent; may be negative
    int SpaceBefore = 0;
    int SpaceAfter = 0;

    // Same layout; the name is not compared.
    bool SameLook(const TRVParaStyle &o) const;
    bool operator==(const TRVParaStyle &o) const = default;
};

class TRVStyle {
public:
    TRVStyle();                 // the default sheet described above

    // The tables themselves; callers may edit them directly. Style numbers
    // that items hold are indices into these lists.
    QList<TRVTextStyle> TextStyles;
    QList<TRVParaStyle> ParaStyles;
    // Background of views using this sheet when the document brings none.
    QColor Color = QColor(255, 255, 255);

    int TextStyleCount() const { return int(TextStyles.size()); }
    int ParaStyleCount() const { return int(ParaStyles.size()); }

    // Appends a style and returns its number.
    int AddTextStyle(const TRVTextStyle &s);
    int AddParaStyle(const TRVParaStyle &s);

    // Number of the first style with the same look, or -1.
    int FindTextStyle(const TRVTextStyle &s) const;
    int FindParaStyle(const TRVParaStyle &s) const;

    // The default tables of a fresh sheet.
    static QList<TRVTextStyle> DefaultTextStyles();
    static QList<TRVParaStyle> DefaultParaStyles();
};

} // namespace platform
