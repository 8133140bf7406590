#pragma once
// The one way handlers are run from Qt's event handling: an exception never
// crosses the event loop. It is shown in the standard error box (caption:
// the application title, text: the exception's message, through the
// message-box seam) and the program goes on, as the old run time did.

#include <QMetaObject>
#include <QObject>

#include <exception>
#include <functional>
#include <utility>

namespace platform {

// Runs fn; on an exception shows the standard error box and returns false.
bool RunGuarded(const std::function<void()> &fn) noexcept;

// Shows the standard error box for an exception.
void ShowStandardError(const std::exception &error) noexcept;

// Runs handler(args...) guarded when the handler is set. Returns false when
// it threw.
template <class Handler, class... Args>
bool FireGuarded(const Handler &handler, Args &&...args) noexcept
{
    if (!handler)
        return true;
    return RunGuarded([&] { handler(std::forward<Args>(args)...); });
}

// connect(sender, signal, context, fn) with fn run guarded.
template <class Sender, class Signal, class Fn>
QMetaObject::Connection ConnectGuarded(Sender *sender, Signal signal, const QObject *context,
                                       Fn fn)
{
    return QObject::connect(sender, signal, context, [fn = std::move(fn)](auto &&...args) {
        RunGuarded([&] { fn(args...); });
    });
}

} // namespace platform
