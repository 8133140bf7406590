/*
 * Swallows presses of the four arrow keys on the watched object and lets every other event, and
 * every other key, pass on.
 */
#include "platform/ui/ArrowKeysKeepFocus.h"

#include <QKeyEvent>

namespace platform {

bool ArrowKeysKeepFocus::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

} // namespace platform
