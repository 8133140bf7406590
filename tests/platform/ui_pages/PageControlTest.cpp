// The page control: pages in order, captions on the tabs, the active page
// from code without OnChange, the user's tab click with it, docking inside
// a page.

#include "platform/ui/ListBox.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"

#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Members initialise in declaration order: the form first, then the control parented to it, then
// both pages parented to the control. Their order of creation is the page order.
struct Pages {
    TPanel form;
    TTePageControl *control = new TTePageControl(&form);
    TTeTabSheet *first = new TTeTabSheet(control);
    TTeTabSheet *second = new TTeTabSheet(control);
    Pages()
    {
        form.resize(200, 240);
        control->SetAlign(alClient);
        first->SetCaption(QStringLiteral("Документа"));
        second->SetCaption(QStringLiteral("Все"));
    }
};

TEST(PageControl, PagesInOrderWithTheirCaptions)
{
    Pages p;
    // Pages(i) gives null for any index outside 0..PageCount-1, negative included.
    ASSERT_EQ(p.control->PageCount(), 2);
    EXPECT_EQ(p.control->Pages(0), p.first);
    EXPECT_EQ(p.control->Pages(1), p.second);
    EXPECT_EQ(p.control->Pages(2), nullptr);
    EXPECT_EQ(p.control->Pages(-1), nullptr);
    EXPECT_EQ(p.second->PageIndex(), 1);
    EXPECT_EQ(p.control->tabText(0), QStringLiteral("Документа"));
    // A caption changed after the page exists still updates its tab.
    p.second->SetCaption(QStringLiteral("Всё"));
    EXPECT_EQ(p.control->tabText(1), QStringLiteral("Всё"));
    // alClient makes the control fill the whole 200 x 240 form.
    EXPECT_EQ(p.control->geometry(), QRect(0, 0, 200, 240));
}

TEST(PageControl, ActivePageFromCodeRunsNothingUserClickRunsOnChange)
{
    Pages p;
    int changes = 0;
    p.control->OnChange = [&](QObject *) { ++changes; };
    // Changing the active page from code must not call OnChange. An out-of-range index and another
    // control's page are both ignored.
    p.control->SetActivePage(p.second);
    EXPECT_EQ(p.control->ActivePage(), p.second);
    p.control->SetActivePageIndex(0);
    EXPECT_EQ(p.control->ActivePage(), p.first);
    p.control->SetActivePageIndex(5); // ignored
    EXPECT_EQ(p.control->ActivePage(), p.first);
    TPanel other;
    TTePageControl foreign(&other);
    // The foreign sheet is parented to the other control, not to this one, so SetActivePage leaves
    // the first page active.
    p.control->SetActivePage(new TTeTabSheet(&foreign)); // another control's page
    EXPECT_EQ(p.control->ActivePage(), p.first);
    EXPECT_EQ(changes, 0);

    p.form.show();
    QTabBar *tabs = p.control->tabBar();
    // A real click on tab 1 goes through the tab bar. It is the one path here that calls OnChange.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(p.control->ActivePage(), p.second);
    EXPECT_EQ(changes, 1);
}

TEST(PageControl, AlignedChildrenFillTheirPage)
{
    Pages p;
    auto *list = new TTeListBox(p.first);
    list->SetAlign(alClient);
    p.form.show();
    // Once shown and active, the client-aligned list takes the page's whole rect. The width checks
    // rule out both being empty. After the form grows, the list follows the page.
    p.control->SetActivePage(p.first);
    EXPECT_EQ(list->geometry(), p.first->rect());
    EXPECT_GT(list->width(), 150);
    p.form.resize(260, 300);
    EXPECT_EQ(list->geometry(), p.first->rect());
    EXPECT_GT(list->width(), 210);
}

TEST(PageControl, HotTrackIsKept)
{
    Pages p;
    EXPECT_FALSE(p.control->HotTrack());
    p.control->SetHotTrack(true);
    EXPECT_TRUE(p.control->HotTrack());
    // The setting is also passed to the tab bar as its "hotTrack" dynamic property.
    EXPECT_TRUE(p.control->tabBar()->property("hotTrack").toBool());
}

} // namespace
