// The main window's columns, splitters, resize, tool bar, keys, menus and
// commands, on the sample catalogue of the spine tests.

#include "tests/catalog/spine/CatalogFixture.h"

#include "catalog/UnitAbout.h"
#include "catalog/UnitPrint.h"
#include "catalog/UnitSearch.h"
#include "catalog/UnitUser.h"
#include "catalog/UnitWelCome.h"

#include "platform/system/Application.h"
#include "platform/ui/Theme.h"
#include "platform/ui/TreeNode.h"
#include "tests/platform/ui/KeySequences.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

using namespace spine;
using vitrane::FormUser;
using vitrane::kCollapsedColumnWidth;

// Every test in this fixture starts with the sample catalogue, the main window shown and a child
// section selected, so both the tree and text columns are open.
class Columns : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        StartOnSample();
        FormUser->Show();
        Select(kBriz); // a child section: both columns open
    }
    int Tree() const { return FormUser->PanelTree->Width(); }
    int Text() const { return FormUser->PanelText->Width(); }
    int Picture() const { return FormUser->PanelImage->Width(); }
    bool TreeOpen() const { return FormUser->TeCheckBoxShowTree->Checked(); }
    bool TextOpen() const { return FormUser->TeCheckBoxShowText->Checked(); }
    // AbsoluteIndex is the node's depth-first position, which is what the kCars, kBriz and similar
    // indices name.
    int SelectedIndex() const { return FormUser->TeTreeViewUser->Selected()->AbsoluteIndex(); }
};

TEST_F(Columns, CollapsingLeavesTheStripAndReopeningRestoresAnyWidth)
{
    struct Case {
        platform::TPanel *column;
        platform::TTeCheckBox *box;
        int *saved;
    };
    const Case cases[] = {
        {FormUser->PanelTree, FormUser->TeCheckBoxShowTree, &vitrane::TreeWidthSaved},
        {FormUser->PanelText, FormUser->TeCheckBoxShowText, &vitrane::TextWidthSaved},
    };
    for (const Case &c : cases) {
        for (int width : {120, 350}) { // outside the splitters' limits
            c.column->SetWidth(width);
            // Unchecking a column's box collapses it to the strip width and stores the width it
            // had in its saved variable.
            c.box->SetChecked(false);
            EXPECT_EQ(c.column->Width(), kCollapsedColumnWidth);
            EXPECT_EQ(*c.saved, width);
            // Rechecking restores the saved width exactly, even one the splitter would refuse,
            // because reopening reads the saved value and does not go through the splitter's
            // limits.
            c.box->SetChecked(true);
            EXPECT_EQ(c.column->Width(), width);
        }
    }
}

TEST_F(Columns, StripsMenusAndBoxesDriveTheColumns)
{
    struct Step {
        const char *what;
        std::function<void()> act;
        bool treeOpen, textOpen;
    };
    // The steps run in order, each starting from the state the one before left. Clicking hide
    // twice shows that hiding an already hidden column keeps it hidden rather than toggling it.
    const std::vector<Step> steps = {
        {"tree strip click", [] { FormUser->PanelButtonShowClick(nullptr); }, false, true},
        {"tree strip click again", [] { FormUser->PanelButtonShowClick(nullptr); }, true, true},
        {"tree menu Скрыть", [] { FormUser->CustomItemTreeHide->Click(); }, false, true},
        {"tree menu Скрыть again", [] { FormUser->CustomItemTreeHide->Click(); }, false, true},
        {"tree menu Показать", [] { FormUser->CustomItemTreeShow->Click(); }, true, true},
        {"text strip click", [] { FormUser->PanelTextSmallClick(nullptr); }, true, false},
        {"text check box panel click", [] { QTest::mouseClick(FormUser->PanelShowText, Qt::LeftButton, {}, QPoint(7, 5)); }, true, true},
        {"text menu Скрыть", [] { FormUser->CustomItemTextHide->Click(); }, true, false},
        {"text menu Показать", [] { FormUser->CustomItemTextShow->Click(); }, true, true},
        {"a mouse click on the tree strip", [] { QTest::mouseClick(FormUser->PanelButtonShow, Qt::LeftButton, {}, QPoint(7, 100)); }, false, true},
        {"a mouse click on the tree check box", [] { QTest::mouseClick(FormUser->TeCheckBoxShowTree, Qt::LeftButton, {}, QPoint(6, 6)); }, true, true},
    };
    // Both widths are taken once, and every step that leaves a column open must bring it back to
    // exactly that width.
    const int tree = Tree();
    const int text = Text();
    for (const Step &s : steps) {
        s.act();
        EXPECT_EQ(TreeOpen(), s.treeOpen) << s.what;
        EXPECT_EQ(TextOpen(), s.textOpen) << s.what;
        EXPECT_EQ(Tree(), s.treeOpen ? tree : kCollapsedColumnWidth) << s.what;
        EXPECT_EQ(Text(), s.textOpen ? text : kCollapsedColumnWidth) << s.what;
    }
}

