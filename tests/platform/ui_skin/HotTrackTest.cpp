// Hot tracking: the node under the mouse is drawn underlined in the highlight
// colour; other nodes and a tree without hot tracking are drawn plain.

#include "platform/ui/TreeView.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The node's text drawn by the tree's delegate, as the mouse-over state says.
QImage DrawNode(TTreeView &tree, TTreeNode *node, bool mouseOver)
{
    const QModelIndex index = tree.indexFromItem(node);
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.rect = QRect(0, 0, 120, 20);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (mouseOver)
        option.state |= QStyle::State_MouseOver;
    option.palette.setColor(QPalette::Highlight, QColor(200, 0, 0));
    option.palette.setColor(QPalette::Text, QColor(0, 0, 0));
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    tree.itemDelegate()->paint(&painter, option, index);
    return image;
}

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
    EXPECT_FALSE(HasReddish(DrawNode(tree, node, true)));

    tree.SetHotTrack(true);
    EXPECT_TRUE(tree.HotTrack());
    EXPECT_TRUE(tree.viewport()->testAttribute(Qt::WA_Hover));
    EXPECT_TRUE(HasReddish(DrawNode(tree, node, true)));
    EXPECT_FALSE(HasReddish(DrawNode(tree, node, false)));

    tree.SetHotTrack(false);
    EXPECT_FALSE(HasReddish(DrawNode(tree, node, true)));
}

} // namespace
