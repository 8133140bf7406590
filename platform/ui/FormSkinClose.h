#pragma once
// The skin frame's close event (TTeForm::OnClose): raised when the window is
// closed from its frame (the close button, the window manager's close
// command), before the window's own closing. The handler may clear
// CallDefault to keep the window open; left true, the window closes as usual
// (TForm::Close and its OnClose). Closing by code (TForm::Close, a modal
// result) does not raise it. The handler runs guarded: when it throws, the
// error is shown and the window stays open.

#include <QObject>

#include <functional>

namespace platform {

// Sender and the "call default" flag, passed by reference.
using TTeFormActionEvent = std::function<void(QObject *sender, bool &callDefault)>;

// Watches a window's close requests for a skin; owned by the skin.
class TSkinCloseFilter : public QObject {
    Q_OBJECT
public:
    // Raises `handler` (read at each close) with `sender` for closes of `window`.
    TSkinCloseFilter(QObject *window, QObject *sender, const TTeFormActionEvent &handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *window_;
    QObject *sender_;
    const TTeFormActionEvent &handler_;
};

} // namespace platform
