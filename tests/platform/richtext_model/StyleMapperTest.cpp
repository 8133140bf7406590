/*
 * Tests TRtfStyleMapper, which finds the nearest style in a sheet for a look read from RTF. The
 * static ClosestText and ClosestPara functions score a look against a list of styles. A mapper
 * instance is bound to one sheet and, depending on its text and paragraph modes, either reuses the
 * closest style or appends a new one with that exact look.
 */
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfStyleMapper.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Builds a text look from its parts. Size and font default to 10 and Arial, so most cases differ
// only in emphasis, colour and the link flag.
TRVTextStyle Look(bool b, bool i, bool u, QColor c, bool link, int size = 10,
                  const char *font = "Arial")
{
    TRVTextStyle s;
    s.Bold = b;
    s.Italic = i;
    s.Underline = u;
    s.Color = c;
    s.IsLink = link;
    s.Size = size;
    s.FontName = QString::fromLatin1(font);
    return s;
}

// Builds a paragraph look from its alignment and left indent only.
TRVParaStyle Para(TRVAlignment a, int left = 0)
{
    TRVParaStyle p;
    p.Alignment = a;
    p.LeftIndent = left;
    return p;
}

} // namespace

// The default sheet: 0 Normal, 1 Heading bold blue, 2 Subheading bold navy,
// 3 Keywords italic maroon, 4/5 Jump underlined green links.
TEST(StyleMapper, ClosestTextStyle)
{
    const struct {
        const char *what;
        TRVTextStyle look;
        int expected;
    } cases[] = {
        {"exact heading", Look(true, false, false, Qt::blue, false), 1},
        {"bold orange, larger", Look(true, false, false, QColor(245, 130, 32), false, 16), 2},
        {"bold dark blue", Look(true, false, false, QColor(0, 0, 100), false), 2},
        {"italic white", Look(false, true, false, Qt::white, false, 11, "Times"), 3},
        {"plain grey serif", Look(false, false, false, Qt::gray, false, 12, "Times"), 0},
        {"underlined blue link: a link style, the lower of equals", Look(false, false, true, Qt::blue, true), 4},
        {"plain link: still a link style", Look(false, false, false, Qt::black, true), 4},
        {"underlined green non-link: no link style", Look(false, false, true, QColor(0, 128, 0), false), 0},
        {"bold italic black: emphasis ties, the lower number", Look(true, true, false, Qt::black, false), 2},
    };
    // A freshly constructed default sheet, whose six text styles are the candidates.
    const TRVStyle sheet;
    for (const auto &c : cases)
        EXPECT_EQ(TRtfStyleMapper::ClosestText(sheet.TextStyles, c.look), c.expected) << c.what;

    // Cutting the sheet down to four styles removes link styles 4 and 5. A link look then competes
    // with the ordinary styles and lands on Normal.
    TRVStyle noLinks;
    noLinks.TextStyles.resize(4);
    EXPECT_EQ(TRtfStyleMapper::ClosestText(noLinks.TextStyles, Look(false, false, true, Qt::green, true)), 0)
        << "without link styles every style competes";
}

TEST(StyleMapper, ClosestParagraphStyle)
{
    const TRVStyle sheet;
    // Center matches style 1 and Left matches style 0, even with an indent of 30.
    EXPECT_EQ(TRtfStyleMapper::ClosestPara(sheet.ParaStyles, Para(TRVAlignment::Center, 30)), 1);
    EXPECT_EQ(TRtfStyleMapper::ClosestPara(sheet.ParaStyles, Para(TRVAlignment::Left, 30)), 0);
    EXPECT_EQ(TRtfStyleMapper::ClosestPara(sheet.ParaStyles, Para(TRVAlignment::Right)), 0)
        << "a tie goes to the lower number";
    TRVStyle indented;
    // With an indent of 150, style 1 wins for a left-aligned paragraph with that indent, even
    // though style 0 has the matching alignment.
    indented.ParaStyles[1].LeftIndent = 150;
    EXPECT_EQ(TRtfStyleMapper::ClosestPara(indented.ParaStyles, Para(TRVAlignment::Left, 150)), 1)
        << "a large indent outweighs the alignment";
}

TEST(StyleMapper, ModesAddOnlyWhenAsked)
{
    TRVStyle sheet;
    // With UseClosest for both text and paragraphs, every look maps onto an existing style, so the
    // sheet keeps its 6 text and 2 paragraph styles.
    TRtfStyleMapper closest(sheet, TRVStyleMode::UseClosest, TRVStyleMode::UseClosest);
    EXPECT_EQ(closest.MapText(Look(false, false, false, Qt::red, false, 30)), 0);
    EXPECT_EQ(closest.MapPara(Para(TRVAlignment::Justify, 10)), 0);
    EXPECT_EQ(sheet.TextStyleCount(), 6);
    EXPECT_EQ(sheet.ParaStyleCount(), 2);

    // AddIfNeeded appends a style when none has the same look. The red look becomes number 6, the
    // next free slot after the six defaults.
    TRtfStyleMapper adding(sheet, TRVStyleMode::AddIfNeeded, TRVStyleMode::AddIfNeeded);
    const TRVTextStyle red = Look(false, false, false, Qt::red, false, 30);
    const int no = adding.MapText(red);
    EXPECT_EQ(no, 6);
    EXPECT_TRUE(sheet.TextStyles[no].SameLook(red));
    // Mapping the same look again finds the appended style instead of adding a duplicate.
    EXPECT_EQ(adding.MapText(red), no);
    EXPECT_EQ(adding.MapText(sheet.TextStyles[3]), 3) << "an existing look is reused";
    // Justify with indent 10 matches neither paragraph style and is appended as 2. Center matches
    // style 1 exactly and is reused.
    EXPECT_EQ(adding.MapPara(Para(TRVAlignment::Justify, 10)), 2);
    EXPECT_EQ(adding.MapPara(Para(TRVAlignment::Center)), 1);

    TRVStyle empty;
    empty.TextStyles.clear();
    empty.ParaStyles.clear();
    // Even in UseClosest mode an empty sheet has nothing to map onto. The first call therefore
    // adds a style and returns its number, 0.
    TRtfStyleMapper fill(empty, TRVStyleMode::UseClosest, TRVStyleMode::UseClosest);
    EXPECT_EQ(fill.MapText(red), 0);
    EXPECT_EQ(fill.MapPara(Para(TRVAlignment::Left)), 0);
    EXPECT_EQ(empty.TextStyleCount(), 1) << "an empty sheet gets the one style it needs";
}