TEST_F(Columns, TreeSplitterKeepsItsLimitsAndReopensACollapsedColumn)
{
    struct Case {
        int dragTo, result;
    };
    // DragBy takes a distance, so each case drags by its target minus the current width. 400 is
    // held at the 300 ceiling, 100 at the 185 floor, 301 at 300, and 250 fits.
    for (const Case &c : {Case{400, 300}, Case{100, 185}, Case{301, 300}, Case{250, 250}}) {
        FormUser->SplitterTT->DragBy(c.dragTo - Tree());
        EXPECT_EQ(Tree(), c.result) << "dragged to " << c.dragTo;
    }
    // A collapsed column dragged wider reopens at the width saved when it
    // collapsed.
    FormUser->HideTree(nullptr);
    // The last case left the tree at 250, and that is the width hiding it saved.
    ASSERT_EQ(vitrane::TreeWidthSaved, 250);
    // Dragging a collapsed column reopens it at the saved 250, not at the strip width plus the 100
    // px drag.
    FormUser->SplitterTT->DragBy(100);
    EXPECT_TRUE(TreeOpen());
    EXPECT_EQ(Tree(), 250);
}

TEST_F(Columns, TextSplitterKeepsItsFloorAndTheEightyPercentRule)
{
    // A 1000 px client makes the 800 px sum from the comment below the limit for the tree and text
    // columns together.
    FormUser->SetClientSize(1000, 583);
    FormUser->PanelTree->SetWidth(250);
    struct Case {
        int dragTo, result;
    };
    // Sum 850 is above 800: cut to 1000 - 200 - 250; exactly 800 stays.
    for (const Case &c : {Case{600, 550}, Case{550, 550}, Case{150, 200}, Case{400, 400}}) {
        FormUser->SplitterTI->DragBy(c.dragTo - Text());
        EXPECT_EQ(Text(), c.result) << "dragged to " << c.dragTo;
    }
    FormUser->CustomItemTextHide->Click();
    // The text column was hidden at 400, so any drag wider reopens it at 400.
    FormUser->SplitterTI->DragBy(300);
    EXPECT_TRUE(TextOpen());
    EXPECT_EQ(Text(), 400);
}

TEST_F(Columns, NarrowingTheWindowSplitsTheColumnsAgainWideningNever)
{
    FormUser->SetClientSize(1200, 583);
    // With a 1200 px client and an 850 px text column, the columns are wider than the share rule
    // allows, so the next narrowing resplits them.
    FormUser->PanelText->SetWidth(850);
    const int tree = Tree();
    // Enlarging never re-splits: the picture column takes the room.
    FormUser->SetClientSize(1280, 583);
    EXPECT_EQ(Tree(), tree);
    EXPECT_EQ(Text(), 850);

    FormUser->HideTree(nullptr); // a collapsed column gets its share back
    FormUser->SetClientSize(810, 583);
    EXPECT_EQ(Tree(), 202); // 202.5
    EXPECT_EQ(Text(), 462); // 461.7
    EXPECT_EQ(Picture(), 810 - 202 - 462 - 6);
    EXPECT_FALSE(TreeOpen());
    // The resplit leaves the saved width alone, so the strip click below restores the old tree
    // width rather than 202.
    EXPECT_EQ(vitrane::TreeWidthSaved, tree);
    // The next click on its strip restores the saved width.
    FormUser->PanelButtonShowClick(nullptr);
    EXPECT_EQ(Tree(), tree);

    FormUser->SetClientSize(1280, 583);
    FormUser->PanelText->SetWidth(850);
    // At 814 the shares are recomputed from the new width, so they come out slightly larger than
    // at 810.
    FormUser->SetClientSize(814, 583);
    EXPECT_EQ(Tree(), 204); // 203.5
    EXPECT_EQ(Text(), 464); // 463.98
    // Columns that fit are left alone.
    FormUser->SetClientSize(806, 583);
    EXPECT_EQ(Tree(), 204);
}

