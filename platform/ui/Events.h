#pragma once
// Event handler types in the old run time's shapes, and Bind() to make one
// from a member function:
//
//   TeButtonGo->OnClick = platform::Bind(this, &TFormFavorites::FavoriteGo);
//
// Handlers set on controls run through the guarded path (HandlerGuard.h) when
// the event comes from the user or the message loop; when code raises the
// event (a Checked setter, a Selected setter), the handler runs directly and
// its exceptions reach the caller.

#include "platform/system/VirtualKeys.h"

#include <functional>
#include <utility>

class QObject;

namespace platform {

class TTreeNode;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(QObject *sender)>;
// `key` is a VK_* code; setting it to 0 swallows the key.
using TKeyEvent = std::function<void(QObject *sender, int &key, TShiftState shift)>;
// x, y in the control's own coordinates; shift holds the mouse buttons too.
using TMouseMoveEvent = std::function<void(QObject *sender, TShiftState shift, int x, int y)>;
using TCloseEvent = std::function<void(QObject *sender, TCloseAction &action)>;
using TTVChangedEvent = std::function<void(QObject *sender, TTreeNode *node)>;

// A handler calling obj->method(args...).
template <class T, class... A>
auto Bind(T *obj, void (T::*method)(A...))
{
    return [obj, method](A... args) { (obj->*method)(std::forward<A>(args)...); };
}

} // namespace platform
