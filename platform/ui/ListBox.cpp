/*
 * Holds list lines that each carry an integer under Qt::UserRole. Index-based access goes through
 * At, which throws on a bad index. Mouse clicks, double clicks and key moves run the guarded
 * handlers. A private delegate gives every line one height.
 */
#include "platform/ui/ListBox.h"

#include "platform/system/EInvalidIndex.h"
#include "platform/ui/HandlerGuard.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace platform {

namespace {

// Lines of the set height (0: the style's own) and their text's own width.
// An item's own size hint cannot carry a height alone: Qt drops a hint
// without a width.
class TLineHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The height in pixels; 0 keeps whatever height the style hints.
    int height = 0;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Keeps the style's width for the text, so the hint never lacks a width, and replaces only
        // the height.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (height > 0)
            size.setHeight(height);
        return size;
    }
};

} // namespace

TTeListBox::TTeListBox(QWidget *parent) : QListWidget(parent), TControl(this)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every line has the same delegate height, so Qt may measure one line and use that size for
    // all.
    setUniformItemSizes(true);
    setItemDelegate(new TLineHeightDelegate(this));
    // itemClicked comes for every click, so clicking the already selected line still runs OnClick.
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *) { FireGuarded(OnClick, this); });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { FireGuarded(OnDblClick, this); });
}

QListWidgetItem *TTeListBox::At(int index) const
{
    // Both ends are checked: -1 and count() throw, with the index in the message.
    if (index < 0 || index >= count())
        throw EInvalidIndex(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
    return item(index);
}

int TTeListBox::AddItem(const QString &text, int data)
{
    auto *line = new QListWidgetItem(text);
    line->setData(Qt::UserRole, data);
    addItem(line);
    // addItem appends, so the new line is always the last one.
    return count() - 1;
}

QString TTeListBox::ItemText(int index) const
{
    return At(index)->text();
}

int TTeListBox::ItemData(int index) const
{
    return At(index)->data(Qt::UserRole).toInt();
}

void TTeListBox::Delete(int index)
{
    // takeItem removes the line and hands it back unowned; deleting it frees it.
    delete takeItem(row(At(index)));
}

void TTeListBox::Clear()
{
    clear();
}

void TTeListBox::SetItemIndex(int index)
{
    // Any out-of-range index, such as -1 or Count(), leaves no current row and no selection. Only
    // itemClicked and key moves run OnClick, so nothing runs here.
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

void TTeListBox::SetItemHeight(int pixels)
{
    // Negative heights become 0, the style's own height.
    static_cast<TLineHeightDelegate *>(itemDelegate())->height = std::max(0, pixels);
    // Lines already laid out take the new height too.
    doItemsLayout();
}

void TTeListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Only a real move runs OnClick: Down on the last line leaves the row the same and runs
    // nothing.
    if (currentRow() != before)
        FireGuarded(OnClick, this);
}

} // namespace platform
