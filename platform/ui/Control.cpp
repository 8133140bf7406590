/*
 * Gives a Qt widget the old control's properties and events. TControl wraps the widget it is mixed
 * into, and a private Filter installed on that widget turns Qt's resize, show, parent, mouse and
 * key events into realigning and the OnResize, OnClick, OnDblClick, OnMouseMove, OnKeyDown and
 * OnKeyUp handlers, each fired guarded. Bounds and font setters write to the widget and then call
 * BoundsChanged or FontChanged. A HeldKeyRelease holds key releases back, so that a release
 * followed at once by a press of the same key can be treated as a repeat. Subclasses choose
 * through ClickFromMouse and OwnKeys whether the filter takes clicks and keys.
 */
#include "platform/ui/Control.h"

#include "platform/system/KeyDeliveryTracker.h"
#include "platform/system/Screen.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/HeldKeyRelease.h"
#include "platform/ui/PopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

// Turns Qt's events of the control into the old events.
class TControl::Filter final : public QObject {
public:
    // Parented to the widget and installed on it at once, so it sees the widget's events from
    // construction on.
    Filter(TControl *owner, QWidget *self) : QObject(self), owner_(owner)
    {
        self->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the control's own widget is handled; any other object's events pass untouched.
        if (watched != owner_->self_)
            return false;
        QWidget *w = owner_->self_;
        switch (event->type()) {
        case QEvent::Resize:
            // SizeChanged ignores sizes already reported, so repeated Resize events do nothing.
            owner_->SizeChanged();
            break;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            // Showing, hiding or re-parenting a docked control changes what its siblings may fill,
            // so the parent is laid out again; undocked controls leave it alone.
            if (ControlAlign(w) != alNone && w->parentWidget())
                Realign(w->parentWidget());
            break;
        case QEvent::ParentChange:
            if (ControlAlign(w) != alNone && w->parentWidget())
                Realign(w->parentWidget());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return Mouse(static_cast<QMouseEvent *>(event));
        case QEvent::MouseMove:
            if (owner_->OnMouseMove) {
                auto *m = static_cast<QMouseEvent *>(event);
                const QPoint p = m->position().toPoint();
                FireGuarded(owner_->OnMouseMove, w, ShiftStateFromQt(m->modifiers(), m->buttons()),
                            p.x(), p.y());
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return Key(static_cast<QKeyEvent *>(event));
        default:
            break;
        }
        return false;
    }

private:
    // A left click belongs to the control under the mouse, as in the old run
    // time: it never travels on to the parent, handler or not.
    bool Mouse(QMouseEvent *event)
    {
        // Controls whose ClickFromMouse is false, such as the buttons and check boxes, and other
        // mouse buttons go on to Qt's own handling.
        if (!owner_->ClickFromMouse() || event->button() != Qt::LeftButton)
            return false;
        QWidget *w = owner_->self_;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed_ = true;
            break;
        case QEvent::MouseButtonRelease:
            // A click needs both press and release on the control: a press followed by dragging
            // off and releasing outside fires no OnClick.
            if (pressed_ && w->rect().contains(event->position().toPoint())) {
                pressed_ = false;
                FireGuarded(owner_->OnClick, w);
            }
            pressed_ = false;
            break;
        default: // double click
            FireGuarded(owner_->OnDblClick, w);
            break;
        }
        // Every left-button event is consumed here, so neither the widget nor its parents see it.
        return true;
    }

    bool Key(QKeyEvent *event)
    {
        if (!owner_->OwnKeys())
            return false;
        // A held key repeats presses but is released once.
        if (event->type() == QEvent::KeyRelease && event->isAutoRepeat())
            return false;
        const bool press = event->type() == QEvent::KeyPress;
        const TKeyEvent &handler = press ? owner_->OnKeyDown : owner_->OnKeyUp;
        // Only the control with the focus sees its keys, not the parents a
        // key travels to afterwards.
        QWidget *focus = QApplication::focusWidget();
        // With no focus widget at all, the key is still handled here.
        if (focus && focus != owner_->self_)
            return false;
        // A press right behind a release of its key shows that release a
        // repeat.
        if (press && held_)
            held_->Press(event->key(), event->timestamp(), event->isAutoRepeat());
        if (!handler)
            return false;
        int key = VirtualKeyFromQt(event->key());
        // Keys without an old code are left to Qt.
        if (key == 0)
            return false;
        const TShiftState shift = ShiftStateFromQt(event->modifiers());
        if (!press) {
            // Judged by the next key event; the release goes on to the control.
            if (!held_)
                held_ = new HeldKeyRelease(this);
            // OnKeyUp is deferred until HeldKeyRelease rules on the release; the key and shift are
            // captured by value for that later call.
            held_->Release(event->key(), event->timestamp(), [this, key, shift] {
                int k = key;
                FireGuarded(owner_->OnKeyUp, owner_->self_, k, shift);
            });
            // The release itself always goes on to Qt; only the handler is deferred.
            return false;
        }
        FireGuarded(handler, owner_->self_, key, shift);
        // The press is consumed only if key is 0 after the handler ran; otherwise it travels on to
        // Qt.
        return key == 0;
    }

    TControl *owner_;
    // Set by a left press and cleared at every left release, so a release arriving without its
    // press fires nothing.
    bool pressed_ = false;
    HeldKeyRelease *held_ = nullptr; // made at the first release with a handler
};

