// Long runs of empty sections: the road walks them in one loop and shows only
// the section it ends on, without nesting a handler per passed section.

#include "../spine/ReaderFixture.h"

#include "platform/data/TADOQuery.h"
#include "reader/UnitUser.h"
#include "reader/UnitWelCome.h"

#include <QSignalSpy>

using namespace folistra;

namespace spine {
namespace {

// One run shape. Its name becomes the test's name and is what PrintTo shows.
struct RunCase {
    const char *name;
    bool chain;      // each section the only child of the one before, else all top-level
    int empty;       // sections without document or picture before the shown one
    bool endsInText; // one more section, with a document, ends the run
};

// Makes failure output show the case's name instead of the struct's bytes.
void PrintTo(const RunCase &c, std::ostream *os) { *os << c.name; }

// Starts from SmallBook with its sections and documents cleared. Adds c.empty empty sections, each
// under the one before in a chain. Optionally adds one last section holding an RTF document.
makebook::Book RunBook(const RunCase &c)
{
    makebook::Book book = SmallBook();
    book.sections.clear();
    book.docs.clear();
    int parent = -1;
    for (int i = 0; i < c.empty; ++i) {
        const int s = book.AddSection(QStringLiteral("пустой %1").arg(i), c.chain ? parent : -1);
        // In the top-level case parent is updated too but never used.
        parent = s;
    }
    if (c.endsInText) {
        const int s = book.AddSection(QStringLiteral("с текстом"), c.chain ? parent : -1);
        book.AddDocument(1, QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Body\\par}"), s);
    }
    return book;
}

class LongEmptyRun : public ReaderTest, public testing::WithParamInterface<RunCase> {};

TEST_P(LongEmptyRun, EndsOnTheFirstShownSectionWithoutNesting)
{
    const RunCase &c = GetParam();
    WriteBook(RunBook(c));
    ASSERT_TRUE(RunStartup([&] {
        platform::TTreeView &tree = *FormUser->TeTreeViewUser;
        const int last = tree.Count() - 1;
        // The last index is c.empty when a text section ends the run and c.empty - 1 otherwise.
        ASSERT_EQ(last, c.empty - (c.endsInText ? 0 : 1));

        int depth = 0, deepest = 0;
        // Wraps the road's handler to measure nesting. Depth rises before each call and falls
        // after it, and deepest keeps the highest level reached.
        const platform::TTVChangedEvent road = tree.OnChange;
        tree.OnChange = [&](QObject *sender, platform::TTreeNode *node) {
            deepest = std::max(deepest, ++depth);
            road(sender, node);
            --depth;
        };
        // Counts how often the tree's query opens while Go walks the run.
        QSignalSpy rows(FormUser->ADOQueryTree, &platform::TADOQuery::opened);
        FormWelcome->Go(nullptr);

        ASSERT_NE(tree.Selected(), nullptr);
        EXPECT_EQ(tree.Selected()->AbsoluteIndex(), last);
        // Even 20000 passed sections may open the query at most twice.
        EXPECT_LE(int(rows.count()), 2) << "a run is passed in one step";
        // Depth 2 allows the road's own call plus one nested call when it selects the node it
        // stopped on.
        EXPECT_LE(deepest, 2) << "the road selects the node it walked to once";
        // The heading shows the last node's text in upper case. The document is empty exactly when
        // no text section ends the run.
        EXPECT_EQ(FormUser->LabelHead->Caption(), tree.Item(last)->Text().toUpper());
        EXPECT_EQ(FormUser->DBRichViewText->Document().IsEmpty(), !c.endsInText);
        // In a chain, the first, middle and next-to-last nodes must be expanded for the last one
        // to be visible.
        if (c.chain) {
            for (int i : {0, last / 2, last - 1})
                EXPECT_TRUE(tree.Item(i)->Expanded()) << i;
        }
        // The last node's row centre must lie inside the viewport.
        const QRect shown = tree.visualItemRect(tree.Item(last));
        EXPECT_TRUE(tree.viewport()->rect().contains(QPoint(tree.viewport()->width() / 2, shown.center().y())))
            << "the shown node is scrolled to";
        // Puts the road's handler back before the wrapper's captured locals go out of scope.
        tree.OnChange = road;
    }));
    // No message box may have come up during the run.
    EXPECT_TRUE(boxes_.Calls().empty());
}

// Deep runs of 20000 that end in text, and runs of 3000 that end without it. Each is named by its
// name field.
INSTANTIATE_TEST_SUITE_P(Runs, LongEmptyRun,
                         testing::Values(RunCase{"chain", true, 20000, true},
                                         RunCase{"topLevel", false, 20000, true},
                                         RunCase{"chainToTheEnd", true, 3000, false},
                                         RunCase{"topLevelToTheEnd", false, 3000, false}),
                         [](const testing::TestParamInfo<RunCase> &info) { return info.param.name; });

} // namespace
} // namespace spine
