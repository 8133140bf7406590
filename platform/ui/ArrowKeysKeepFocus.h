#pragma once
// Qt's buttons and check boxes pass the focus on at an arrow key's press,
// before the window's key-up handler sees the key. Where a window gives the
// arrow keys commands of its own (stepping sections, paging pictures) while
// a button keeps the focus, this filter, installed on the button, keeps the
// arrows from moving the focus. The window's key preview, an application
// filter, still sees the press first.

#include <QObject>

namespace platform {

class ArrowKeysKeepFocus final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace platform
