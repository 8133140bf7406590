// The picture lists window on a running reader: the figures list, the
// section list following section loads only while the window is visible,
// the page choice, and double-clicks opening the viewer.

#include "PictureBook.h"
#include "ReaderFixture.h"

#include "reader/UnitImagesView.h"
#include "reader/UnitUser.h"
#include "reader/UnitViewImage.h"
#include "reader/UnitWelCome.h"

#include <QTest>
#include <QTimer>
#include <QToolTip>

using namespace folistra;
using namespace pictures;

namespace {

using Items = std::vector<std::pair<QString, int>>;

// Pairs each row's text with its item data, the picture id, so whole lists compare in one
// EXPECT_EQ.
Items ItemsOf(const platform::TTeListBox &list)
{
    Items items;
    for (int i = 0; i < list.Count(); ++i)
        items.emplace_back(list.ItemText(i), list.ItemData(i));
    return items;
}

// Each test writes PictureBook into the working folder, runs the reader's start-up and does its
// checks inside the running reader.
class PictureLists : public spine::ReaderTest {
protected:
    void Start(const std::function<void()> &body)
    {
        WriteBook(PictureBook());
        // Go on the welcome form does the hand-over that loads section 0 before the body runs; the
        // assertion fails when start-up reports failure.
        ASSERT_TRUE(RunStartup([&] {
            FormWelcome->Go(nullptr);
            body();
        }));
    }
    static TFormImagesView &L() { return *FormImagesView; }
    // Selecting a tree node by absolute index loads that section, which is what makes the section
    // list refresh.
    static void Select(int index)
    {
        FormUser->TeTreeViewUser->SetSelected(FormUser->TeTreeViewUser->Item(index));
    }
    static Items DocItems() { return ItemsOf(*L().TeListBoxImagesDoc); }
    static bool DocPageActive() { return L().TePageControlImages->ActivePage() == L().TeTabSheetDoc; }
};

// The rows expected in the section list for sections 0 and 2, in the order the pictures were
// added; section 1 has none.
const Items kSection0{{QStringLiteral("Рис. 1.1"), kFigure11}, {QStringLiteral("Схема"), kScheme}};
const Items kSection2{{QStringLiteral("рис.2"), kFigure2}};

// The all-figures list holds just the four pictures whose names pass the figure test, in the order
// they were added, and hiding the window leaves it unchanged; with the window shown, every row of
// both lists is 16 pixels high.
TEST_F(PictureLists, LayoutAndFiguresListBuiltOnceInPictureOrder)
{
    Start([&] {
        EXPECT_EQ(L().Caption(), QStringLiteral("Рисунки"));
        EXPECT_EQ(L().TePageControlImages->PageCount(), 2);
        EXPECT_EQ(L().TeTabSheetDoc->Caption(), QStringLiteral("Документа"));
        EXPECT_EQ(L().TeTabSheetAll->Caption(), QStringLiteral("Все"));
        EXPECT_EQ(L().TePageControlImages->tabText(0), QStringLiteral("Документа"));
        EXPECT_TRUE(L().windowFlags() & Qt::WindowStaysOnTopHint);
        const Items figures{{QStringLiteral("Рис. 1.1"), kFigure11},
                            {QStringLiteral("рис.2"), kFigure2},
                            {QStringLiteral("РИС.3"), kFigure3},
                            {QStringLiteral("рИс.4"), kFigure4}};
        EXPECT_EQ(ItemsOf(*L().TeListBoxImagesViewAll), figures);
        L().Show();
        for (const platform::TTeListBox *list : {L().TeListBoxImagesViewAll, L().TeListBoxImagesDoc}) {
            // At least two rows, so the height check covers more than the first row.
            ASSERT_GT(list->Count(), 1);
            for (int row = 0; row < list->Count(); ++row)
                EXPECT_EQ(list->visualItemRect(list->item(row)).height(), 16) << row;
        }
        L().Hide();
        EXPECT_EQ(ItemsOf(*L().TeListBoxImagesViewAll), figures);
    });
}

// While the window is visible each section load refills the section list and, when it has rows,
// makes the section page active; a load while hidden changes nothing until the next Show.
TEST_F(PictureLists, SectionListFollowsSectionLoadsOnlyWhileVisible)
{
    Start([&] {
        // Section 0 is loaded by the hand-over.
        L().Show();
        EXPECT_EQ(DocItems(), kSection0);
        EXPECT_TRUE(DocPageActive());

        Select(1); // text only
        EXPECT_TRUE(DocItems().empty());
        // An empty section list also leaves the section page inactive.
        EXPECT_FALSE(DocPageActive());

        Select(2);
        EXPECT_EQ(DocItems(), kSection2);
        EXPECT_TRUE(DocPageActive());

        // The user's choice of page gives way at the next refresh.
        L().TePageControlImages->SetActivePage(L().TeTabSheetAll);
        L().Hide();
        Select(0);
        // Hidden, the list keeps section 2's rows and the page stays as the user chose, although
        // section 0 is now loaded.
        EXPECT_EQ(DocItems(), kSection2);
        EXPECT_FALSE(DocPageActive());
        EXPECT_FALSE(L().isVisible());

        // Showing again refreshes from the current section 0 and brings back the section page,
        // over the user's choice.
        L().Show();
        EXPECT_EQ(DocItems(), kSection0);
        EXPECT_TRUE(DocPageActive());
    });
}

// Each pass selects a row and calls the double-click handler of its list; the viewer must open
// modally, show the row's text as caption, have ImageViewId set to the row's picture, and leave
// the row's text as the list's hint.
TEST_F(PictureLists, DoubleClickOpensTheViewerModallyWithTheHintSet)
{
    Start([&] {
        L().Show();
        struct Pass {
            platform::TTeListBox *list;
            int row;
            int id;
        };
        const Pass passes[] = {{L().TeListBoxImagesViewAll, 0, kFigure11},
                               {L().TeListBoxImagesDoc, 0, kFigure11},
                               {L().TeListBoxImagesViewAll, 3, kFigure4}};
        for (const Pass &p : passes) {
            p.list->SetItemIndex(p.row);
            bool shown = false;
            QString caption;
            // The handler below returns only once the modal viewer has closed, so this zero-delay
            // timer runs inside that modal loop, notes the viewer's state and presses Close.
            QTimer::singleShot(0, [&] {
                shown = FormViewImage->isVisible() && FormViewImage->Modal();
                caption = FormViewImage->teRichViewImageCaption->toPlainText().trimmed();
                FormViewImage->TeButtonClose->Click();
            });
            if (p.list == L().TeListBoxImagesDoc)
                L().TeListBoxImagesDocDblClick(p.list);
            else
                L().TeListBoxImagesViewAllDblClick(p.list);
            EXPECT_TRUE(shown);
            EXPECT_FALSE(FormViewImage->isVisible());
            EXPECT_EQ(ImageViewId, p.id);
            EXPECT_EQ(caption, p.list->ItemText(p.row));
            EXPECT_EQ(p.list->Hint(), p.list->ItemText(p.row));
        }
    });
}

TEST_F(PictureLists, MouseDoubleClickOnAFigureOpensIt)
{
    Start([&] {
        L().Show();
        L().TePageControlImages->SetActivePage(L().TeTabSheetAll);
        platform::TTeListBox &list = *L().TeListBoxImagesViewAll;
        // The row's centre in viewport coordinates, where the mouse events are sent.
        const QPoint row = list.visualItemRect(list.item(1)).center();
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = FormViewImage->isVisible();
            FormViewImage->Close();
        });
        // A double click is a press and release, then a second press.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
        EXPECT_TRUE(shown);
        EXPECT_EQ(ImageViewId, kFigure2);
        EXPECT_EQ(list.Hint(), QStringLiteral("рис.2"));
    });
}

