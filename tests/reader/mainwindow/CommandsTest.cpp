// The main window's commands: next and previous over collapsed parents,
// collapse and expand all, the other windows, bookmarks, the catalogue label,
// closing, the text size, and the layout pieces they stand on.

#include "MainWindowFixture.h"

#include "platform/data/TADOQuery.h"
#include "platform/system/Application.h"
#include "platform/system/Registry.h"
#include "platform/system/Shell.h"
#include "platform/ui/Theme.h"
#include "reader/UnitAbout.h"
#include "reader/UnitFavorites.h"
#include "reader/UnitImagesView.h"
#include "reader/UnitPrint.h"
#include "reader/UnitSearch.h"
#include "reader/UnitUser.h"
#include "reader/UnitViewImage.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

using namespace folistra;
using platform::Application;

namespace mainwindow {
namespace {

// --- next and previous ----------------------------------------------------------

TEST_F(MainWindowTest, NextAndPreviousStepOverCollapsedParents)
{
    // The commands book's tree in absolute order is 0 Глава A, 1 Раздел A1, 2 Пункт A1a, 3 Раздел
    // A2, 4 Глава B, 5 Раздел B1. The next and previous entry points (bar buttons, both menus and
    // the handlers called with a null sender) are driven against it, starting with node 0
    // selected.
    Start(CommandsBook(), [&] {
        ASSERT_EQ(SelectedIndex(), 0);
        Tree().FullCollapse();
        ASSERT_FALSE(Tree().Item(0)->Expanded());

        // Next from a collapsed parent: its first child, made visible.
        FormUser->TeButton2->Click();
        EXPECT_EQ(SelectedIndex(), 1);
        EXPECT_EQ(Heading(), QStringLiteral("РАЗДЕЛ A1"));
        EXPECT_TRUE(Tree().Item(0)->Expanded());

        // Previous: the last node of the preceding sibling's subtree, even
        // when that sibling is collapsed.
        Select(3);
        // Collapsing node 1 hides node 2, so a step to the previous visible row would land on node
        // 1. The expected 2 shows the command descends into the collapsed subtree and opens it.
        Tree().Item(1)->Collapse();
        FormUser->CustomItemTextPrev->Click();
        EXPECT_EQ(SelectedIndex(), 2);
        EXPECT_TRUE(Tree().Item(1)->Expanded());
        EXPECT_FALSE(Tree().visualItemRect(Tree().Item(2)).isEmpty());

        // Previous from a first child: its parent.
        FormUser->CustomItemTreePrev->Click();
        EXPECT_EQ(SelectedIndex(), 1);
        // TeButton1 is the bar's previous button, taking node 1 back to its parent 0.
        FormUser->TeButton1->Click();
        EXPECT_EQ(SelectedIndex(), 0);
        FormUser->PrevNode(nullptr); // the first node: nothing
        EXPECT_EQ(SelectedIndex(), 0);

        // Node 5 is the last in absolute order, so neither next item moves the selection.
        Select(5);
        FormUser->CustomItemTreeNext->Click(); // the last node: nothing
        FormUser->CustomItemTextNext->Click();
        EXPECT_EQ(SelectedIndex(), 5);
        Select(4);
        FormUser->NextNode(nullptr);
        EXPECT_EQ(SelectedIndex(), 5);
    });
    // No message box is raised by any step, including the ones at either end of the tree.
    EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(MainWindowTest, CollapseAllMovesANestedSelectionToItsTopLevelNode)
{
    Start(CommandsBook(), [&] {
        FormUser->ExpandTree(nullptr);
        Select(2);
        ASSERT_EQ(Heading(), QStringLiteral("ПУНКТ A1A"));
        // Collapse all from node 2, which sits inside 1, which sits inside 0, moves the selection
        // up to top-level node 0 and loads that section's text, so the heading changes. Node 0 is
        // then reopened to show the selected node, while the other parents, 1 and 4, stay closed.
        FormUser->CustomItemTreeCollapse->Click();
        EXPECT_EQ(SelectedIndex(), 0);
        EXPECT_EQ(Heading(), QStringLiteral("ГЛАВА A")); // that section loaded
        EXPECT_TRUE(Tree().Item(0)->Expanded());        // and its node opened again
        EXPECT_FALSE(Tree().Item(1)->Expanded());
        EXPECT_FALSE(Tree().Item(4)->Expanded());

        // Node 3 has no children. Expand all must open every parent, which the loop checks over
        // all items, without moving the selection.
        Select(3);
        FormUser->CustomItemTreeExpand->Click();
        EXPECT_EQ(SelectedIndex(), 3); // the selection stays
        for (int i = 0; i < Tree().Count(); ++i) {
            if (Tree().Item(i)->HasChildren()) {
                EXPECT_TRUE(Tree().Item(i)->Expanded()) << i;
            }
        }
    });
}

// --- the other windows ------------------------------------------------------------

// Counts the show handler's runs of a window, keeping the handler it has.
std::shared_ptr<int> CountShows(platform::TForm &form)
{
    // The counter is shared so the caller can still read it through the returned pointer. The old
    // handler is captured by value and called after counting, so the window's own show logic still
    // runs. When the window had no handler, previous is empty and only the count is taken.
    auto count = std::make_shared<int>(0);
    platform::TNotifyEvent previous = form.OnShow;
    form.OnShow = [count, previous](QObject *sender) {
        ++*count;
        if (previous)
            previous(sender);
    };
    return count;
}

TEST_F(MainWindowTest, SearchAndFavouritesShowOnceAndComeToTheFront)
{
    Start(CommandsBook(), [&] {
        struct Case {
            platform::TForm *form;
            platform::TTeButton *button;
            platform::TTeItem *item;
        };
        // Search is opened a second time through its text-menu item. Favourites has no such item
        // here, so its button is clicked again.
        const Case cases[] = {{FormSearch, FormUser->TeButton7, FormUser->CustomItemTextSearch},
                              {FormFavorites, FormUser->TeButton3, nullptr}};
        for (const Case &c : cases) {
            SCOPED_TRACE(c.form->objectName().toStdString());
            // Counting starts before the first click, so the first show makes the count 1 and any
            // second show would make it 2.
            const std::shared_ptr<int> shows = CountShows(*c.form);
            c.button->Click();
            EXPECT_TRUE(c.form->isVisible());
            EXPECT_FALSE(c.form->Modal());
            EXPECT_EQ(*shows, 1);
            if (c.item)
                c.item->Click();
            else
                c.button->Click();
            EXPECT_TRUE(c.form->isVisible());
            EXPECT_EQ(*shows, 1); // shown already: only brought to the front
            // Closed so the next case starts from a hidden window.
            c.form->Close();
        }
    });
}

TEST_F(MainWindowTest, PrintAndAboutAreModal)
{
    Start(CommandsBook(), [&] {
        struct Case {
            platform::TForm *form;
            std::function<void()> command;
        };
        // Three routes open the print window (bar button, tree menu, text menu) and one opens the
        // about window. Each is expected to block in a modal loop.
        const Case cases[] = {
            {FormPrint, [] { FormUser->TeButton4->Click(); }},
            {FormPrint, [] { FormUser->CustomItemTreePrint->Click(); }},
            {FormPrint, [] { FormUser->CustomItemTextPrint->Click(); }},
            {FormAbout, [] { FormUser->TeButton5->Click(); }},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.form->objectName().toStdString());
            bool wasModal = false;
            // The zero-delay timer fires only once an event loop runs. When the command shows the
            // window modally, that loop is the window's own, so the probe sees the window open and
            // modal, then closes it. Closing the window is what lets c.command() return.
            QTimer::singleShot(0, c.form, [&] {
                wasModal = c.form->Modal() && c.form->isVisible();
                c.form->Close();
            });
            c.command(); // returns when the window is closed
            EXPECT_TRUE(wasModal);
            // Once the modal loop ends the window must be hidden again, or the next case would
            // find it already shown.
            EXPECT_FALSE(c.form->isVisible());
        }
    });
}

TEST_F(MainWindowTest, PictureListsButtonShowsAndHidesInTurn)
{
    Start(CommandsBook(), [&] {
        // Two rounds check that the toggle works after a hide as well as from the first show.
        for (int round = 0; round < 2; ++round) {
            FormUser->TeButtonImagesView->Click();
            EXPECT_TRUE(FormImagesView->isVisible());
            EXPECT_FALSE(FormImagesView->Modal());
            FormUser->TeButtonImagesView->Click();
            EXPECT_FALSE(FormImagesView->isVisible());
        }
    });
}

TEST_F(MainWindowTest, ExitEndsTheProgramWithOtherWindowsOpen)
{
    Start(CommandsBook(), [&] {
        // Search, favourites and the picture lists are opened by calling their handlers directly
        // with a null sender. That leaves three other windows open when exit is chosen.
        FormUser->SearchFromAll(nullptr);
        FormUser->TeButton3Click(nullptr);
        FormUser->TeButtonImagesViewClick(nullptr);
        ASSERT_FALSE(Application().Terminated());
        // TeButton6 is exit. It marks the application terminated and hides the main window even
        // with the other windows open.
        FormUser->TeButton6->Click();
        EXPECT_TRUE(Application().Terminated());
        EXPECT_FALSE(FormUser->isVisible());
    });
}

TEST_F(MainWindowTest, TheFramesCloseButtonEndsTheProgramToo)
{
    Start(CommandsBook(), [&] {
        FormUser->SearchFromAll(nullptr);
        FormUser->close(); // what the frame's close button does
        EXPECT_TRUE(Application().Terminated());
    });
}

// --- the catalogue label ----------------------------------------------------------

TEST_F(MainWindowTest, CatalogueLabelMinimisesThenAsksTheShell)
{
    Start(CommandsBook(), [&] {
        bool minimisedFirst = false;
        // The probe sits in front of the fixture's shell_ service. It records whether the main
        // window was already minimised when the shell call arrives, then forwards the request so
        // shell_ still logs it and supplies the result.
        struct Probe final : platform::ShellService {
            std::function<int(const platform::ShellRequest &)> fn;
            int Execute(const platform::ShellRequest &r) override { return fn(r); }
        } probe;
        probe.fn = [&](const platform::ShellRequest &r) {
            minimisedFirst = FormUser->isMinimized();
            return shell_.Execute(r);
        };
        // SetShellService returns the service it replaces. That service is put back right after
        // the click, so later shell calls reach shell_ directly.
        platform::ShellService *previous = platform::SetShellService(&probe);
        // With the shell reporting a missing file, the label still shows no message box, as the
        // check after Start confirms.
        shell_.Result = platform::SE_ERR_FNF; // the catalogue is missing
        // A real mouse click on the label, not a handler call, so the minimise has to happen on
        // the label's own click path before the shell request.
        QTest::mouseClick(FormUser->LabelkiExecute, Qt::LeftButton);
        platform::SetShellService(previous);

        EXPECT_TRUE(minimisedFirst);
        // Exactly one request, so there is no retry after the failure.
        ASSERT_EQ(shell_.Requests().size(), 1u);
        const platform::ShellRequest &r = shell_.Requests()[0];
        EXPECT_EQ(r.verb, QStringLiteral("open"));
        EXPECT_TRUE(r.params.isEmpty());
        EXPECT_TRUE(r.dir.isEmpty());
        EXPECT_EQ(r.showMode, platform::SW_SHOWNORMAL);
        // The name resolves against the working folder to the catalogue.
        ASSERT_TRUE(QDir(work_.path()).mkpath(QStringLiteral("info")));
        QFile program(work_.filePath(QStringLiteral("info/vitrane")));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);
        const platform::ShellLaunch launch = platform::ResolveShellTarget(r);
        EXPECT_EQ(launch.kind, platform::ShellLaunch::Kind::Program);
        // Canonical paths are compared because the two sides may name the same file differently,
        // for example relative against absolute.
        EXPECT_EQ(QFileInfo(launch.program).canonicalFilePath(),
                  QFileInfo(program.fileName()).canonicalFilePath());
    });
    EXPECT_TRUE(boxes_.Calls().empty()); // nothing reported
}

// --- bookmarks --------------------------------------------------------------------

TEST_F(MainWindowTest, BookmarkCreatesTheKeyAndReAddingReplacesTheCaption)
{
    Start(CommandsBook(), [&] {
        // A separate TRegistry on the fixture's registry file, rooted at HKEY_LOCAL_MACHINE, reads
        // what the window wrote. The favourites key must not exist before the first bookmark.
        platform::TRegistry registry(registryFile_);
        registry.SetRootKey(platform::HKEY_LOCAL_MACHINE);
        const QString key = QStringLiteral("\\Software\\vordane\\folistra\\favorites");
        ASSERT_FALSE(registry.KeyExists(key));

        Select(3);
        // A bookmark is a string value named by the section's number, 3 for Раздел A2. It holds
        // the stored caption, not the upper-case heading.
        FormUser->CustomItemAddFavorites->Click(); // the tree menu
        ASSERT_TRUE(registry.OpenKey(key, false));
        EXPECT_EQ(registry.GetValueNames(), QStringList{QStringLiteral("3")});
        EXPECT_EQ(registry.ReadString(QStringLiteral("3")), QStringLiteral("Раздел A2"));

        // The caption is changed by hand so re-adding section 3 can be seen to rewrite it, while
        // section 5 adds a second value beside it.
        registry.WriteString(QStringLiteral("3"), QStringLiteral("old caption"));
        Select(5);
        FormUser->CustomItemFavorites->Click(); // the text menu
        Select(3);
        FormUser->CustomItemFavorites->Click();
        // Re-adding 3 leaves two values, not three, because the value name is the key and a repeat
        // overwrites it.
        EXPECT_EQ(registry.GetValueNames(), (QStringList{QStringLiteral("3"), QStringLiteral("5")}));
        EXPECT_EQ(registry.ReadString(QStringLiteral("3")), QStringLiteral("Раздел A2"));
        EXPECT_EQ(registry.ReadString(QStringLiteral("5")), QStringLiteral("Раздел B1"));
    });
    EXPECT_TRUE(boxes_.Calls().empty());
}

// --- the text view ----------------------------------------------------------------

TEST_F(MainWindowTest, AClickInTheTextClearsItsSelection)
{
    Start(CommandsBook(), [&] {
        // Section 1's text has lines such as "Раздел A1, строка 2", so the search finds one and
        // selects it.
        Select(1);
        platform::TteDBRichView &view = *FormUser->DBRichViewText;
        ASSERT_TRUE(view.SearchText(QStringLiteral("строка 2")));
        ASSERT_TRUE(view.SelectionExists());
        // A single left click inside the viewport is enough to drop the selection.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(40, 40));
        EXPECT_FALSE(view.SelectionExists());
    });
}

TEST_F(MainWindowTest, SelectingTextCopiesItInThreeFormats)
{
    Start(CommandsBook(), [&] {
        Select(1);
        platform::TteDBRichView &view = *FormUser->DBRichViewText;
        // An empty mime object is placed first, so any format found afterwards came from this
        // selection.
        QApplication::clipboard()->setMimeData(new QMimeData);
        QWidget *viewport = view.viewport();
        const QPoint from(5, 5);
        const QPoint to(200, 60);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // The move event is built by hand so its buttons state has the left button held. That
        // makes the drag extend the selection from (5, 5) to (200, 60).
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        ASSERT_TRUE(view.SelectionExists());
        // The view copies on release with no copy command: plain text equal to the selection, RTF,
        // and the view's native format.
        const QMimeData &copied = *QApplication::clipboard()->mimeData();
        EXPECT_EQ(copied.text(), view.GetSelText());
        EXPECT_TRUE(copied.hasFormat(QStringLiteral("text/rtf")));
        EXPECT_TRUE(copied.hasFormat(platform::TRichView::NativeMimeType));

        // A right click removes the selection.
        QTest::mouseClick(viewport, Qt::RightButton, {}, to);
        EXPECT_FALSE(view.SelectionExists());
    });
}

// --- text size --------------------------------------------------------------------

TEST_F(MainWindowTest, TextSizeItemsStepEveryStyleWithoutDrift)
{
    Start(CommandsBook(), [&] {
        Select(1);
        struct Case {
            platform::TTeItem *item;
            int delta;
        };
        const Case cases[] = {{FormUser->CustomItemTextLarge, 2},
                              {FormUser->CustomItemTextMedium, 0},
                              {FormUser->CustomItemTextSmall, -2}};
        // Twenty rounds of large, medium and small. Each size is body or heading points plus a
        // fixed delta, so the sizes stay at base+2, base and base−2 however often they are
        // clicked, instead of adding up.
        for (int round = 0; round < 20; ++round) {
            for (const Case &c : cases) {
                SCOPED_TRACE(testing::Message() << "round " << round << " delta " << c.delta);
                // Scrolling before each click lets the scroll-bar check see the view return to 0.
                // Section 1's 150 lines leave room to scroll.
                FormUser->DBRichViewText->ScrollTo(300);
                c.item->Click();
                // FontSizeDelta is the shared value the text sizes are derived from. Start resets
                // it to 0 before each body.
                EXPECT_EQ(FontSizeDelta, c.delta);
                for (const Case &other : cases)
                    EXPECT_EQ(other.item->Checked(), other.item == c.item);
                // Styles 0, 1 and 4 are the normal, heading and link styles the fixture stores the
                // sections with.
                const QList<platform::TRVTextStyle> &styles = FormUser->RVStyleText->TextStyles;
                EXPECT_EQ(styles[0].Size, kBodyPoints + c.delta);
                EXPECT_EQ(styles[1].Size, kHeadingPoints + c.delta);
                EXPECT_EQ(styles[4].Size, kBodyPoints + c.delta); // links too
                // After the size change the scroll position is back at the top, while the tree
                // selection stays on node 1.
                EXPECT_EQ(FormUser->DBRichViewText->verticalScrollBar()->value(), 0);
                EXPECT_EQ(SelectedIndex(), 1);
            }
        }
        // Other sections get the step too; the checked size reloads as well.
        FormUser->CustomItemTextLarge->Click();
        // Another section loads with the current delta, base+2 here. Clicking Large again while it
        // is checked keeps base+2, not base+4.
        Select(5);
        EXPECT_EQ(FormUser->RVStyleText->TextStyles[0].Size, kBodyPoints + 2);
        FormUser->CustomItemTextLarge->Click();
        EXPECT_EQ(FormUser->RVStyleText->TextStyles[0].Size, kBodyPoints + 2);
    });
}

// --- layout -----------------------------------------------------------------------

// What the style leaves inside a button's border and padding.
QRect ContentsRoom(const QPushButton *button)
{
    // The option is filled from the button the way the style does for painting, so subElementRect
    // returns the contents rectangle the style uses to place the icon and text.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

TEST_F(MainWindowTest, TheBarsGlyphsFitTheirButtonsInEveryStyle)
{
    Start(CommandsBook(), [&] {
        // The current style's name is kept so it can be restored after the themed pass.
        const QString style = qApp->style()->name();
        // The first pass uses the default style. The second applies the program's theme to the
        // whole application, which can change borders and padding.
        for (bool themed : {false, true}) {
            if (themed)
                platform::ApplyTheme(*qApp);
            const std::pair<platform::TTeButton *, int> buttons[] = {
                {FormUser->TeButton1, 26}, {FormUser->TeButton2, 26}, {FormUser->TeButton3, 27},
                {FormUser->TeButton7, 27}, {FormUser->TeButton4, 27}, {FormUser->TeButton5, 27},
                {FormUser->TeButton6, 27},
            };
            for (const auto &[button, height] : buttons) {
                SCOPED_TRACE(button->objectName().toStdString() + (themed ? " themed" : ""));
                EXPECT_EQ(button->size(), QSize(35, height));
                // The room is the union of the style's contents rectangle and the button inset by
                // 1 px on each side. For a 35 by 27 button the inset alone is 33 by 25, so the
                // glyph is 25 px square unless the style's contents rectangle is taller.
                const QRect room = ContentsRoom(button).united(button->rect().adjusted(1, 1, -1, -1));
                // The square glyph, as large as the button inside its border
                // allows, never above its 32 px.
                const int side = std::min({32, room.width(), room.height()});
                EXPECT_EQ(button->iconSize(), QSize(side, side));
                // A floor of 20 px keeps heavy padding from shrinking the glyph too far.
                EXPECT_GE(side, 20);
            }
        }
        // Puts back the style sheet and the style saved at the start, so the theme does not carry
        // past this test.
        qApp->setStyleSheet(QString());
        QApplication::setStyle(style);
    });
}

TEST_F(MainWindowTest, MenuIconsAndViewOptions)
{
    Start(CommandsBook(), [&] {
        // The menu image list holds four 16 px icons, shared by the tree and text menus: previous
        // 0, next 1, search 2, print 3.
        ASSERT_EQ(FormUser->ImageListIco->Count(), 4);
        EXPECT_EQ(FormUser->ImageListIco->Image(0).size(), QSize(16, 16));
        const std::pair<platform::TTeItem *, int> icons[] = {
            {FormUser->CustomItemTreeNext, 1},   {FormUser->CustomItemTreePrev, 0},
            {FormUser->CustomItemTreePrint, 3},  {FormUser->CustomItemTextSearch, 2},
            {FormUser->CustomItemTextPrint, 3},  {FormUser->CustomItemTextNext, 1},
            {FormUser->CustomItemTextPrev, 0},
        };
        for (const auto &[item, index] : icons) {
            SCOPED_TRACE(item->Caption().toStdString());
            // Both images are converted to one premultiplied format, so the comparison is of
            // pixels and not of how each image happens to be stored.
            const QImage shown = item->Action()->icon().pixmap(16, 16).toImage().convertToFormat(
                QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(shown, FormUser->ImageListIco->Image(index).convertToFormat(
                                 QImage::Format_ARGB32_Premultiplied));
        }
        // The add-to-favourites item is the one menu item checked here that has no icon.
        EXPECT_TRUE(FormUser->CustomItemAddFavorites->Action()->icon().isNull());

        // Every listed bit must be set on the text view, including the automatic copies used by
        // the selection test and deselect on right click.
        const unsigned options = FormUser->DBRichViewText->Options();
        for (unsigned flag : {platform::rvoAutoCopyText, platform::rvoAutoCopyRTF,
                              platform::rvoAutoCopyRVF, platform::rvoAutoCopyImage,
                              platform::rvoRClickDeselects, platform::rvoSingleClick,
                              platform::rvoTagsArePChars})
            EXPECT_TRUE(options & flag) << flag;
        EXPECT_TRUE(FormUser->TeTreeViewUser->HotTrack());
        EXPECT_FALSE(FormUser->TeFormUser->Sizeable());
        // The picture caption sheet names its first style "Normal text" at 8 points, and every
        // style in it uses Arial.
        const platform::TRVStyle &caption = *FormUser->RVStyleImageCaption;
        EXPECT_EQ(caption.TextStyles[0].StyleName, QStringLiteral("Normal text"));
        EXPECT_EQ(caption.TextStyles[0].Size, 8);
        for (const platform::TRVTextStyle &style : caption.TextStyles)
            EXPECT_EQ(style.FontName, QStringLiteral("Arial"));
    });
}

} // namespace
} // namespace mainwindow
