/*
 * Keeps a parentless QMenu and the items added to it. Popup shows the menu at a screen point, and
 * AttachPopupMenu ties the menu to a widget's right click by storing the signal connection on the
 * widget, so attaching again or detaching first breaks the earlier tie.
 */
#include "platform/ui/PopupMenu.h"

#include "platform/system/EInvalidIndex.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QWidget>

namespace platform {

// The QMenu has no parent; the destructor deletes it.
TTePopupMenu::TTePopupMenu(QObject *parent) : QObject(parent), menu_(new QMenu())
{
}

TTePopupMenu::~TTePopupMenu()
{
    // Items are children of this object and hold actions of the menu.
    qDeleteAll(items_);
    items_.clear();
    delete menu_;
}

TTeItem *TTePopupMenu::Add(const QString &caption)
{
    auto *item = new TTeItem(caption, menu_, nullptr);
    items_.push_back(item);
    return item;
}

TTeItem *TTePopupMenu::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EInvalidIndex();
    return items_[static_cast<size_t>(index)];
}

void TTePopupMenu::Popup(const QPoint &screenPos)
{
    menu_->popup(screenPos);
}

void AttachPopupMenu(QWidget *widget, TTePopupMenu *menu)
{
    if (!widget)
        return;
    const char *key = "platform_popup_connection";
    const QVariant previous = widget->property(key);
    // Without this, a widget attached twice would still pop up its earlier menu as well.
    if (previous.isValid())
        QObject::disconnect(previous.value<QMetaObject::Connection>());
    widget->setProperty(key, QVariant());
    if (!menu) {
        widget->setContextMenuPolicy(Qt::DefaultContextMenu);
        return;
    }
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context object, so Qt drops the connection when the menu is destroyed.
    const auto connection = QObject::connect(
        widget, &QWidget::customContextMenuRequested, menu,
        [widget, menu](const QPoint &pos) {
            // Scroll areas (trees, lists, text views) report viewport points.
            const QWidget *origin = widget;
            if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
                origin = area->viewport();
            menu->Popup(origin->mapToGlobal(pos));
        });
    widget->setProperty(key, QVariant::fromValue(connection));
}

} // namespace platform
