// The tree column (its check box, strip, show and hide items and the
// splitter's limits) and the Up and Down keys by focus, through real events.

#include "MainWindowFixture.h"

#include "reader/SectionSteps.h"
#include "reader/UnitUser.h"
#include "tests/platform/ui/KeySequences.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

using namespace folistra;

namespace mainwindow {
namespace {

class TreeColumn : public MainWindowTest {
protected:
    static int TreeWidth() { return FormUser->PanelTree->Width(); }
    static bool Open() { return FormUser->TeCheckBoxShowTree->Checked(); }
    // Counts the runs of the check box's click handler, keeping the handler.
    std::shared_ptr<int> CountClicks()
    {
        auto count = std::make_shared<int>(0);
        platform::TNotifyEvent handler = FormUser->TeCheckBoxShowTree->OnClick;
        FormUser->TeCheckBoxShowTree->OnClick = [count, handler](QObject *sender) {
            ++*count;
            handler(sender);
        };
        return count;
    }
};

TEST_F(TreeColumn, CollapseSavesTheWidthAndRestoreBringsItBack)
{
    Start(CommandsBook(), [&] {
        const std::shared_ptr<int> clicks = CountClicks();
        ASSERT_EQ(TreeWidth(), 137);
        ASSERT_TRUE(Open());
        EXPECT_EQ(TreeWidthSaved, 0);

        FormUser->CustomItemTreeHide->Click();
        EXPECT_FALSE(Open());
        EXPECT_EQ(TreeWidth(), kCollapsedTreeWidth);
        EXPECT_EQ(TreeWidthSaved, 137);
        EXPECT_EQ(FormUser->PanelText->Left(), FormUser->SplitterTT->Left() + 3); // text follows

        // Hide on a collapsed column and Show on an open one change nothing.
        FormUser->CustomItemTreeHide->Click();
        EXPECT_EQ(TreeWidthSaved, 137);
        EXPECT_EQ(*clicks, 1);
        FormUser->CustomItemTreeShow->Click();
        EXPECT_EQ(TreeWidth(), 137);
        FormUser->CustomItemTreeShow->Click();
        EXPECT_EQ(TreeWidth(), 137);
        EXPECT_EQ(TreeWidthSaved, 137);
        EXPECT_EQ(*clicks, 2);

        // A column narrower than the floor comes back at the floor.
        FormUser->PanelTree->SetWidth(60);
        FormUser->HideTree(nullptr);
        EXPECT_EQ(TreeWidthSaved, 60);
        FormUser->ShowTree(nullptr);
        EXPECT_EQ(TreeWidth(), kMinTreeWidth);
        EXPECT_EQ(TreeWidthSaved, kMinTreeWidth);
        EXPECT_EQ(*clicks, 4);
    });
}

TEST_F(TreeColumn, TheStripAndTheBoxToggleThroughRealClicks)
{
    Start(CommandsBook(), [&] {
        const std::shared_ptr<int> clicks = CountClicks();
        QWidget *strip = FormUser->PanelButtonShow;
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(7, 20));
        EXPECT_FALSE(Open());
        EXPECT_EQ(TreeWidth(), kCollapsedTreeWidth);
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(7, 20));
        EXPECT_TRUE(Open());
        EXPECT_EQ(TreeWidth(), 137);

        QTest::mouseClick(FormUser->TeCheckBoxShowTree, Qt::LeftButton);
        EXPECT_FALSE(Open());
        EXPECT_EQ(TreeWidth(), kCollapsedTreeWidth);
        QTest::mouseClick(FormUser->TeCheckBoxShowTree, Qt::LeftButton);
        EXPECT_EQ(TreeWidth(), 137);
        EXPECT_EQ(*clicks, 4); // once per change of state
    });
}

