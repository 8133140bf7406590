#include "platform/ui/FormSkin.h"

#include "platform/system/SystemMetrics.h"
#include "platform/ui/Form.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace platform {

namespace {

// The rule outlives neither the skin nor the window: it holds the skin
// weakly, and the window holds the rule.
std::function<QSize(QSize)> RuleOf(TTeForm *skin)
{
    return [weak = QPointer<TTeForm>(skin)](QSize wanted) {
        return weak ? weak->Constrain(wanted) : wanted;
    };
}

} // namespace

TTeForm::TTeForm(TForm *form)
    : QObject(form), form_(form), programSize_(form->size()),
      normalPlace_(form->geometry().topLeft())
{
    form_->SetSizeConstraint(RuleOf(this));
    form_->installEventFilter(this);
    new TSkinCloseFilter(form_, this, OnClose);
}

TTeForm::~TTeForm() = default;

void TTeForm::SetMinSize(int width, int height)
{
    minSize_ = QSize(std::max(0, width), std::max(0, height));
    if (!form_->SizeFixed())
        form_->setMinimumSize(minSize_);
    form_->SetSizeConstraint(RuleOf(this));
}

void TTeForm::SetSizeable(bool on)
{
    sizeable_ = on;
    if (!on && NormalState())
        programSize_ = form_->size();
    UpdateFixedSize();
}

void TTeForm::UpdateFixedSize()
{
    // Neither edges nor a full-size button: the window's size is the
    // program's alone.
    const bool fixed = !sizeable_ && !(icons_ & biMaximize);
    form_->SetSizeFixed(fixed);
    if (!fixed)
        form_->setMinimumSize(minSize_);
}

bool TTeForm::NormalState() const
{
    return !(form_->windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

bool TTeForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != form_)
        return false;
    if (event->type() == QEvent::Move) {
        // The place the window has in its normal state, where a size put
        // back keeps it. A move that comes with a size from outside (a drag
        // at a corner; the desktop may report the move first) is not taken:
        // the put-back returns the window to where it was.
        const bool outsideSize = sizeable_ ? false : form_->size() != Constrain(programSize_);
        if (NormalState() && !checkPending_ && !(event->spontaneous() && outsideSize))
            normalPlace_ = form_->geometry().topLeft();
    } else if (event->type() == QEvent::Resize) {
        // Sizes from code arrive as plain events, those from the desktop as
        // spontaneous ones. While a size from outside waits for its check,
        // the size rule's own correction of it is no program size.
        if (!event->spontaneous()) {
            if (NormalState() && !checkPending_)
                programSize_ = form_->size();
        } else if (!sizeable_ && !checkPending_) {
            // The desktop may report the new window state after the size:
            // decide once both have arrived.
            checkPending_ = true;
            QTimer::singleShot(0, this, &TTeForm::KeepProgramSize);
        }
    } else if (event->type() == QEvent::WindowStateChange && !sizeable_ && !checkPending_) {
        checkPending_ = true;
        QTimer::singleShot(0, this, &TTeForm::KeepProgramSize);
    }
    return false;
}

void TTeForm::KeepProgramSize()
{
    checkPending_ = false;
    if (sizeable_ || !form_->isVisible() || !NormalState())
        return;
    // Size and place together: a size alone would be sent with the
    // window's present place, which after a restore is still the full
    // screen's corner, and which the desktop reads as the frame's corner.
    // The place is the inner one: the frame's size differs between a
    // maximised window and a normal one.
    const QRect wanted(normalPlace_, Constrain(programSize_));
    if (form_->geometry() != wanted)
        form_->setGeometry(wanted);
}

QSize TTeForm::Constrain(QSize wanted) const
{
    const QSize area = WorkArea(form_).size();
    int w = std::min(wanted.width(), area.width());
    int h = std::min(wanted.height(), area.height());
    w = std::max(w, minSize_.width());
    h = std::max(h, minSize_.height());
    return QSize(w, h);
}

void TTeForm::SetBorderIcons(unsigned icons)
{
    Qt::WindowFlags flags = form_->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags.setFlag(Qt::WindowSystemMenuHint, icons & biSystemMenu);
    flags.setFlag(Qt::WindowMinimizeButtonHint, icons & biMinimize);
    flags.setFlag(Qt::WindowMaximizeButtonHint, icons & biMaximize);
    flags.setFlag(Qt::WindowCloseButtonHint, (icons & biClose) || (icons & biSystemMenu));
    form_->setWindowFlags(flags);
    icons_ = icons;
    UpdateFixedSize();
}

void TTeForm::SetStayOnTop(bool on)
{
    form_->setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

} // namespace platform
