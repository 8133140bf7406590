#pragma once
// A pop-up menu item (TTeItem): caption ("-" makes a separator), check
// mark, enabled, visible, tag, icon, OnClick, and sub-items. Setting the
// check mark runs nothing. Choosing the item in the menu runs OnClick
// guarded, with the item as sender, and leaves the check mark as it was
// (handlers set it themselves). Click() runs OnClick directly.

#include "platform/ui/Events.h"

#include <QIcon>
#include <QObject>
#include <QString>

#include <vector>

class QAction;
class QMenu;

namespace platform {

class TTeItem : public QObject {
    Q_OBJECT
public:
    // Items are made by TTePopupMenu::Add() and TTeItem::Add().
    TTeItem(const QString &caption, QMenu *owner, QObject *parent);
    ~TTeItem() override;

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    bool IsSeparator() const { return caption_ == QLatin1String("-"); }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    void SetIcon(const QIcon &icon);

    // Sub-items: the first Add() turns the item into a sub-menu.
    TTeItem *Add(const QString &caption);
    int Count() const { return static_cast<int>(items_.size()); }
    TTeItem *Item(int index) const; // throws EInvalidIndex

    void Click();
    TNotifyEvent OnClick;

    QAction *Action() const { return action_; }

private:
    QString caption_;
    QMenu *owner_;
    QAction *action_;
    QMenu *submenu_ = nullptr;
    bool checked_ = false;
    int tag_ = 0;
    std::vector<TTeItem *> items_;
};

} // namespace platform