TEST_F(TreeColumn, SplitterReleaseKeepsTheLimitsInOrder)
{
    Start(CommandsBook(), [&] {
        platform::TSplitter &splitter = *FormUser->SplitterTT;
        const int window = FormUser->Width();

        splitter.DragBy(50 - TreeWidth()); // to 50 px
        EXPECT_EQ(TreeWidth(), kMinTreeWidth);

        // The text column left narrower than 300 px.
        splitter.DragBy(FormUser->PanelText->Width() - 250);
        EXPECT_EQ(TreeWidth(), window - kMinTextWidth);
        EXPECT_TRUE(Open());

        // A collapsed column dragged wider stays "collapsed"; the strip then
        // restores the width saved at the collapse.
        FormUser->PanelTree->SetWidth(180);
        FormUser->HideTree(nullptr);
        splitter.DragBy(100);
        EXPECT_EQ(TreeWidth(), kMinTreeWidth + 16);
        EXPECT_FALSE(Open());
        FormUser->PanelButtonShowClick(nullptr);
        EXPECT_TRUE(Open());
        EXPECT_EQ(TreeWidth(), 180);

        // In a narrow window the second step undoes the first.
        FormUser->SetClientWidth(380);
        splitter.DragBy(50 - TreeWidth());
        EXPECT_EQ(TreeWidth(), 380 - kMinTextWidth);
    });
}

// --- keys -------------------------------------------------------------------------

class Keys : public MainWindowTest {
protected:
    static void Focus(QWidget *widget)
    {
        FormUser->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(widget->hasFocus());
    }
};

TEST_F(Keys, AnyOtherControlStepsOneSectionPerRelease)
{
    using namespace keyseq;
    Start(CommandsBook(), [&] {
        // The welcome window's hand-over timer, still due on the manual
        // clock, runs before the keys.
        Wait(1000);
        Tree().FullCollapse();
        Focus(&Tree());
        // A bar button after a click: it has the focus now.
        QWidget *button = FormUser->TeButton1;
        QTest::mouseClick(button, Qt::LeftButton); // the previous of the first: nothing
        ASSERT_EQ(SelectedIndex(), 0);
        ASSERT_EQ(QApplication::focusWidget(), button);
        unsigned long long t = Tap(button, Qt::Key_Down, 1000);
        EXPECT_EQ(SelectedIndex(), 1); // into the collapsed chapter
        t = Tap(button, Qt::Key_Down, t, Qt::ShiftModifier); // modifiers are not tested
        EXPECT_EQ(SelectedIndex(), 2);
        t = Tap(button, Qt::Key_Up, t);
        EXPECT_EQ(SelectedIndex(), 1);
        t = Tap(button, Qt::Key_Right, t);
        EXPECT_EQ(SelectedIndex(), 1);

        // Held down: one step at the release, however the desktop sends the
        // repeats.
        for (const Pairs pairs : {Pairs::Marked, Pairs::Unmarked, Pairs::StampedApart}) {
            const int before = SelectedIndex();
            t = Hold(button, Qt::Key_Down, t + 100, 30, pairs);
            EXPECT_EQ(SelectedIndex(), before + 1) << int(pairs);
        }
        t = Hold(button, Qt::Key_Up, t + 100, 30, Pairs::Unmarked);
        EXPECT_EQ(SelectedIndex(), 3);
        // The arrows left the focus where it was.
        EXPECT_EQ(QApplication::focusWidget(), button);
    });
    EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(Keys, TheFocusedTreeMovesOnlyItsOwnSelection)
{
    Start(CommandsBook(), [&] {
        Tree().FullCollapse(); // visible: 0 and 4
        Focus(&Tree());
        QTest::keyClick(&Tree(), Qt::Key_Down);
        EXPECT_EQ(SelectedIndex(), 4); // the next visible node, no extra step
        EXPECT_EQ(Heading(), QStringLiteral("ГЛАВА B"));
        QTest::keyClick(&Tree(), Qt::Key_Up);
        EXPECT_EQ(SelectedIndex(), 0);
    });
}

TEST_F(Keys, TheFocusedTextScrolls)
{
    Start(CommandsBook(), [&] {
        Select(1); // a long text
        platform::TteDBRichView &view = *FormUser->DBRichViewText;
        Focus(&view);
        QScrollBar &bar = *view.verticalScrollBar();
        ASSERT_GT(bar.maximum(), 0);
        ASSERT_EQ(bar.value(), 0);
        QTest::keyClick(&view, Qt::Key_Down);
        QTest::keyClick(&view, Qt::Key_Down);
        EXPECT_GT(bar.value(), 0);
        const int down = bar.value();
        QTest::keyClick(&view, Qt::Key_Up);
        EXPECT_LT(bar.value(), down);
        EXPECT_EQ(SelectedIndex(), 1);
    });
}

} // namespace
} // namespace mainwindow
