/*
 * Raises the skin's close handler from an event filter on the window; the filter is a child of the
 * sender, so it is destroyed with the skin. A close the handler lets through reaches the window,
 * while one it stops, or one whose handler throws, is ignored and consumed.
 */
#include "platform/ui/FormSkinClose.h"

#include "platform/ui/HandlerGuard.h"

#include <QCloseEvent>

namespace platform {

TSkinCloseFilter::TSkinCloseFilter(QObject *window, QObject *sender,
                                   const TTeFormActionEvent &handler)
    : QObject(sender), window_(window), sender_(sender), handler_(handler)
{
    window_->installEventFilter(this);
}

bool TSkinCloseFilter::eventFilter(QObject *watched, QEvent *event)
{
    // With no handler set, every close passes untouched.
    if (watched != window_ || event->type() != QEvent::Close || !handler_)
        return false;
    bool callDefault = true;
    const bool ran = RunGuarded([&] { handler_(sender_, callDefault); });
    if (ran && callDefault)
        return false; // the window's own close handling goes on
    event->ignore();
    return true;
}

} // namespace platform
