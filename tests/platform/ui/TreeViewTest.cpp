/*
 * Tests a tree view whose nodes are found by absolute index, their place in depth-first order,
 * which stays exact even after inserts into the middle. OnChange fires only when a different node
 * becomes selected, whether by code, by the user or by a full collapse. ExpandNodes opens each
 * given node by one level. The view's own branch drawing must give the same pixels as Qt's for a
 * deep tree, in two styles, scrolled left and right.
 */
#include "platform/system/ApplicationScope.h"
#include "platform/system/EInvalidIndex.h"
#include "platform/ui/TreeView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

// parent is the absolute index of an earlier row, or -1 for a top-level node.
struct Row {
    int parent;
    const char *caption;
};

// Builds the tree the way the programs do: rows in depth-first order, each
// naming its parent's absolute index.
void Build(TTreeView &tree, const std::vector<Row> &rows)
{
    for (const Row &row : rows) {
        // Item throws EInvalidIndex when the parent index has not been built yet.
        if (row.parent == -1)
            tree.AddTop(QString::fromUtf8(row.caption));
        else
            tree.AddChild(tree.Item(row.parent), QString::fromUtf8(row.caption));
    }
}

struct Changes {
    std::vector<QString> texts;
    void Attach(TTreeView &tree)
    {
        tree.OnChange = [this](QObject *, TTreeNode *node) {
            texts.push_back(node ? node->Text() : QStringLiteral("<none>"));
        };
    }
};

} // namespace

TEST(TreeView, FourRowExampleGivesAbsoluteIndexes)
{
    TTreeView tree;
    // Absolute indexes: chapter A is 0, its sections 1 and 2, chapter B 3.
    Build(tree, {{-1, "chapter A"}, {0, "section A1"}, {0, "section A2"}, {-1, "chapter B"}});

    ASSERT_EQ(tree.Count(), 4);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.Item(0)->Count(), 2);
    EXPECT_EQ(tree.Item(2)->Text(), "section A2");
    EXPECT_EQ(tree.Item(2)->Parent(), tree.Item(0));
    EXPECT_EQ(tree.Item(3)->Parent(), nullptr);
    for (int i = 0; i < tree.Count(); ++i)
        EXPECT_EQ(tree.Item(i)->AbsoluteIndex(), i);
    EXPECT_TRUE(tree.Item(3)->IsLast());
    EXPECT_EQ(tree.Item(1)->GetNext(), tree.Item(2));
    EXPECT_EQ(tree.Item(3)->GetNext(), nullptr);
}

TEST(TreeView, ItemOutsideTheTreeIsInvalidIndex)
{
    TTreeView tree;
    EXPECT_THROW(tree.Item(0), EInvalidIndex);
    Build(tree, {{-1, "a"}, {0, "b"}});
    for (int bad : {-1, 2, 1000}) {
        try {
            // Indexes below zero and from Count upward are rejected with the same message.
            tree.Item(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const EInvalidIndex &e) {
            EXPECT_STREQ(e.what(), "Invalid index");
        }
    }
    // A parent index past the nodes built so far fails the same way.
    EXPECT_THROW(Build(tree, {{5, "orphan"}}), EInvalidIndex);
}

TEST(TreeView, InsertionOutsideTheEndIsRecounted)
{
    TTreeView tree;
    Build(tree, {{-1, "A"}, {0, "A1"}, {-1, "B"}, {2, "B1"}});
    // A child of A lands in the middle of the depth-first order.
    TTreeNode *late = tree.AddChild(tree.Item(0), QStringLiteral("A2"));
    // Inserted after A1, A2 takes index 2, and B and B1 shift to 3 and 4.
    EXPECT_EQ(late->AbsoluteIndex(), 2);
    const char *expected[] = {"A", "A1", "A2", "B", "B1"};
    ASSERT_EQ(tree.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tree.Item(i)->Text(), expected[i]);
        EXPECT_EQ(tree.Item(i)->AbsoluteIndex(), i);
    }
    // Appending at the end again keeps the order exact.
    TTreeNode *tail = tree.AddChild(tree.Item(4), QStringLiteral("B1a"));
    EXPECT_EQ(tail->AbsoluteIndex(), 5);
    EXPECT_EQ(tree.Item(5), tail);
}