TEST_F(PictureLists, TheHintShowsAlsoWhileAnotherWindowIsActive)
{
    Start([&] {
        L().Show();
        L().TePageControlImages->SetActivePage(L().TeTabSheetAll);
        platform::TTeListBox &list = *L().TeListBoxImagesViewAll;
        list.SetHint(QStringLiteral("рис.2")); // as the viewer's opening left it
        // The viewer has closed; the main window is the active one.
        FormUser->activateWindow();
        // Waits until the window system reports the main window active, so the hint is tried on a
        // list whose window is not active.
        ASSERT_TRUE(QTest::qWaitFor([] { return FormUser->isActiveWindow(); }));
        ASSERT_FALSE(L().isActiveWindow());

        // The mouse comes to rest over the list.
        // (Moves as the desktop delivers them: only those arm a hint.)
        const QPoint at = list.viewport()->mapTo(&L(), list.visualItemRect(list.item(1)).center());
        // QTest still holds the button of an earlier test's double click.
        QTest::mouseRelease(L().windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseMove(L().windowHandle(), at);
        QTest::mouseMove(L().windowHandle(), at + QPoint(1, 0));
        // The tooltip shows after a delay, so the test waits for it, checks its text and hides it
        // so it does not carry into later tests.
        ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
        EXPECT_EQ(QToolTip::text(), QStringLiteral("рис.2"));
        QToolTip::hideText();
    });
}

// With no items in the section list and no selected row in the all list, neither handler opens the
// viewer or changes ImageViewId.
TEST_F(PictureLists, DoubleClickWithoutSelectionOrItemsDoesNothing)
{
    Start([&] {
        Select(1); // no pictures: the section list is empty
        L().Show();
        // A value no picture has, so any write by a handler would show.
        ImageViewId = -7;
        L().TeListBoxImagesDocDblClick(L().TeListBoxImagesDoc);
        // Index -1 clears the all list's selection.
        L().TeListBoxImagesViewAll->SetItemIndex(-1);
        L().TeListBoxImagesViewAllDblClick(L().TeListBoxImagesViewAll);
        EXPECT_EQ(ImageViewId, -7);
        EXPECT_FALSE(FormViewImage->isVisible());
        EXPECT_TRUE(L().TeListBoxImagesViewAll->Hint().isEmpty());
    });
}

} // namespace
