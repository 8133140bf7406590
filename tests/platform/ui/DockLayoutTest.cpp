/*
 * Checks the docking layout of panels and splitters. Each control docked to a side takes its strip
 * from the room its earlier siblings left, and the client-aligned control fills what remains.
 * Layout reruns at once when a size changes, whether the window is shown or not. A helper docks a
 * panel with a given thickness, and a fixture builds a three-column row above a bar that both the
 * layout tests and the splitter tests use. The splitter tests move it in code and by mouse, and
 * check the 30 px minimum and the moved event.
 */
#include "platform/ui/DockLayout.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Splitter.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Sets only the side's thickness before docking: width for left and right, height for top and
// bottom. The other dimension stays at 10 for the layout to replace.
TPanel *Dock(QWidget *parent, TAlign align, int size)
{
    auto *panel = new TPanel(parent);
    if (align == alLeft || align == alRight)
        panel->resize(size, 10);
    else
        panel->resize(10, size);
    panel->SetAlign(align);
    return panel;
}

// Three columns between two splitters over a tool bar, as the catalogue's
// main window has them.
struct Columns {
    TForm form;
    TPanel *all, *tree, *text, *image, *bar;
    TSplitter *splitTT, *splitTI;
    int imageResizes = 0;

    Columns()
    {
        // Worked layout: the bar takes y 552 to 583, the tree x 0 to 193 and the splitter 3 px to
        // 196. The text takes 429 px to 625 and the second splitter runs to 628, leaving 806 - 628
        // = 178 px for the image.
        form.SetClientSize(806, 583);
        all = Dock(&form, alClient, 0);
        bar = Dock(all, alBottom, 31);
        tree = Dock(all, alLeft, 193);
        // Each splitter is created just after the panel it resizes, and the splitter tests check
        // that panel as its neighbour.
        splitTT = new TSplitter(all, alLeft);
        text = Dock(all, alLeft, 429);
        splitTI = new TSplitter(all, alLeft);
        image = Dock(all, alClient, 0);
        // Counts resizes so a test can check that OnResize runs as soon as layout changes the
        // panel.
        image->OnResize = [this](QObject *) { ++imageResizes; };
    }
};

} // namespace

TEST(DockLayout, ColumnsFollowAWidthSetByCodeWhileHidden)
{
    Columns c;
    ASSERT_FALSE(c.form.isVisible());
    EXPECT_EQ(c.all->geometry(), QRect(0, 0, 806, 583));
    EXPECT_EQ(c.bar->geometry(), QRect(0, 552, 806, 31));
    EXPECT_EQ(c.tree->geometry(), QRect(0, 0, 193, 552));
    EXPECT_EQ(c.splitTT->geometry(), QRect(193, 0, 3, 552));
    EXPECT_EQ(c.text->geometry(), QRect(196, 0, 429, 552));
    EXPECT_EQ(c.image->geometry(), QRect(628, 0, 178, 552));

    const int before = c.imageResizes;
    // Narrowing the tree by 178 px puts the splitter at 15 and the text at 18, ending at 447. The
    // second splitter then sits at 447, and the image gets 806 - 450 = 356 px.
    c.tree->SetWidth(15);
    EXPECT_EQ(c.text->x(), 18);
    EXPECT_EQ(c.image->geometry(), QRect(450, 0, 356, 552));
    EXPECT_EQ(c.imageResizes, before + 1) << "OnResize runs at once, hidden or not";

    // Only the client column takes up the extra width: the fixed columns keep 15, 3, 429 and 3 px,
    // which leaves 550.
    c.form.SetClientWidth(1000);
    EXPECT_EQ(c.image->width(), 1000 - 15 - 3 - 429 - 3);
}

