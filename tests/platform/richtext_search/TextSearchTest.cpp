// "ANSI" case folding (code page 1251) and the two document walks of the
// search windows.

#include "platform/richtext/AnsiFold.h"
#include "platform/richtext/RVTextSearch.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct FoldCase {
    const char *text;  // UTF-8
    const char *upper; // its ANSI upper case
    const char *lower; // its ANSI lower case
};

class AnsiFold : public ::testing::TestWithParam<FoldCase> {};

TEST_P(AnsiFold, MapsTheCharactersOfTheCodePageOnly)
{
    const FoldCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(AnsiCaseFold(text, TAnsiCase::Upper), QString::fromUtf8(c.upper)) << c.text;
    EXPECT_EQ(AnsiCaseFold(text, TAnsiCase::Lower), QString::fromUtf8(c.lower)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiFold,
    ::testing::Values(
        FoldCase{"Abc xyZ 09!", "ABC XYZ 09!", "abc xyz 09!"},
        FoldCase{"Съешь ещё этих мягких", "СЪЕШЬ ЕЩЁ ЭТИХ МЯГКИХ", "съешь ещё этих мягких"},
        FoldCase{"Ёж ёж", "ЁЖ ЁЖ", "ёж ёж"},
        // the other Slavic letters of the page
        FoldCase{"ґїєіў ђѓљњќћџјѕ", "ҐЇЄІЎ ЂЃЉЊЌЋЏЈЅ", "ґїєіў ђѓљњќћџјѕ"},
        FoldCase{"ҐЇЄІЎ ЂЃЉЊЌЋЏЈЅ", "ҐЇЄІЎ ЂЃЉЊЌЋЏЈЅ", "ґїєіў ђѓљњќћџјѕ"},
        // µ has no upper case in the page; é, ß and Greek are not in it at all
        FoldCase{"µ é ß α Ω", "µ é ß α Ω", "µ é ß α Ω"},
        FoldCase{"«№ — €»", "«№ — €»", "«№ — €»"},
        FoldCase{"", "", ""}));

struct MatchCase {
    const char *needle;
    const char *haystack;
    bool found;
};

class AnsiMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(AnsiMatch, FindsTheSearchTextAsTypedIgnoringCase)
{
    const MatchCase &c = GetParam();
    for (TAnsiCase mode : {TAnsiCase::Upper, TAnsiCase::Lower}) {
        const TAnsiMatcher m(QString::fromUtf8(c.needle), mode);
        EXPECT_EQ(m.In(QString::fromUtf8(c.haystack)), c.found) << c.needle << " in " << c.haystack;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiMatch,
    ::testing::Values(MatchCase{"МОСКВА", "Город москва стоит", true},
                      MatchCase{"москва", "МОСКВА", true},
                      MatchCase{"ЁЛКА", "на ёлке, ёлка", true},
                      MatchCase{"елка", "ёлка", false}, // Е and Ё are different letters
                      MatchCase{"Street", "main STREET", true},
                      MatchCase{"  ", "два  пробела", true}, // blanks count, nothing is trimmed
                      MatchCase{"  ", "один пробел", false},
                      MatchCase{" слово", "слово", false},
                      MatchCase{"", "всё", false}, // an empty text occurs nowhere
                      MatchCase{"длинный текст", "текст", false},
                      // characters outside the page stay themselves: no "?" for all of them
                      MatchCase{"?", "α", false},
                      MatchCase{"αβ", "中文", false},
                      MatchCase{"é", "É", false},
                      MatchCase{"é", "café", true}));

// A document: a paragraph in two looks, a table with a merged cell and a
// nested table, a picture, and a last paragraph.
TRVDocument SampleDocument()
{
    TRVDocument doc;
    doc.AddTextNL(QStringLiteral("Тормозные "), 1, 0);
    doc.AddText(QStringLiteral("колодки меняют"), 0); // a second look: "Тормозные колодки" spans two items
    TRVTable &t = doc.AddTable(2, 3);
    t.MergeCells(0, 0, 1, 2);
    t.Cell(0, 0)->Document().AddTextNL(QStringLiteral("Ступица"), 0, 0);
    t.Cell(0, 2)->Document().AddTextNL(QStringLiteral("ступица и диск"), 0, 0);
    TRVTable &inner = t.Cell(1, 1)->Document().AddTable(1, 2);
    inner.Cell(0, 1)->Document().AddTextNL(QStringLiteral("Шестерня"), 0, 0);
    TRVPicture pic;
    pic.Data = QByteArray("not a picture");
    doc.AddPicture(pic, 0);
    doc.AddTextNL(QStringLiteral("Диск тормоза"), 0, 0);
    return doc;
}

struct WalkCase {
    const char *text;
    int count;    // text items holding it, cells to any depth
    int topLevel; // index of the first top-level item holding it, -1
};

class DocumentWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(DocumentWalk, CountsTextItemsIntoCellsButTheTopLevelWalkStaysOut)
{
    const WalkCase &c = GetParam();
    const TRVDocument doc = SampleDocument();
    const TAnsiMatcher m(QString::fromUtf8(c.text));
    EXPECT_EQ(CountTextItemsContaining(doc, m), c.count) << c.text;
    EXPECT_EQ(FirstTopLevelItemContaining(doc, m), c.topLevel) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentWalk,
                         ::testing::Values(WalkCase{"СТУПИЦА", 2, -1},     // two cells only
                                           WalkCase{"шестерня", 1, -1},    // a nested cell only
                                           WalkCase{"ДИСК", 2, 4},         // a cell, then the last paragraph
                                           WalkCase{"тормоз", 2, 0},
                                           WalkCase{"Тормозные колодки", 0, -1}, // across two looks
                                           WalkCase{"колодки меняют", 1, 1},
                                           WalkCase{"picture", 0, -1})); // a picture has no text

TEST(DocumentWalk, EmptyDocumentHoldsNothing)
{
    const TAnsiMatcher m(QStringLiteral("а"));
    EXPECT_EQ(CountTextItemsContaining(TRVDocument(), m), 0);
    EXPECT_EQ(FirstTopLevelItemContaining(TRVDocument(), m), -1);
}

} // namespace
