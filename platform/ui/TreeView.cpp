/*
 * Wraps QTreeWidget as a tree of TTreeNode items and keeps order_, a flat list of every node in
 * depth-first order, so absolute indexes resolve in constant time. AddTop and AddChild set a
 * node's index directly while it lands at the end of that order; otherwise they set dirty_, and
 * the next IndexOf or Item rebuilds the list once through Recount. SetSelected and the other
 * code-driven changes hold quiet_ above zero, so Qt's currentItemChanged signal does not raise
 * OnChange a second time. Changes made by the user reach OnChange through UserChange, and
 * SyncSelection then realigns the highlight.
 */
#include "platform/ui/TreeView.h"

#include "platform/system/EInvalidIndex.h"
#include "platform/ui/HandlerGuard.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>

namespace platform {

namespace {

// Code changes the current node: Qt's signal must not run OnChange.
struct Quiet {
    // The counter is counted rather than set, so Quiet scopes can nest: quiet_ returns to zero
    // only when the outermost one ends.
    explicit Quiet(int &counter) : counter_(counter) { ++counter_; }
    ~Quiet() { --counter_; }
    int &counter_;
};

// Draws the node under the mouse underlined, in the highlight colour.
class HotTrackDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Selected rows keep the style's own look; only a row that is hovered and not selected is
        // underlined and recoloured.
        if ((option->state & QStyle::State_MouseOver) && !(option->state & QStyle::State_Selected)) {
            option->font.setUnderline(true);
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Highlight));
        }
    }
};

} // namespace

TTreeView::TTreeView(QWidget *parent) : QTreeWidget(parent), TControl(this)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIndentation(19);
    // Qt reports every change of the current item here, including those made by code; quiet_
    // filters out the code-made ones, which SetSelected reports itself.
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
                if (quiet_ == 0)
                    UserChange(current);
            });
    // A collapse by the user may hide the selected node; KeepSelectionVisible(true) then moves the
    // selection through RunGuarded, as user-driven changes do.
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *) {
        if (quiet_ == 0)
            KeepSelectionVisible(true);
    });
}

TTreeView::~TTreeView()
{
    // Clearing changes the current item; quiet_ keeps that from calling OnChange on a view that is
    // being destroyed.
    Quiet quiet(quiet_);
    QTreeWidget::clear();
}

TTreeNode *TTreeView::AddTop(const QString &text)
{
    auto *node = new TTreeNode(text);
    addTopLevelItem(node); // always the end of the depth-first order
    // The index equals the count before the push; even with dirty_ set this is a top-level node's
    // true depth-first place, and Recount rewrites it anyway.
    node->absIndex_ = static_cast<int>(order_.size());
    order_.push_back(node);
    return node;
}

TTreeNode *TTreeView::AddChild(TTreeNode *parent, const QString &text)
{
    if (!parent)
        return AddTop(text);
    auto *node = new TTreeNode(text);
    // The new last child ends the depth-first order exactly when its parent
    // is the last node or one of its ancestors.
    bool atEnd = !dirty_ && !order_.empty();
    // Example: tops A and B, order_ A, A1, B; AddChild(A) walks up from B, never meets A, and sets
    // dirty_. AddChild(B) would meet B and take index 3.
    if (atEnd) {
        atEnd = false;
        for (const QTreeWidgetItem *p = order_.back(); p; p = p->parent()) {
            if (p == parent) {
                atEnd = true;
                break;
            }
        }
    }
    parent->addChild(node);
    order_.push_back(node);
    if (atEnd)
        node->absIndex_ = static_cast<int>(order_.size()) - 1;
    else
        dirty_ = true;
    return node;
}

void TTreeView::Clear()
{
    // Qt may move the current item while deleting; quiet_ keeps OnChange silent, and dirty_ is
    // reset because an empty order_ is exact.
    Quiet quiet(quiet_);
    QTreeWidget::clear();
    order_.clear();
    dirty_ = false;
}

void TTreeView::Recount() const
{
    std::vector<TTreeNode *> order;
    order.reserve(order_.size());
    std::vector<QTreeWidgetItem *> stack;
    const QTreeWidgetItem *root = invisibleRootItem();
    // A preorder walk without recursion: children are pushed last-first, so the first child pops
    // first. Tops A and B, with A holding A1 and A2, give A=0, A1=1, A2=2, B=3.
    for (int i = root->childCount() - 1; i >= 0; --i)
        stack.push_back(root->child(i));
    while (!stack.empty()) {
        auto *node = static_cast<TTreeNode *>(stack.back());
        stack.pop_back();
        node->absIndex_ = static_cast<int>(order.size());
        order.push_back(node);
        for (int i = node->childCount() - 1; i >= 0; --i)
            stack.push_back(node->child(i));
    }
    order_.swap(order);
    dirty_ = false;
}