TEST(DockLayout, SidesStackInInsertionOrderAndHiddenControlsTakeNoRoom)
{
    TPanel parent;
    parent.resize(200, 100);
    // Bottoms stack upward: bottom1 sits at 100 - 5 = 95 and bottom2 at 95 - 7 = 88. The tops take
    // y 0 to 30, so the side and client controls share the 58 px between.
    TPanel *top1 = Dock(&parent, alTop, 10);
    TPanel *bottom1 = Dock(&parent, alBottom, 5);
    TPanel *top2 = Dock(&parent, alTop, 20);
    TPanel *bottom2 = Dock(&parent, alBottom, 7);
    // Right-docked panels stack leftward: right1 sits at 200 - 15 = 185 and right2 at 185 - 25 =
    // 160.
    TPanel *right1 = Dock(&parent, alRight, 15);
    TPanel *right2 = Dock(&parent, alRight, 25);
    TPanel *fill = Dock(&parent, alClient, 0);

    EXPECT_EQ(top1->y(), 0);
    EXPECT_EQ(top2->y(), 10);
    EXPECT_EQ(bottom1->y(), 95);
    EXPECT_EQ(bottom2->y(), 88);
    EXPECT_EQ(right1->geometry(), QRect(185, 30, 15, 58));
    EXPECT_EQ(right2->geometry(), QRect(160, 30, 25, 58));
    EXPECT_EQ(fill->geometry(), QRect(0, 30, 160, 58));

    // Hiding the first top frees its 10 px: the second top moves to y 0 and the client grows from
    // 58 to 68 px.
    top1->Hide();
    EXPECT_EQ(top2->y(), 0);
    EXPECT_EQ(fill->geometry(), QRect(0, 20, 160, 68));
}

TEST(DockLayout, StripAndTreeShareACollapsedColumn)
{
    // The reader's tree column: a 15 px strip at the right edge, the tree
    // filling the rest; collapsed to 16 px, 1 px of the tree stays.
    TPanel column;
    column.resize(137, 300);
    TPanel *strip = Dock(&column, alRight, 15);
    TPanel *tree = Dock(&column, alClient, 0);
    EXPECT_EQ(tree->width(), 122);
    // The strip keeps its 15 px and moves to x 1, and the client control gets the single pixel
    // left.
    column.SetWidth(16);
    EXPECT_EQ(strip->geometry(), QRect(1, 0, 15, 300));
    EXPECT_EQ(tree->width(), 1);
}

TEST(DockLayout, BevelsNarrowTheClientArea)
{
    TPanel slot;
    slot.resize(168, 126);
    // With both bevels set, the client area loses 2 px on each side: 168 - 4 = 164 by 126 - 4 =
    // 122.
    slot.SetBevelOuter(bvRaised);
    slot.SetBevelInner(bvLowered);
    TPanel *inside = Dock(&slot, alClient, 0);
    EXPECT_EQ(inside->geometry(), QRect(2, 2, 164, 122));
}

TEST(Splitter, DragKeepsBothSidesAtLeastMinSizeAndReportsTheMove)
{
    Columns c;
    int moves = 0;
    c.splitTT->OnMoved = [&](QObject *) { ++moves; };
    // The splitter's neighbour is the panel docked just before it on the same side, here the tree
    // column.
    EXPECT_EQ(c.splitTT->Neighbour(), c.tree);

    c.splitTT->DragBy(-143); // to 50
    EXPECT_EQ(c.tree->width(), 50);
    // 50 - 100 would give -50, so the drag stops at the 30 px minimum.
    c.splitTT->DragBy(-100); // below the minimum
    EXPECT_EQ(c.tree->width(), 30);
    // Dragged far right: the room left of the row (the picture column) keeps 30.
    c.splitTT->DragBy(5000);
    EXPECT_EQ(c.image->width(), 30);
    // Every DragBy call reports a move, the clamped ones included.
    EXPECT_EQ(moves, 3);

    // splitTI's neighbour is the text column, so the same drag rule resizes the text rather than
    // the tree.
    c.splitTI->DragBy(-29); // the text column from 429 to 400
    EXPECT_EQ(c.text->width(), 400);
}

TEST(Splitter, MouseDragAppliesOnRelease)
{
    Columns c;
    c.form.show();
    int moves = 0;
    c.splitTT->OnMoved = [&](QObject *) { ++moves; };
    // The grip is in splitter coordinates. The 40 px move goes as a raw mouse-move event with the
    // left button held.
    const QPoint grip(1, 100);
    QTest::mousePress(c.splitTT, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(40, 0)),
                     QPointF(c.splitTT->mapToGlobal(grip + QPoint(40, 0))), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.splitTT, &move);
    EXPECT_EQ(c.tree->width(), 193) << "nothing moves before the release";
    QTest::mouseRelease(c.splitTT, Qt::LeftButton, Qt::NoModifier, grip + QPoint(40, 0));
    // The release applies the whole offset at once, 193 + 40 = 233, and reports one move.
    EXPECT_EQ(c.tree->width(), 233);
    EXPECT_EQ(moves, 1);
}