TEST(TreeView, OnChangeOnlyWhenAnotherNodeBecomesSelected)
{
    TTreeView tree;
    Build(tree, {{-1, "A"}, {0, "A1"}, {-1, "B"}});
    Changes changes;
    changes.Attach(tree);

    tree.SetSelected(tree.Item(1));
    // Selecting the current node again does not fire OnChange.
    tree.SetSelected(tree.Item(1)); // the selected node again: nothing
    EXPECT_EQ(changes.texts, std::vector<QString>{"A1"});
    EXPECT_TRUE(tree.Item(0)->Expanded()) << "selecting opens the ancestors";
    EXPECT_TRUE(tree.Item(1)->Selected());

    tree.SetSelected(tree.Item(2));
    EXPECT_EQ(changes.texts, (std::vector<QString>{"A1", "B"}));
}

TEST(TreeView, UserSelectionRaisesOnChangeAndNestedSelectionWins)
{
    ApplicationScope scope;
    TTreeView tree;
    Build(tree, {{-1, "A"}, {-1, "B"}, {-1, "C"}});
    tree.resize(200, 200);
    tree.show();
    Changes changes;
    tree.OnChange = [&](QObject *, TTreeNode *node) {
        changes.texts.push_back(node->Text());
        // An "empty section": move on to the next node from inside the event.
        if (node->Text() == "B")
            tree.SetSelected(node->GetNext());
    };
    const QRect b = tree.visualItemRect(tree.Item(1));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, b.center());
    EXPECT_EQ(changes.texts, (std::vector<QString>{"B", "C"}));
    EXPECT_EQ(tree.Selected(), tree.Item(2));
    EXPECT_TRUE(tree.Item(2)->isSelected()) << "the highlight follows the selected node";
    EXPECT_FALSE(tree.Item(1)->isSelected());

    QTest::keyClick(tree.viewport(), Qt::Key_Up);
    EXPECT_EQ(changes.texts.back(), "C") << "Up from C selects B, which moves on to C";
}

TEST(TreeView, FullCollapseMovesSelectionToTheTopLevelNode)
{
    TTreeView tree;
    Build(tree, {{-1, "A"}, {0, "A1"}, {1, "A1a"}, {-1, "B"}, {3, "B1"}});
    tree.FullExpand();
    // Selects A1a, which the full collapse below will hide.
    tree.SetSelected(tree.Item(2));
    Changes changes;
    tree.OnChange = [&](QObject *, TTreeNode *node) {
        changes.texts.push_back(node->Text());
        node->Expand(); // what the section view does with the loaded node
    };

    // The hidden selection moves to its top-level ancestor A with one OnChange. The handler's
    // Expand then leaves A open while everything else is collapsed.
    tree.FullCollapse();
    EXPECT_EQ(changes.texts, std::vector<QString>{"A"});
    EXPECT_EQ(tree.Selected(), tree.Item(0));
    EXPECT_TRUE(tree.Item(0)->Expanded());
    EXPECT_FALSE(tree.Item(1)->Expanded());
    EXPECT_FALSE(tree.Item(3)->Expanded());

    tree.FullExpand(); // leaves the selection alone
    EXPECT_EQ(changes.texts.size(), 1u);
}

TEST(TreeView, ClearRemovesEverythingQuietly)
{
    TTreeView tree;
    Build(tree, {{-1, "A"}, {0, "A1"}});
    tree.SetSelected(tree.Item(1));
    Changes changes;
    changes.Attach(tree);
    // Clear empties both the tree and the selection without running OnChange.
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_EQ(tree.Selected(), nullptr);
    EXPECT_TRUE(changes.texts.empty());
}

