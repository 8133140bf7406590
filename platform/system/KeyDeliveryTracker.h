#pragma once
// Qt offers an unhandled key event to each parent of its target in turn;
// a filter that watches the whole application sees it once per parent. This
// tells the first offer (the key's real target) from those repeats.

#include <QPointer>

class QEvent;

namespace platform {

class KeyDeliveryTracker {
public:
    // True when (receiver, event) is not a repeat of the last offer seen:
    // a repeat is the same event object offered to an ancestor of the last
    // receiver.
    bool IsFirst(QObject *receiver, QEvent *event);

private:
    const QEvent *lastEvent_ = nullptr;
    // Guarded: the last receiver may be gone by the next event.
    QPointer<QObject> lastReceiver_;
};

} // namespace platform