int TTreeView::IndexOf(const TTreeNode *node) const
{
    // A stale absIndex_ is never returned; the rebuild runs first.
    if (dirty_)
        Recount();
    return node->absIndex_;
}

TTreeNode *TTreeView::Item(int absoluteIndex) const
{
    // Count is right even while dirty_, because AddTop and AddChild push every node, even out of
    // order.
    if (absoluteIndex < 0 || absoluteIndex >= Count())
        throw EInvalidIndex();
    if (dirty_)
        Recount();
    return order_[static_cast<size_t>(absoluteIndex)];
}

TTreeNode *TTreeView::Selected() const
{
    return static_cast<TTreeNode *>(currentItem());
}

void TTreeView::SetSelected(TTreeNode *node)
{
    // Selecting the current node again returns before OnChange, so no event is raised.
    if (node == Selected())
        return;
    {
        Quiet quiet(quiet_);
        // Ancestors are opened first, so the node is visible before it becomes current and is
        // scrolled to.
        if (node) {
            for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
                p->setExpanded(true);
            setCurrentItem(node);
            scrollToItem(node);
        } else {
            setCurrentItem(nullptr);
        }
    }
    // OnChange runs outside the Quiet scope and unguarded, so its exceptions reach SetSelected's
    // caller.
    if (OnChange)
        OnChange(this, node);
}

void TTreeView::SetHotTrack(bool on)
{
    if (on == hotTrack_)
        return;
    hotTrack_ = on;
    QAbstractItemDelegate *old = itemDelegate();
    setItemDelegate(on ? static_cast<QAbstractItemDelegate *>(new HotTrackDelegate(this))
                       : new QStyledItemDelegate(this));
    delete old;
    // The widget and its viewport both need hover events for the delegate to see State_MouseOver.
    setAttribute(Qt::WA_Hover, on);
    viewport()->setAttribute(Qt::WA_Hover, on);
}

void TTreeView::ExpandNodes(const std::vector<TTreeNode *> &nodes)
{
    if (nodes.empty())
        return;
    // While a layout is pending Qt only records an expansion.
    scheduleDelayedItemsLayout();
    for (TTreeNode *node : nodes)
        node->setExpanded(true);
}

void TTreeView::FullExpand()
{
    Quiet quiet(quiet_);
    expandAll();
}

void TTreeView::FullCollapse()
{
    {
        Quiet quiet(quiet_);
        collapseAll();
    }
    // Inside the Quiet scope the itemCollapsed handler does nothing; the selection is moved here
    // once, unguarded, so OnChange's exceptions reach the caller.
    KeepSelectionVisible(false);
}

void TTreeView::CollapseNode(TTreeNode *node, bool recurse)
{
    {
        Quiet quiet(quiet_);
        if (recurse) {
            // Child order does not matter for collapsing, so an explicit stack is enough, and the
            // depth of the tree does not bound the call stack.
            std::vector<QTreeWidgetItem *> stack{node};
            while (!stack.empty()) {
                QTreeWidgetItem *item = stack.back();
                stack.pop_back();
                item->setExpanded(false);
                for (int i = 0; i < item->childCount(); ++i)
                    stack.push_back(item->child(i));
            }
        } else {
            node->setExpanded(false);
        }
    }
    KeepSelectionVisible(false);
}

void TTreeView::KeepSelectionVisible(bool guarded)
{
    TTreeNode *selected = Selected();
    if (!selected)
        return;
    TTreeNode *target = nullptr;
    // Walks up to the root and overwrites target at each collapsed ancestor, so the last one kept
    // is the highest. For example, with R collapsed above a collapsed P above the selected S,
    // target ends as R.
    for (TTreeNode *p = selected->Parent(); p; p = p->Parent())
        if (!p->isExpanded())
            target = p; // keeps the highest collapsed ancestor
    if (!target)
        return;
    if (guarded)
        RunGuarded([&] { SetSelected(target); });
    else
        SetSelected(target);
}

void TTreeView::UserChange(QTreeWidgetItem *current)
{
    // FireGuarded reports a change that came from Qt; SyncSelection then realigns the highlight in
    // case the handler moved the current node.
    FireGuarded(OnChange, this, static_cast<TTreeNode *>(current));
    SyncSelection();
}

