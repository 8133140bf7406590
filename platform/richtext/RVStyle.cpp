/*
 * Implements the sheet's style comparison, appending, lookup and default tables. SameLook compares
 * two styles by look alone, and FindTextStyle and FindParaStyle use it to map a wanted look to an
 * existing style number. AddTextStyle and AddParaStyle only append, so a number once given stays
 * valid while nothing is removed from the lists. The constructor fills both lists from the two
 * default-table functions.
 */
#include "platform/richtext/RVStyle.h"

namespace platform {

bool TRVTextStyle::SameLook(const TRVTextStyle &o) const
{
    // Font names match regardless of case ("arial" equals "Arial"), and colours are compared by
    // their 32-bit RGBA value, so two colours built in different ways but with the same RGBA count
    // as the same look.
    return FontName.compare(o.FontName, Qt::CaseInsensitive) == 0 && Size == o.Size
        && Bold == o.Bold && Italic == o.Italic && Underline == o.Underline
        && Color.rgba() == o.Color.rgba() && IsLink == o.IsLink;
}

bool TRVParaStyle::SameLook(const TRVParaStyle &o) const
{
    return Alignment == o.Alignment && LeftIndent == o.LeftIndent
        && RightIndent == o.RightIndent && FirstIndent == o.FirstIndent
        && SpaceBefore == o.SpaceBefore && SpaceAfter == o.SpaceAfter;
}

TRVStyle::TRVStyle()
    : TextStyles(DefaultTextStyles()), ParaStyles(DefaultParaStyles())
{
}

int TRVStyle::AddTextStyle(const TRVTextStyle &s)
{
    TextStyles.append(s);
    // The new style's number is the last index: on a default sheet of six text styles, the first
    // style added gets 6.
    return int(TextStyles.size()) - 1;
}

int TRVStyle::AddParaStyle(const TRVParaStyle &s)
{
    ParaStyles.append(s);
    return int(ParaStyles.size()) - 1;
}

int TRVStyle::FindTextStyle(const TRVTextStyle &s) const
{
    // Linear scan in which the first match wins, so among duplicate looks the lowest number is
    // returned; an empty table gives -1.
    for (int i = 0; i < TextStyles.size(); ++i)
        if (TextStyles[i].SameLook(s))
            return i;
    return -1;
}

int TRVStyle::FindParaStyle(const TRVParaStyle &s) const
{
    for (int i = 0; i < ParaStyles.size(); ++i)
        if (ParaStyles[i].SameLook(s))
            return i;
    return -1;
}

TRVTextStyle TRVTextStyle::Make(const char *name, int size, bool bold, bool italic,
                                bool underline, QColor color, bool link)
{
    // FontName is not set here and keeps the struct's default font.
    TRVTextStyle s;
    s.StyleName = QString::fromUtf8(name);
    s.Size = size;
    s.Bold = bold;
    s.Italic = italic;
    s.Underline = underline;
    s.Color = color;
    s.IsLink = link;
    return s;
}

QList<TRVTextStyle> TRVStyle::DefaultTextStyles()
{
    const auto make = [](const char *name, bool bold, bool italic, bool underline, QColor color,
                         bool link) {
        // Every default text style has size 10; only weight, slant, underline, colour and the link
        // flag differ.
        return TRVTextStyle::Make(name, 10, bold, italic, underline, color, link);
    };
    return {
        make("Normal text", false, false, false, QColor(0, 0, 0), false),
        make("Heading", true, false, false, QColor(0, 0, 255), false),
        make("Subheading", true, false, false, QColor(0, 0, 128), false),
        make("Keywords", false, true, false, QColor(128, 0, 0), false),
        make("Jump 1", false, false, true, QColor(0, 128, 0), true),
        make("Jump 2", false, false, true, QColor(0, 128, 0), true),
    };
}

QList<TRVParaStyle> TRVStyle::DefaultParaStyles()
{
    TRVParaStyle left;
    left.StyleName = QStringLiteral("Paragraph Style");
    TRVParaStyle centered;
    centered.StyleName = QStringLiteral("Centered");
    centered.Alignment = TRVAlignment::Center;
    // "left" keeps all struct defaults, and "centered" differs only in alignment, so the two are
    // numbered 0 and 1.
    return {left, centered};
}

} // namespace platform
