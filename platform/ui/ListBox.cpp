#include "platform/ui/ListBox.h"

#include "platform/system/EInvalidIndex.h"
#include "platform/ui/HandlerGuard.h"

#include <QKeyEvent>

namespace platform {

TTeListBox::TTeListBox(QWidget *parent) : QListWidget(parent), TControl(this)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *) { FireGuarded(OnClick, this); });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { FireGuarded(OnDblClick, this); });
}

QListWidgetItem *TTeListBox::At(int index) const
{
    if (index < 0 || index >= count())
        throw EInvalidIndex(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
    return item(index);
}

int TTeListBox::AddItem(const QString &text, int data)
{
    auto *line = new QListWidgetItem(text);
    line->setData(Qt::UserRole, data);
    if (itemHeight_ > 0)
        line->setSizeHint(QSize(-1, itemHeight_));
    addItem(line);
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
    delete takeItem(row(At(index)));
}

void TTeListBox::Clear()
{
    clear();
}

void TTeListBox::SetItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

void TTeListBox::SetItemHeight(int pixels)
{
    itemHeight_ = std::max(0, pixels);
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(itemHeight_ > 0 ? QSize(-1, itemHeight_) : QSize());
}

void TTeListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        FireGuarded(OnClick, this);
}

} // namespace platform
