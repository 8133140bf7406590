// Find: downward, ignoring case, into nested table cells, one item at a time,
// from the selection's end or the first visible item, no wrapping.

#include "Fixtures.h"

#include "platform/richtext/RichView.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace platform;
using namespace fixtures;

namespace {

// LinkedDocument, then "foo" and "bar" as two runs of one paragraph in different styles, then a
// Cyrillic paragraph for case folding.
TRVDocument FindDocument()
{
    TRVDocument doc = LinkedDocument();
    doc.AddTextNL("foo", kNormal, 0);
    doc.AddText("bar", kHeading);
    doc.AddTextNL("Привет, мир", kNormal, 0);
    return doc;
}

struct FindCase {
    const char *name;
    const char *text;
    const char *selected;   // nullptr: not found
};

class FindFromTop : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindFromTop, SelectsTheFirstHitInsideOneItem)
{
    const FindCase &c = GetParam();
    TRichView view;
    view.Document() = FindDocument();
    ShowFormatted(view);
    // Each view starts with no selection, so the search begins at the first visible item, which
    // here is the top of the document.
    const bool found = view.SearchText(QString::fromUtf8(c.text));
    EXPECT_EQ(found, c.selected != nullptr);
    EXPECT_EQ(view.GetSelText(), c.selected ? QString::fromUtf8(c.selected) : QString());
}

// A hit must lie inside one item. "foobar" spans two runs and "top link plain" spans a paragraph
// into a cell, so neither is found. An empty text never matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindFromTop,
    ::testing::Values(FindCase{"NestedCell", "deep need", "deep need"},
                      FindCase{"IgnoresCase", "DEEP NEEDLE", "deep needle"},
                      FindCase{"CyrillicIgnoresCase", "ПРИВЕТ", "Привет"},
                      FindCase{"LinkInCell", "Cell Link", "cell link"},
                      FindCase{"SplitAcrossTwoRuns", "foobar", nullptr},
                      FindCase{"SplitAcrossRunsInCell", "see cell", nullptr},
                      FindCase{"AcrossParagraphs", "top link plain", nullptr},
                      FindCase{"OneRunOfTwo", "bar", "bar"},
                      FindCase{"Empty", "", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// The first "needle" is in the nested cell and the second is in the closing paragraph; a third
// search finds nothing.
TEST(Find, RepeatedFindStepsDownwardAndDoesNotWrap)
{
    TRichView view;
    view.Document() = FindDocument();
    ShowFormatted(view);
    ASSERT_TRUE(view.SearchText("needle"));
    const int first = view.textCursor().selectionStart();
    ASSERT_TRUE(view.SearchText("needle"));
    const int second = view.textCursor().selectionStart();
    EXPECT_GT(second, first);
    EXPECT_EQ(view.document()->findBlock(second).text(), "needle after");

    // A failed search keeps the previous selection rather than clearing it or wrapping to the top.
    EXPECT_FALSE(view.SearchText("needle"));
    EXPECT_EQ(view.textCursor().selectionStart(), second);
    EXPECT_EQ(view.GetSelText(), "needle");
}

// 202 paragraphs, enough to scroll a 400x200 view, with "marker" only in the first and "target"
// only in the last.
TRVDocument LongDocument()
{
    TRVDocument doc;
    doc.AddTextNL("marker at the top", kNormal, 0);
    for (int i = 0; i < 200; ++i)
        doc.AddTextNL(QString("filler line %1").arg(i), kNormal, 0);
    doc.AddTextNL("target at the bottom", kNormal, 0);
    return doc;
}

TEST(Find, WithoutSelectionStartsAtTheFirstVisibleItem)
{
    TRichView view;
    view.Document() = LongDocument();
    ShowFormatted(view, 400, 200);
    // Once the view is scrolled to the bottom, the marker lies above the first visible item, and
    // the search never goes back up to it.
    view.ScrollTo(view.verticalScrollBar()->maximum());
    EXPECT_FALSE(view.SearchText("marker"));
    view.ScrollTo(0);
    EXPECT_TRUE(view.SearchText("marker"));
}

TEST(Find, ScrollsTheHitIntoView)
{
    TRichView view;
    view.Document() = LongDocument();
    ShowFormatted(view, 400, 200);
    ASSERT_TRUE(view.SearchText("target"));
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
    // The hit's cursor rectangle lies inside the viewport, so the search scrolled it into view.
    EXPECT_TRUE(view.viewport()->rect().contains(view.cursorRect().center()));
}

} // namespace
