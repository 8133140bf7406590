// The tree and the mouse: hot tracking draws the node under the mouse
// underlined in the highlight colour (other nodes, and a tree without hot
// tracking, plain); a right click selects nothing but asks for the menu.

#include "platform/ui/TreeView.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The node's text drawn by the tree's delegate, as the mouse-over state says.
QImage DrawNode(TTreeView &tree, TTreeNode *node, bool mouseOver)
{
    // Paints one node through the tree's delegate on a white 120 x 20 image. Only the mouse-over
    // state varies between calls.
    const QModelIndex index = tree.indexFromItem(node);
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.rect = QRect(0, 0, 120, 20);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (mouseOver)
        option.state |= QStyle::State_MouseOver;
    // A strong red highlight and black text, so HasReddish can tell highlight pixels from text and
    // ground.
    option.palette.setColor(QPalette::Highlight, QColor(200, 0, 0));
    option.palette.setColor(QPalette::Text, QColor(0, 0, 0));
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    tree.itemDelegate()->paint(&painter, option, index);
    return image;
}

// True if any pixel is strongly red: red above 120, green and blue below 80. Black, white and
// greys never pass.
bool HasReddish(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 120 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

TEST(HotTrack, NodeUnderTheMouseTakesTheHighlightColour)
{
    TTreeView tree;
    TTreeNode *node = tree.AddTop(QStringLiteral("Глава"));
    // Without hot tracking, a mouse-over state alone draws nothing red.
    EXPECT_FALSE(HasReddish(DrawNode(tree, node, true)));

    tree.SetHotTrack(true);
    EXPECT_TRUE(tree.HotTrack());
    // Turning hot tracking on also turns on hover for the viewport, so mouse-over states reach the
    // delegate.
    EXPECT_TRUE(tree.viewport()->testAttribute(Qt::WA_Hover));
    EXPECT_TRUE(HasReddish(DrawNode(tree, node, true)));
    // With hot tracking on, only a node under the mouse is drawn red.
    EXPECT_FALSE(HasReddish(DrawNode(tree, node, false)));

    tree.SetHotTrack(false);
    EXPECT_FALSE(HasReddish(DrawNode(tree, node, true)));
}

TEST(TreeMouse, RightClickSelectsNothingButAsksForTheMenu)
{
    TTreeView tree;
    tree.SetColor(clWhite);
    TTreeNode *first = tree.AddTop(QStringLiteral("first"));
    TTreeNode *second = tree.AddTop(QStringLiteral("second"));
    // With a custom policy the request arrives as a signal the spy can count.
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy menus(&tree, &QWidget::customContextMenuRequested);
    int changes = 0;
    tree.OnChange = [&](QObject *, TTreeNode *) { ++changes; };
    tree.resize(200, 100);
    tree.show();
    // Selecting the first node may itself call OnChange, so the count starts again after it.
    tree.SetSelected(first);
    changes = 0;

    const QPoint at = tree.visualItemRect(second).center();
    // The simulated click does not produce a context-menu event, so one is sent to the viewport by
    // hand.
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree.viewport(), &menu);
    // The right click leaves the selection and OnChange untouched but asks for the menu exactly
    // once.
    EXPECT_EQ(tree.Selected(), first);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(menus.count(), 1);

    // A left click at the same point selects the node and calls OnChange once.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(tree.Selected(), second);
    EXPECT_EQ(changes, 1);
}

} // namespace
