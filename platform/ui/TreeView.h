#pragma once
// The tree view (TTreeView; the skinned TTeTreeView is the same class).
//
// Nodes: AddTop() appends a top-level node, AddChild() appends a node as the
// last child of its parent. Item(i) is the node with absolute index i and
// node->AbsoluteIndex() its index, both in constant time while every new
// node lands at the end of the depth-first order (building from rows listed
// parents first, as the programs do); any other insertion is also correct,
// the order being recounted once at the next lookup. Item() throws
// EInvalidIndex ("Invalid index") below 0 and past the last node.
//
// Selection: OnChange(sender, node) runs whenever another node becomes the
// selected one: by a click or a key (guarded), or by SetSelected() from code
// (directly, so its exceptions reach the caller, and before SetSelected()
// returns). Selecting the selected node again raises nothing. Selecting a
// node opens its collapsed ancestors. Collapsing a node that hides the
// selected one moves the selection to it, as the old tree did.

#include "platform/ui/Control.h"
#include "platform/ui/TreeNode.h"

#include <QTreeWidget>

#include <vector>

namespace platform {

class TTreeView : public QTreeWidget, public TControl {
    Q_OBJECT
public:
    explicit TTreeView(QWidget *parent = nullptr);
    ~TTreeView() override;

    TTreeNode *AddTop(const QString &text);
    // parent nullptr: AddTop(text).
    TTreeNode *AddChild(TTreeNode *parent, const QString &text);
    // Removes every node; raises no OnChange.
    void Clear();

    int Count() const { return static_cast<int>(order_.size()); }
    TTreeNode *Item(int absoluteIndex) const;

    TTreeNode *Selected() const;
    void SetSelected(TTreeNode *node);

    // Expands each node one level, laying the tree out once for all of them
    // (at the next paint or scroll) rather than once per node.
    void ExpandNodes(const std::vector<TTreeNode *> &nodes);

    void FullExpand();
    void FullCollapse();

    void SetIndent(int pixels) { setIndentation(pixels); }

    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool on);

    TTVChangedEvent OnChange;

protected:
    bool ClickFromMouse() const override { return false; }
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Draws only the branch marks that fall inside the viewport on a row
    // indented far past it; Qt draws one mark per level, seen or not.
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    friend class TTreeNode;
    int IndexOf(const TTreeNode *node) const;
    void Recount() const;
    void CollapseNode(TTreeNode *node, bool recurse);
    // After a collapse: the selected node, if now hidden, passes the
    // selection to its highest collapsed ancestor.
    void KeepSelectionVisible(bool guarded);
    void UserChange(QTreeWidgetItem *current);
    void SyncSelection();

    mutable std::vector<TTreeNode *> order_;
    mutable bool dirty_ = false;
    int quiet_ = 0; // > 0 while code changes the current node
    bool hotTrack_ = false;
};

using TTeTreeView = TTreeView;

} // namespace platform
