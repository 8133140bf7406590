#pragma once
// A window of the program (TForm): caption, size, colour, position, show,
// hide, modal show, close, key preview, and the creation, show, activation
// and close events.
//
// Sizes: the desktop's window manager draws the frame outside the window,
// so a window's outer size (Width, Height) is its client size
// (ClientWidth, ClientHeight), on every platform alike.
//
// Events: OnShow runs (guarded) each time the hidden window is shown, before
// it appears; OnActivate when it becomes the active window; OnClose when it
// is closed by Close(), ModalResult or the frame's close button. Closing
// hides the window; closing the application's main form ends the program
// (TApplication::Terminate). OnCreate runs from DoCreate(), which
// TApplication::CreateForm() calls (not guarded there: the application
// decides). With KeyPreview on, OnKeyDown/OnKeyUp see the keys of every
// control of the window before the control does; a held key runs OnKeyUp
// once, a moment after its last release (HeldKeyRelease).

#include "platform/ui/Control.h"

#include "platform/system/KeyDeliveryTracker.h"

#include <QWidget>

#include <functional>

class QEventLoop;

namespace platform {

class HeldKeyRelease;

enum TPosition { poDesigned, poScreenCenter };

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

class TForm : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    void SetClientWidth(int width) { SetWidth(width); }
    void SetClientHeight(int height) { SetHeight(height); }
    void SetClientSize(int width, int height) { SetBounds(Left(), Top(), width, height); }
    void SetBounds(int left, int top, int width, int height) override;

    // poScreenCenter centres the window on the screen once, at its first
    // showing, right after OnShow; then the position stays where it is put.
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; centred_ = false; }

    // Shows the window, or brings it to the front when it is shown already.
    void Show();
    // Shows the window modally and returns its ModalResult when it is hidden
    // again (mrCancel when nothing set one). Throws std::runtime_error for a
    // window that is visible already.
    int ShowModal();
    bool Modal() const { return modalLoop_ != nullptr; }
    int ModalResult() const { return modalResult_; }
    // A non-zero result closes a modal window; a window that is not modal
    // only keeps the value.
    void SetModalResult(int result);
    void Close();
    void BringToFront();
    bool Active() const { return isActiveWindow(); }

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on);

    // Keeps every size between limits (form skins set this): the given
    // function returns the size the window takes for a wanted one.
    void SetSizeConstraint(std::function<QSize(QSize)> constraint);

    // A window of fixed size takes only the sizes the program gives it: the
    // desktop offers neither sizing by the edges nor the full-size button.
    bool SizeFixed() const { return sizeFixed_; }
    void SetSizeFixed(bool on);

    // Runs OnCreate (TApplication::CreateForm calls it).
    void DoCreate();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TCloseEvent OnClose;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool OwnKeys() const override { return !keyPreview_; }
    QSize AdjustedSize(QSize proposed) const override;

private:
    // Sets the bounds, through the fixing of the size when it is on.
    void PlaceWindow(int left, int top, int width, int height);

    TPosition position_ = poDesigned;
    bool sizeFixed_ = false;
    bool centred_ = false;
    bool inShow_ = false;
    bool keyPreview_ = false;
    int modalResult_ = mrNone;
    QEventLoop *modalLoop_ = nullptr;
    std::function<QSize(QSize)> constraint_;
    KeyDeliveryTracker keys_;
    HeldKeyRelease *held_ = nullptr; // made with the key preview
};

} // namespace platform