void TTreeView::SyncSelection()
{
    // A handler may have selected another node while Qt was still handling
    // the click: the highlight follows the current node.
    if (QTreeWidgetItem *current = currentItem()) {
        // Setting the same current item again, under Quiet, reselects it without raising OnChange.
        if (!current->isSelected()) {
            Quiet quiet(quiet_);
            setCurrentItem(current);
        }
    }
}

void TTreeView::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    // Rows up to this many levels past the viewport take Qt's own drawing.
    constexpr int kLevelsBeyond = 32;
    const int indent = indentation();
    const int width = viewport()->width();
    // Qt's drawing is kept for zero indentation, right-to-left layout and rows that overshoot the
    // viewport by at most 32 levels.
    if (indent <= 0 || isRightToLeft() || rect.width() <= width + kLevelsBeyond * indent) {
        QTreeWidget::drawBranches(painter, rect, index);
        return;
    }

    // The mark of level L spans [right + 1 - (level - L + 1) * indent, + indent).
    std::vector<QModelIndex> chain; // chain[L]: the ancestor at level L, the row itself last
    for (QModelIndex i = index; i.isValid(); i = i.parent())
        chain.push_back(i);
    std::reverse(chain.begin(), chain.end());
    const int level = static_cast<int>(chain.size()) - 1;
    // Without root decoration, top-level rows (level 0) carry no mark, so drawing starts at level
    // 1.
    const int outer = rootIsDecorated() ? 0 : 1;
    const int right = rect.right() + 1;
    const auto leftOf = [&](int l) { return right - (level - l + 1) * indent; };
    // first is the lowest level whose mark still ends right of x = 0, found by ceiling division.
    // Example: indent 19 and right 100 give ceil(100/19) = 6, so first = level - 5, spanning [-14,
    // 5); level - 6 would span [-33, -14).
    const int first = std::max(outer, level + 1 - (right + indent - 1) / indent);
    int last = level;
    // Drops levels from the row's end whose mark starts at or past the viewport width. With the
    // same numbers, width 50 and level 10: leftOf(10) = 81 and leftOf(9) = 62 go, leftOf(8) = 43
    // stays, so levels 5 to 8 are drawn.
    while (last >= first && leftOf(last) >= width)
        --last;
    if (first > last)
        return;

    QStyleOptionViewItem opt;
    initViewItemOption(&opt);
    // The states shared by every mark of the row are gathered once; each mark then adds only its
    // own flags.
    QStyle::State extra = QStyle::State_None;
    if (isEnabled())
        extra |= QStyle::State_Enabled;
    if (hasFocus())
        extra |= QStyle::State_HasFocus;
    if (window()->isActiveWindow())
        extra |= QStyle::State_Active;
    if (selectionModel() && selectionModel()->isSelected(index))
        extra |= QStyle::State_Selected;
    const QPoint oldOrigin = painter->brushOrigin();
    // In per-pixel scrolling the brush origin follows the vertical offset; the old origin is
    // restored after the loop.
    if (verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
        painter->setBrushOrigin(QPoint(0, verticalOffset()));
    for (int l = first; l <= last; ++l) {
        const QModelIndex &node = chain[static_cast<size_t>(l)];
        opt.rect = QRect(leftOf(l), rect.top(), indent, rect.height());
        opt.state = extra;
        // Sibling marks a node that has later rows under the same parent, so the line continues
        // downward.
        if (model()->rowCount(node.parent()) - 1 > node.row())
            opt.state |= QStyle::State_Sibling;
        if (l == level) {
            opt.state |= QStyle::State_Item;
            if (model()->hasChildren(node))
                opt.state |= QStyle::State_Children;
            if (isExpanded(node))
                opt.state |= QStyle::State_Open;
        }
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, painter, this);
    }
    painter->setBrushOrigin(oldOrigin);
}

void TTreeView::mousePressEvent(QMouseEvent *event)
{
    // A right press is swallowed, so it neither moves the current node nor starts a selection.
    if (event->button() == Qt::RightButton) {
        event->accept(); // the context menu event follows on its own
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // Runs after Qt's handling, so a node chosen by an OnChange handler during the click keeps the
    // highlight.
    SyncSelection();
}

void TTreeView::keyPressEvent(QKeyEvent *event)
{
    QTreeWidget::keyPressEvent(event);
    SyncSelection();
}

} // namespace platform
