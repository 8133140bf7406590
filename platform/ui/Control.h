#pragma once
// What every control of the old run time offers, mixed into our Qt widget
// classes (class TPanel : public QFrame, public TControl): position and size
// in the parent's client area, alignment (DockLayout.h), visibility,
// enabled state, hint, tag, colour, font, cursor, pop-up menu, and the
// OnClick, OnDblClick, OnResize, OnKeyDown, OnKeyUp and OnMouseMove events.
//
// Events from the user run guarded (HandlerGuard.h). OnResize runs guarded
// too, synchronously, whenever the control's size changes, also while its
// window is hidden. Key events reach the control that has the focus. A left
// click belongs to the control under the mouse (OnClick on release inside
// it) and never reaches its parent.
// Nothing here throws but std::bad_alloc.

#include "platform/ui/Colors.h"
#include "platform/ui/Events.h"

#include <QPointer>
#include <QSize>
#include <QString>

class QWidget;

namespace platform {

class TTePopupMenu;

class TControl {
public:
    explicit TControl(QWidget *self);
    virtual ~TControl();
    TControl(const TControl &) = delete;
    TControl &operator=(const TControl &) = delete;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // Sizes below 0 become 0; an aligned control's siblings follow at once.
    virtual void SetBounds(int left, int top, int width, int height);
    // The inner area children are placed in (inside borders and bevels).
    int ClientWidth() const;
    int ClientHeight() const;

    TAlign Align() const;
    void SetAlign(TAlign align);

    bool Visible() const;
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Enabled() const;
    void SetEnabled(bool enabled);
    QString Hint() const;
    void SetHint(const QString &hint);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    TColor Color() const { return color_; }
    // Fills the background with the colour (also the base of item views).
    virtual void SetColor(TColor color);

    QString FontName() const;
    void SetFontName(const QString &name);
    int FontSize() const; // points
    void SetFontSize(int points);
    // The old font height: negative = character height in pixels.
    void SetFontHeight(int height);
    bool FontBold() const;
    void SetFontBold(bool bold);
    void SetFontUnderline(bool underline);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);

    int Cursor() const { return cursor_; }
    void SetCursor(int cursor); // cr* numbers of Screen.h

    TTePopupMenu *PopupMenu() const;
    void SetPopupMenu(TTePopupMenu *menu);

    // Paints now / later.
    void Repaint();
    void Invalidate();
    bool Focused() const;
    void SetFocus();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TMouseMoveEvent OnMouseMove;

    // Places the aligned children again and runs OnResize, when the size
    // differs from the one last reported. The layout calls it.
    void SizeChanged();

protected:
    // Whether a mouse click on the control fires OnClick (buttons, check
    // boxes and lists fire it from their own signals instead).
    virtual bool ClickFromMouse() const { return true; }
    // Whether the control's own OnKeyDown/OnKeyUp run (forms with key
    // preview run them earlier, for every control).
    virtual bool OwnKeys() const { return true; }
    // Auto-size: the size the control takes when `proposed` is asked for.
    virtual QSize AdjustedSize(QSize proposed) const { return proposed; }
    // Called after a font change (auto-sizing controls resize).
    virtual void FontChanged() {}

private:
    class Filter;
    friend class Filter;

    QWidget *self_;
    Filter *filter_ = nullptr;
    QSize reported_;
    int tag_ = 0;
    int cursor_ = 0;
    TColor color_;
    TColor fontColor_;
    QPointer<QObject> popup_; // a TTePopupMenu
};

} // namespace platform
