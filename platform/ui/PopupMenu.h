#pragma once
// A pop-up menu (TTePopupMenu): a list of TTeItem shown at a screen point
// or by a right click on the controls it is attached to.

#include "platform/ui/MenuItem.h"

#include <QObject>
#include <QPoint>

#include <vector>

class QMenu;
class QWidget;

namespace platform {

class TTePopupMenu : public QObject {
    Q_OBJECT
public:
    explicit TTePopupMenu(QObject *parent = nullptr);
    ~TTePopupMenu() override;

    TTeItem *Add(const QString &caption);
    int Count() const { return static_cast<int>(items_.size()); }
    TTeItem *Item(int index) const; // throws EInvalidIndex

    // Shows the menu at a screen point (returns at once).
    void Popup(const QPoint &screenPos);
    QMenu *Menu() const { return menu_; }

private:
    QMenu *menu_;
    std::vector<TTeItem *> items_;
};

// A right click on `widget` shows `menu`; nullptr detaches.
void AttachPopupMenu(QWidget *widget, TTePopupMenu *menu);

} // namespace platform