TEST(TreeView, ExpandNodesOpensEachGivenNodeOneLevel)
{
    TTreeView tree;
    Build(tree, {{-1, "A"}, {0, "A1"}, {1, "A1a"}, {2, "A1a-i"}, {-1, "B"}, {4, "B1"}, {-1, "C"}, {6, "C1"}});
    tree.resize(200, 300);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // Given deepest first, each node opens exactly one level, so A1a's child and the unlisted C
    // stay closed.
    tree.ExpandNodes({tree.Item(2), tree.Item(1), tree.Item(0), tree.Item(4)});
    for (int i = 0; i < tree.Count(); ++i)
        EXPECT_EQ(tree.Item(i)->Expanded(), i == 0 || i == 1 || i == 2 || i == 4) << i;
    // The tree shows the opened rows in order, C's child stays hidden.
    int lastTop = -1;
    for (int i : {0, 1, 2, 3, 4, 5, 6}) {
        const QRect row = tree.visualItemRect(tree.Item(i));
        EXPECT_GT(row.top(), lastTop) << i;
        lastTop = row.top();
    }
    // C1 lies under the closed C, so it has no visible row and its rect is empty.
    EXPECT_TRUE(tree.visualItemRect(tree.Item(7)).isEmpty());
}

namespace {

// The same tree drawn with Qt's own branch marks on every row.
class QtBranchesTree : public TTreeView {
protected:
    // Skips TTreeView's own branch drawing and uses the base QTreeWidget's, which gives the
    // reference image.
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override
    {
        QTreeWidget::drawBranches(painter, rect, index);
    }
};

// A chain `depth` levels deep in which every fifth level also has a later
// sibling, selected at its deepest node with a collapsed child below it.
void BuildDeepChain(TTreeView &tree, int depth)
{
    TTreeNode *node = tree.AddTop(QStringLiteral("0"));
    std::vector<TTreeNode *> chain{node};
    for (int i = 1; i < depth; ++i) {
        node = tree.AddChild(node, QString::number(i));
        chain.push_back(node);
    }
    tree.AddChild(node, QStringLiteral("leaf"));
    // Siblings go under levels 0, 5, 10 and on up to 145 for depth 150. They are added after the
    // chain, so each comes below its level's chain node.
    for (int i = 0; i + 1 < depth; i += 5)
        tree.AddChild(chain[static_cast<size_t>(i)], QStringLiteral("sibling %1").arg(i));
    // A second top-level node gives the first one a later sibling too.
    tree.AddTop(QStringLiteral("last"));
    tree.SetSelected(node);
}

} // namespace

TEST(TreeView, DeepRowsDrawTheSameBranchMarksAsQt)
{
    ApplicationScope app;
    constexpr int kDepth = 150;
    // Windows draws the lines of every level, Fusion only the arrows.
    for (const char *styleName : {"Windows", "Fusion"})
    for (const bool scrolledRight : {false, true}) {
        // The style outlives both trees, which are destroyed at the end of each pass.
        std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        ASSERT_NE(style, nullptr) << styleName;
        QImage shots[2];
        for (int k = 0; k < 2; ++k) {
            std::unique_ptr<TTreeView> tree =
                k == 0 ? std::make_unique<TTreeView>() : std::make_unique<QtBranchesTree>();
            tree->setStyle(style.get());
            tree->resize(260, 240);
            tree->header()->setStretchLastSection(false);
            // Wide enough for every indent level plus four more and 80 px of text, so the view
            // scrolls sideways. Stretching the last section is turned off first so this width
            // holds.
            tree->header()->resizeSection(0, (kDepth + 4) * tree->indentation() + 80);
            BuildDeepChain(*tree, kDepth);
            tree->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(tree.get()));
            QScrollBar *bar = tree->horizontalScrollBar();
            // Shows either the left edge or a point 40 px short of the right end, where the deep
            // levels' marks are drawn.
            bar->setValue(scrolledRight ? bar->maximum() - 40 : 0);
            shots[k] = tree->viewport()->grab().toImage();
        }
        // The two images must match pixel for pixel in both styles and both scroll positions.
        EXPECT_EQ(shots[0], shots[1]) << styleName << (scrolledRight ? ", scrolled right" : ", scrolled left");
    }
}
