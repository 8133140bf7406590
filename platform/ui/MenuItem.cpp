#include "platform/ui/MenuItem.h"

#include "platform/system/EInvalidIndex.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QMenu>

namespace platform {

// Wraps a QAction placed in the owner menu. checked_ holds the check state and the action only
// mirrors it. The first Add() turns the item into a sub-menu of child items.
TTeItem::TTeItem(const QString &caption, QMenu *owner, QObject *parent)
    : QObject(parent), caption_(caption), owner_(owner), action_(new QAction(caption, this))
{
    // A "-" caption makes the action a separator.
    action_->setSeparator(IsSeparator());
    // Checkable so that the mark can be shown; only SetChecked changes it.
    action_->setCheckable(true);
    action_->setChecked(false);
    owner_->addAction(action_);
    connect(action_, &QAction::triggered, this, [this] {
        // Qt toggles a checkable action itself; the old items did not.
        action_->setChecked(checked_);
        FireGuarded(OnClick, this);
    });
}

TTeItem::~TTeItem() = default;

void TTeItem::SetCaption(const QString &caption)
{
    caption_ = caption;
    action_->setText(caption);
    // Renaming to or from "-" switches the separator state too.
    action_->setSeparator(IsSeparator());
}

void TTeItem::SetChecked(bool checked)
{
    checked_ = checked;
    action_->setChecked(checked);
}

bool TTeItem::Enabled() const { return action_->isEnabled(); }
void TTeItem::SetEnabled(bool enabled) { action_->setEnabled(enabled); }
bool TTeItem::Visible() const { return action_->isVisible(); }
void TTeItem::SetVisible(bool visible) { action_->setVisible(visible); }
void TTeItem::SetIcon(const QIcon &icon) { action_->setIcon(icon); }

TTeItem *TTeItem::Add(const QString &caption)
{
    if (!submenu_) {
        // Created only once. The sub-menu takes the item's caption as its title, and the action
        // stops being checkable because it now opens the sub-menu.
        submenu_ = new QMenu(owner_);
        submenu_->setTitle(caption_);
        action_->setMenu(submenu_);
        action_->setCheckable(false);
    }
    // The child is a QObject child of this item, so it is destroyed with this item.
    auto *item = new TTeItem(caption, submenu_, this);
    items_.push_back(item);
    return item;
}

TTeItem *TTeItem::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EInvalidIndex();
    return items_[static_cast<size_t>(index)];
}

void TTeItem::Click()
{
    // Not guarded, and the check mark is left alone; a missing handler does nothing.
    if (OnClick)
        OnClick(this);
}

} // namespace platform