TEST_F(Columns, ToolBarKeepsExitAndAboutAtItsRightEnd)
{
    for (int width : {806, 1000, 1280}) {
        FormUser->SetClientSize(width, 583);
        const int bar = FormUser->TePanelButtonsUser->Width();
        EXPECT_EQ(bar, width);
        // The exit and About buttons keep fixed distances from the bar's right end, 29 and 58 px,
        // at every width, while the left-hand buttons stay at fixed offsets.
        EXPECT_EQ(bar - FormUser->TeSpeedButtonExitUser->Left(), 29) << width;
        EXPECT_EQ(bar - FormUser->TeSpeedButtonAboutUser->Left(), 58) << width;
        EXPECT_EQ(FormUser->TeSpeedButton5->Left(), 8);
        EXPECT_EQ(FormUser->TeSpeedButton7->Left(), 160);
    }
    // The tree check box stays 15 px above its strip's bottom.
    FormUser->SetClientSize(806, 700);
    EXPECT_EQ(FormUser->TeCheckBoxShowTree->Top(), FormUser->PanelButtonShow->Height() - 15);
    EXPECT_EQ(FormUser->TeCheckBoxShowTree->Left(), 0);
}

TEST_F(Columns, NextAndPreviousWalkDepthFirstOverCollapsedNodes)
{
    Select(kCars);
    FormUser->CollapseTree(nullptr);
    ASSERT_FALSE(FormUser->TeTreeViewUser->Item(kCars)->Expanded());
    FormUser->NextNode(nullptr); // into the collapsed parent
    EXPECT_EQ(SelectedIndex(), kBriz);
    EXPECT_TRUE(FormUser->TeTreeViewUser->Item(kCars)->Expanded());
    // Button 4, the text menu's next item and the tree menu's previous item each step once in
    // depth-first order: kBriz, kSokol, kSuv, then back to kSokol.
    FormUser->TeSpeedButton4->Click();
    EXPECT_EQ(SelectedIndex(), kSokol);
    FormUser->CustomItemTextNext->Click();
    EXPECT_EQ(SelectedIndex(), kSuv);
    FormUser->CustomItemTreePrev->Click();
    EXPECT_EQ(SelectedIndex(), kSokol);
    // Button 5 steps back to kBriz, and the text menu's previous item then reaches kCars.
    FormUser->TeSpeedButton5->Click();
    FormUser->CustomItemTextPrev->Click();
    EXPECT_EQ(SelectedIndex(), kCars);
    FormUser->PrevNode(nullptr); // at the first node
    EXPECT_EQ(SelectedIndex(), kCars);
    Select(kBuses);
    FormUser->CustomItemTreeNext->Click(); // at the last node
    EXPECT_EQ(SelectedIndex(), kBuses);
}

TEST_F(Columns, CollapseAllMovesTheSelectionExpandLeavesIt)
{
    Select(kUragan);
    // Collapsing all hides the selected child kUragan, so the selection moves to its top-level
    // parent kTrucks, and the caption label follows the new section.
    FormUser->CustomItemTreeCollapse->Click();
    EXPECT_EQ(SelectedIndex(), kTrucks);
    EXPECT_EQ(FormUser->LabelCompany->Caption(), QStringLiteral(" ") + kCaptions[kTrucks]);
    // Expanding leaves the selection where collapsing put it.
    FormUser->CustomItemTreeExpand->Click();
    EXPECT_EQ(SelectedIndex(), kTrucks);
    EXPECT_TRUE(FormUser->TeTreeViewUser->Item(kCars)->Expanded());
}

TEST_F(Columns, ArrowKeysFollowTheFocus)
{
    FormUser->activateWindow();
    // Key releases are only judged while the main window is the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormUser));
    auto release = [](QWidget *focus, Qt::Key key) {
        focus->setFocus();
        QTest::keyRelease(focus, key);
        keyseq::Wait(platform::HeldKeyRelease::kDelayMs); // the release is judged
    };
    // Another control has the focus: Up and Down step sections.
    release(FormUser->TeCheckBoxShowText, Qt::Key_Down);
    EXPECT_EQ(SelectedIndex(), kSokol);
    release(FormUser->TeCheckBoxShowText, Qt::Key_Up);
    EXPECT_EQ(SelectedIndex(), kBriz);
    // The text view: Up and Down are its own, the sections stay.
    release(FormUser->DBRichViewText, Qt::Key_Down);
    release(FormUser->DBRichViewText, Qt::Key_Up);
    EXPECT_EQ(SelectedIndex(), kBriz);
    // The tree: nothing from the window (the tree moves itself on presses).
    release(FormUser->TeTreeViewUser, Qt::Key_Down);
    EXPECT_EQ(SelectedIndex(), kBriz);
}

