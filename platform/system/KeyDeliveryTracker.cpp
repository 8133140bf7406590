/*
 * Remembers the last event pointer and receiver; an offer is a repeat only when the same event
 * reaches an ancestor of the last receiver.
 */
#include "platform/system/KeyDeliveryTracker.h"

#include <QEvent>
#include <QObject>

namespace platform {

bool KeyDeliveryTracker::IsFirst(QObject *receiver, QEvent *event)
{
    bool repeat = false;
    if (event == lastEvent_ && lastReceiver_ && receiver != lastReceiver_.data()) {
        for (const QObject *p = lastReceiver_->parent(); p; p = p->parent()) {
            if (p == receiver) {
                repeat = true;
                break;
            }
        }
    }
    lastEvent_ = event;
    lastReceiver_ = receiver;
    return !repeat;
}

} // namespace platform
