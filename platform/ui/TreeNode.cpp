/*
 * Answers tree questions for a QTreeWidgetItem. Position among siblings and depth come from Qt's
 * parent links, while absolute index, selection, collapsing and depth-first neighbours are
 * delegated to the owning TTreeView.
 */
#include "platform/ui/TreeNode.h"

#include "platform/system/EInvalidIndex.h"
#include "platform/ui/TreeView.h"

namespace platform {

TTreeNode::TTreeNode(const QString &text) : QTreeWidgetItem(QStringList{text}, NodeType) {}

TTreeView *TTreeNode::TreeView() const
{
    // Null while the node is not in a tree; the callers below check for that.
    return static_cast<TTreeView *>(treeWidget());
}

int TTreeNode::AbsoluteIndex() const
{
    const TTreeView *tree = TreeView();
    return tree ? tree->IndexOf(this) : -1;
}

int TTreeNode::Level() const
{
    int level = 0;
    // Counts ancestors, so a top-level node is level 0.
    for (const QTreeWidgetItem *p = parent(); p; p = p->parent())
        ++level;
    return level;
}

int TTreeNode::Index() const
{
    if (const QTreeWidgetItem *p = parent())
        return p->indexOfChild(const_cast<TTreeNode *>(this));
    const QTreeWidget *tree = treeWidget();
    return tree ? tree->indexOfTopLevelItem(const_cast<TTreeNode *>(this)) : -1;
}

TTreeNode *TTreeNode::Item(int index) const
{
    if (index < 0 || index >= childCount())
        throw EInvalidIndex();
    return static_cast<TTreeNode *>(child(index));
}

void TTreeNode::Expand(bool recurse)
{
    setExpanded(true);
    if (recurse)
        for (int i = 0; i < childCount(); ++i)
            static_cast<TTreeNode *>(child(i))->Expand(true);
}

void TTreeNode::Collapse(bool recurse)
{
    if (TTreeView *tree = TreeView())
        tree->CollapseNode(this, recurse);
}

bool TTreeNode::Selected() const
{
    const TTreeView *tree = TreeView();
    return tree && tree->Selected() == this;
}

TTreeNode *TTreeNode::GetNext() const
{
    const TTreeView *tree = TreeView();
    if (!tree)
        return nullptr;
    // The depth-first successor by absolute index; the last node, or a node outside a tree, gives
    // nullptr.
    const int next = AbsoluteIndex() + 1;
    return next < tree->Count() ? tree->Item(next) : nullptr;
}

bool TTreeNode::IsLast() const
{
    const TTreeView *tree = TreeView();
    return tree && AbsoluteIndex() == tree->Count() - 1;
}

} // namespace platform
