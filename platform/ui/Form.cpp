#include "platform/ui/Form.h"

#include "platform/system/Application.h"
#include "platform/system/SystemMetrics.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HeldKeyRelease.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>

#include <stdexcept>

namespace platform {

TForm::TForm(QWidget *parent) : QWidget(parent, Qt::Window), TControl(this)
{
    SetColor(clBtnFace);
}

TForm::~TForm()
{
    if (modalLoop_)
        modalLoop_->quit();
    if (keyPreview_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

QSize TForm::AdjustedSize(QSize proposed) const
{
    return constraint_ ? constraint_(proposed) : proposed;
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    PlaceWindow(left, top, width, height);
}

void TForm::PlaceWindow(int left, int top, int width, int height)
{
    // The window manager learns of a fixed size through equal minimum and
    // maximum sizes, which Qt also holds every resize to: loosen them for
    // the program's own size.
    if (sizeFixed_) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    TControl::SetBounds(left, top, width, height);
    if (sizeFixed_)
        setFixedSize(size());
}

void TForm::SetSizeFixed(bool on)
{
    if (on == sizeFixed_)
        return;
    sizeFixed_ = on;
    if (on) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TForm::SetSizeConstraint(std::function<QSize(QSize)> constraint)
{
    constraint_ = std::move(constraint);
    if (constraint_) {
        const QSize wanted = size();
        const QSize allowed = constraint_(wanted);
        if (allowed != wanted)
            PlaceWindow(Left(), Top(), allowed.width(), allowed.height());
    }
}

void TForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A size from outside (the window manager, a maximise) obeys the limits
    // too.
    if (constraint_) {
        const QSize allowed = constraint_(size());
        if (allowed != size())
            resize(allowed);
    }
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::setVisible(bool visible)
{
    if (visible && !isVisible() && !inShow_) {
        inShow_ = true;
        FireGuarded(OnShow, this);
        if (position_ == poScreenCenter && !centred_) {
            const QSize screen = ScreenSize();
            move(std::max(0, (screen.width() - Width()) / 2),
                 std::max(0, (screen.height() - Height()) / 2));
            centred_ = true;
        }
        inShow_ = false;
        QWidget::setVisible(true);
        // The size may have been set while hidden; its resize event is only
        // now delivered, and must find everything in place already.
        SizeChanged();
        return;
    }
    const bool hiding = !visible && isVisible();
    QWidget::setVisible(visible);
    if (hiding) {
        FireGuarded(OnHide, this);
        if (modalLoop_)
            modalLoop_->quit();
    }
}

void TForm::Show()
{
    if (isVisible())
        BringToFront();
    else
        setVisible(true);
}

void TForm::BringToFront()
{
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    if (isVisible() || modalLoop_)
        throw std::runtime_error("Cannot make a visible window modal");
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    setVisible(true);
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    if (isVisible())
        QWidget::setVisible(false);
    setWindowModality(Qt::NonModal);
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    return modalResult_;
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && modalLoop_)
        Close();
}

void TForm::Close()
{
    TCloseAction action = caHide;
    FireGuarded(OnClose, this, action);
    if (action == caNone) {
        modalResult_ = mrNone;
        return;
    }
    if (action == caMinimize) {
        showMinimized();
        return;
    }
    // caHide and caFree both hide: windows are owned by the application and
    // never re-created.
    setVisible(false);
    if (Application().IsMainForm(this))
        Application().Terminate();
}

void TForm::closeEvent(QCloseEvent *event)
{
    // Qt must not hide the window itself: Close() decides.
    event->ignore();
    Close();
}

bool TForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FireGuarded(OnActivate, this);
    return QWidget::event(event);
}

void TForm::SetKeyPreview(bool on)
{
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    if (on && !held_)
        held_ = new HeldKeyRelease(this);
    if (!QCoreApplication::instance())
        return;
    if (on)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (!keyPreview_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QWidget::eventFilter(watched, event);
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
        return false;
    if (!keys_.IsFirst(watched, event))
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::KeyRelease && keyEvent->isAutoRepeat())
        return false; // a held key is released once
    const bool press = event->type() == QEvent::KeyPress;
    // A press right behind a release of its key shows that release a repeat.
    if (press)
        held_->Press(keyEvent->key(), keyEvent->timestamp(), keyEvent->isAutoRepeat());
    const TKeyEvent &handler = press ? OnKeyDown : OnKeyUp;
    if (!handler)
        return false;
    int key = VirtualKeyFromQt(keyEvent->key());
    if (key == 0)
        return false;
    const TShiftState shift = ShiftStateFromQt(keyEvent->modifiers());
    if (!press) {
        // Judged by the next key event; the release goes on to the control.
        held_->Release(keyEvent->key(), keyEvent->timestamp(), [this, key, shift] {
            int k = key;
            FireGuarded(OnKeyUp, this, k, shift);
        });
        return false;
    }
    FireGuarded(handler, this, key, shift);
    return key == 0;
}

} // namespace platform