// Starts with the widget's current size as reported, so a first Resize to that size fires no
// OnResize; mouse tracking lets OnMouseMove fire with no button held.
TControl::TControl(QWidget *self)
    : self_(self), reported_(self->size()), color_(clBtnFace), fontColor_(clWindowText)
{
    filter_ = new Filter(this, self);
    self->setMouseTracking(true);
}

TControl::~TControl()
{
    // The widget part outlives this one for a moment and still gets events.
    delete filter_;
}

int TControl::Left() const { return self_->x(); }
int TControl::Top() const { return self_->y(); }
int TControl::Width() const { return self_->width(); }
int TControl::Height() const { return self_->height(); }
void TControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void TControl::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TControl::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Negative sizes clamp to zero before AdjustedSize sees them; a top-level window is moved and
    // resized separately, so the position applies to its frame.
    const QSize size = AdjustedSize(QSize(std::max(0, width), std::max(0, height)));
    if (self_->isWindow()) {
        self_->move(left, top);
        self_->resize(size);
    } else {
        self_->setGeometry(left, top, size.width(), size.height());
    }
    // Runs on every call, even when the bounds did not change.
    BoundsChanged(self_);
}

int TControl::ClientWidth() const { return self_->contentsRect().width(); }
int TControl::ClientHeight() const { return self_->contentsRect().height(); }

TAlign TControl::Align() const { return ControlAlign(self_); }

void TControl::SetAlign(TAlign align)
{
    DockControl(self_, align);
}

// Reads the widget's own hidden flag, so a control inside a hidden parent still counts as visible.
bool TControl::Visible() const { return !self_->isHidden(); }

void TControl::SetVisible(bool visible)
{
    self_->setVisible(visible);
}

bool TControl::Enabled() const { return self_->isEnabled(); }
void TControl::SetEnabled(bool enabled) { self_->setEnabled(enabled); }
QString TControl::Hint() const { return self_->toolTip(); }
void TControl::SetHint(const QString &hint) { self_->setToolTip(hint); }

void TControl::SetColor(TColor color)
{
    color_ = color;
    QPalette palette = self_->palette();
    const QColor c = ToQColor(color);
    palette.setColor(QPalette::Window, c);
    palette.setColor(QPalette::Base, c);
    self_->setPalette(palette);
    // Without auto-fill, many widgets would not paint the Window colour set above.
    self_->setAutoFillBackground(true);
}

QString TControl::FontName() const { return self_->font().family(); }

void TControl::SetFontName(const QString &name)
{
    QFont f = self_->font();
    f.setFamily(name);
    self_->setFont(f);
    FontChanged();
}

int TControl::FontSize() const
{
    const QFont f = self_->font();
    if (f.pointSize() > 0)
        return f.pointSize();
    // Set by pixel height: points at the screen's resolution.
    const int dpi = self_->logicalDpiY() > 0 ? self_->logicalDpiY() : 96;
    // Example: 16 pixels at 96 dpi gives qRound(16 * 72 / 96) = 12 points.
    return qRound(f.pixelSize() * 72.0 / dpi);
}

void TControl::SetFontSize(int points)
{
    QFont f = self_->font();
    // Sizes below 1 point become 1.
    f.setPointSize(std::max(1, points));
    self_->setFont(f);
    FontChanged();
}

void TControl::SetFontHeight(int height)
{
    // 0 leaves the font unchanged; -13 gives a pixel size of 13.
    if (height == 0)
        return;
    QFont f = self_->font();
    if (height < 0) {
        f.setPixelSize(-height);
    } else {
        // A positive height counts the internal leading too; pixel sizes
        // leave that to the font, so it is taken as the character height.
        f.setPixelSize(height);
    }
    self_->setFont(f);
    FontChanged();
}

bool TControl::FontBold() const { return self_->font().bold(); }

void TControl::SetFontBold(bool bold)
{
    QFont f = self_->font();
    f.setBold(bold);
    self_->setFont(f);
    FontChanged();
}

void TControl::SetFontUnderline(bool underline)
{
    QFont f = self_->font();
    f.setUnderline(underline);
    self_->setFont(f);
    FontChanged();
}

void TControl::SetFontColor(TColor color)
{
    fontColor_ = color;
    QPalette palette = self_->palette();
    const QColor c = ToQColor(color);
    palette.setColor(QPalette::WindowText, c);
    palette.setColor(QPalette::Text, c);
    // All three text roles are set, so labels, edit fields and buttons alike take the colour.
    palette.setColor(QPalette::ButtonText, c);
    self_->setPalette(palette);
}

void TControl::SetCursor(int cursor)
{
    cursor_ = cursor;
    // Unsetting the cursor lets the widget show its parent's cursor again.
    if (cursor == crDefault)
        self_->unsetCursor();
    else
        self_->setCursor(Screen().CursorFor(cursor));
}

TTePopupMenu *TControl::PopupMenu() const
{
    return static_cast<TTePopupMenu *>(popup_.data());
}

void TControl::SetPopupMenu(TTePopupMenu *menu)
{
    popup_ = menu;
    AttachPopupMenu(self_, menu);
}

void TControl::Repaint() { self_->repaint(); }
void TControl::Invalidate() { self_->update(); }
bool TControl::Focused() const { return self_->hasFocus(); }
void TControl::SetFocus() { self_->setFocus(Qt::OtherFocusReason); }

void TControl::SizeChanged()
{
    const QSize size = self_->size();
    // Only a real change of size realigns and fires OnResize.
    if (size == reported_)
        return;
    reported_ = size;
    // Controls docked inside are realigned before OnResize runs, so the handler sees the new
    // layout.
    Realign(self_);
    FireGuarded(OnResize, self_);
}

} // namespace platform
