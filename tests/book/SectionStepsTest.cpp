// Next and previous section: one step in depth-first order, nothing past
// either end or without a selection.

#include "book/SectionSteps.h"
#include "platform/ui/TreeView.h"

#include <gtest/gtest.h>

using namespace book;

namespace {

TEST(SectionSteps, StepWithinTheDepthFirstOrder)
{
    struct Case {
        int selected, count, next, previous;
    };
    const Case cases[] = {
        {0, 6, 1, -1},  {3, 6, 4, 2}, {5, 6, -1, 4}, // first, middle, last
        {0, 1, -1, -1},                             // a single node
        {-1, 6, -1, -1}, {-1, 0, -1, -1},           // nothing selected, empty tree
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " of " << c.count);
        EXPECT_EQ(NextSectionIndex(c.selected, c.count), c.next);
        EXPECT_EQ(PreviousSectionIndex(c.selected, c.count), c.previous);
    }
}

// On a tree: into a collapsed chapter and out of it, and nothing at the ends.
TEST(SectionSteps, SelectOnTheTree)
{
    platform::TTreeView tree;
    platform::TTreeNode *a = tree.AddTop(QStringLiteral("A"));
    tree.AddChild(a, QStringLiteral("A1"));
    tree.AddTop(QStringLiteral("B"));
    a->Collapse();
    int changes = 0;
    tree.OnChange = [&](QObject *, platform::TTreeNode *) { ++changes; };

    SelectNextSection(tree); // no selection: nothing
    EXPECT_EQ(tree.Selected(), nullptr);
    tree.SetSelected(tree.Item(0));
    changes = 0;
    SelectPreviousSection(tree);
    EXPECT_EQ(tree.Selected(), tree.Item(0));
    SelectNextSection(tree);
    EXPECT_EQ(tree.Selected(), tree.Item(1)); // the collapsed chapter's child
    SelectNextSection(tree);
    EXPECT_EQ(tree.Selected(), tree.Item(2));
    SelectNextSection(tree);
    EXPECT_EQ(tree.Selected(), tree.Item(2));
    SelectPreviousSection(tree);
    EXPECT_EQ(tree.Selected(), tree.Item(1));
    EXPECT_EQ(changes, 3);
}

} // namespace