TEST_F(Columns, MenusHoldTheirItemsInOrder)
{
    // The captions are collected in item order, with separators included as "-".
    auto captions = [](platform::TTePopupMenu *menu) {
        QStringList out;
        for (int i = 0; i < menu->Count(); ++i)
            out << menu->Item(i)->Caption();
        return out;
    };
    EXPECT_EQ(captions(FormUser->TePopupMenuTree),
              QStringList({QStringLiteral("Cледующий"), QStringLiteral("Предыдущий"),
                           QStringLiteral("-"), QStringLiteral("Печать"), QStringLiteral("-"),
                           QStringLiteral("Свернуть все"), QStringLiteral("Развернуть"),
                           QStringLiteral("-"), QStringLiteral("Показать"),
                           QStringLiteral("Скрыть")}));
    EXPECT_EQ(FormUser->CustomItemTreeNext->Caption().at(0), QLatin1Char('C')); // Latin C
    EXPECT_EQ(captions(FormUser->TePopupMenuText),
              QStringList({QStringLiteral("Копировать"), QStringLiteral("-"),
                           QStringLiteral("Поиск"), QStringLiteral("Печать"),
                           QStringLiteral("Шрифт"), QStringLiteral("-"),
                           QStringLiteral("Следующий"), QStringLiteral("Предыдущий"),
                           QStringLiteral("-"), QStringLiteral("Показать"),
                           QStringLiteral("Скрыть")}));
    // The tree and its strip share one menu, and the text strip uses the text menu.
    EXPECT_EQ(FormUser->TeTreeViewUser->PopupMenu(), FormUser->TePopupMenuTree);
    EXPECT_EQ(FormUser->PanelButtonShow->PopupMenu(), FormUser->TePopupMenuTree);
    EXPECT_EQ(FormUser->PanelTextSmall->PopupMenu(), FormUser->TePopupMenuText);
    EXPECT_EQ(FormUser->TeCheckBoxShowTree->Hint(), QStringLiteral("Свернуть/Развернуть оглавление"));
}

TEST_F(Columns, PrintSearchAndAboutOpenModally)
{
    struct Case {
        const char *what;
        std::function<void()> act;
        platform::TForm *window;
    };
    const std::vector<Case> cases = {
        {"print button", [] { FormUser->TeSpeedButton8->Click(); }, vitrane::FormPrint},
        {"tree menu print", [] { FormUser->CustomItemTreePrint->Click(); }, vitrane::FormPrint},
        {"text menu print", [] { FormUser->CustomItemTextPrint->Click(); }, vitrane::FormPrint},
        {"search button", [] { FormUser->TeSpeedButton7->Click(); }, vitrane::FormSearch},
        {"text menu search", [] { FormUser->CustomItemTextSearch->Click(); }, vitrane::FormSearch},
        {"About button", [] { FormUser->TeSpeedButtonAboutUser->Click(); }, vitrane::FormAbout},
    };
    for (const Case &c : cases) {
        bool modal = false;
        // A zero-delay single shot fires only once an event loop runs, which is the modal loop
        // that c.act() enters. It records whether the window is visible and modal, then closes it
        // so that c.act() can return.
        QTimer::singleShot(0, [&] {
            modal = c.window->isVisible() && c.window->Modal();
            c.window->Close();
        });
        c.act();
        EXPECT_TRUE(modal) << c.what;
        // After the modal call returns, the window must be hidden again before the next case opens
        // one.
        EXPECT_FALSE(c.window->isVisible()) << c.what;
    }
}

TEST_F(Columns, ExitClosesTheMainWindowAndEndsTheProgram)
{
    // Exit closes the main window, and through it the welcome window, which is the main form, so
    // the application is marked terminated.
    FormUser->TeSpeedButtonExitUser->Click();
    EXPECT_FALSE(FormUser->isVisible());
    EXPECT_FALSE(vitrane::FormWelcome->isVisible());
    EXPECT_TRUE(platform::Application().Terminated());
}

TEST_F(Columns, TheFrameCannotBeSizedByItsEdges)
{
    EXPECT_FALSE(FormUser->TeFormUser->Sizeable());
}

} // namespace

namespace {

TEST_F(Columns, ToolBarGlyphsShowAtTheirDrawnSize)
{
    // The theme's side padding leaves a 25 px button a few pixels of room; the
    // bar's buttons must show their 21 px glyphs whole, not shrunk to that.
    platform::ApplyTheme(*qApp);
    // Processing events lets the theme take effect before the icon sizes are read.
    QCoreApplication::processEvents();
    for (auto *button : {FormUser->TeSpeedButton5, FormUser->TeSpeedButton4, FormUser->TeSpeedButton8,
                         FormUser->TeSpeedButton7, FormUser->TeSpeedButtonAboutUser,
                         FormUser->TeSpeedButtonExitUser}) {
        ASSERT_TRUE(button->isVisible());
        EXPECT_EQ(button->iconSize(), QSize(21, 21)) << button->Hint().toStdString();
    }
    // Clearing the application's style sheet keeps the styling from carrying into later tests in
    // the same process.
    qApp->setStyleSheet(QString());
}

} // namespace
