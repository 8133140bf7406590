#pragma once
// A node of a TTreeView: text, place in the tree, expansion, selection and
// its absolute index (position in depth-first order over all nodes,
// collapsed or not). Nodes are made by the tree and live as long as it
// holds them (until TTreeView::Clear()).

#include <QString>
#include <QTreeWidgetItem>

namespace platform {

class TTreeView;

class TTreeNode : public QTreeWidgetItem {
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;

    QString Text() const { return text(0); }
    void SetText(const QString &text) { setText(0, text); }

    // Constant time while nodes were only appended at the end of the
    // depth-first order (the normal way of building).
    int AbsoluteIndex() const;

    TTreeView *TreeView() const;
    TTreeNode *Parent() const { return static_cast<TTreeNode *>(parent()); }
    int Level() const;
    // Position among its siblings.
    int Index() const;
    int Count() const { return childCount(); }
    bool HasChildren() const { return childCount() > 0; }
    // The child at `index`; throws EInvalidIndex outside 0..Count()-1.
    TTreeNode *Item(int index) const;

    bool Expanded() const { return isExpanded(); }
    // Shows the children (all levels below with recurse).
    void Expand(bool recurse = false);
    // Hides the children; a selected node that gets hidden passes the
    // selection to this node (raising OnChange directly).
    void Collapse(bool recurse = false);
    bool Selected() const;

    // The next and previous node in depth-first order; nullptr at the ends.
    TTreeNode *GetNext() const;
    // Whether this is the last node of the whole tree in depth-first order.
    bool IsLast() const;

private:
    friend class TTreeView;
    explicit TTreeNode(const QString &text);
    int absIndex_ = -1;
};

} // namespace platform
