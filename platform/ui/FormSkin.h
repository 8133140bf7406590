#pragma once
// The skin frame of a window (TTeForm): frame buttons, stay-on-top, the
// sizing switch, and the size rule of the old skin: every size of the
// window, set by code or from outside, is kept between the skin's minimum
// size and the size of the work area of the window's monitor (WorkArea(),
// SystemMetrics.h): first cut to the work area, then raised to the minimum.
//
// Sizing switch off (SetSizeable(false)): the user cannot size the window
// by its edges. A size that comes from outside (the desktop's frame) while
// the window is in its normal state is put back, right after the event, to
// the size the program last gave it, at the place the window last had in
// its normal state; the frame's full-size button still works: a maximised or
// full-screen window takes the size the desktop gives it, and restoring it
// brings back the program's size at that place. Sizes set by code are
// always taken. The desktop's own frame keeps showing its handles: Qt
// cannot hide them without also losing the full-size button. A window with
// the switch off and no full-size button has a fixed size instead
// (TForm::SetSizeFixed): the desktop offers neither handles nor full size.

#include "platform/ui/FormSkinClose.h"

#include <QObject>
#include <QPoint>
#include <QSize>

namespace platform {

class TForm;

inline constexpr unsigned biSystemMenu = 1u << 0;
inline constexpr unsigned biMinimize = 1u << 1;
inline constexpr unsigned biMaximize = 1u << 2;
inline constexpr unsigned biClose = 1u << 3;

class TTeForm : public QObject {
    Q_OBJECT
public:
    // Attaches to `form` (which owns the skin).
    explicit TTeForm(TForm *form);
    ~TTeForm() override;

    QSize MinSize() const { return minSize_; }
    void SetMinSize(int width, int height);

    bool Sizeable() const { return sizeable_; }
    void SetSizeable(bool on);

    // biSystemMenu | biMinimize | biMaximize | biClose; set before the window
    // is first shown.
    void SetBorderIcons(unsigned icons);
    void SetStayOnTop(bool on);

    // The size the window takes when `wanted` is asked for.
    QSize Constrain(QSize wanted) const;

    // Closing from the frame (FormSkinClose.h).
    TTeFormActionEvent OnClose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool NormalState() const;
    // Puts a size from outside back to the program's size (sizing off).
    void KeepProgramSize();
    // Fixes the window's size when neither the edges nor a full-size button
    // may change it.
    void UpdateFixedSize();

    TForm *form_;
    QSize minSize_{0, 0};
    bool sizeable_ = true;
    unsigned icons_ = biSystemMenu | biMinimize | biMaximize | biClose;
    QSize programSize_; // the last normal-state size set by code
    QPoint normalPlace_; // the window's last place in the normal state
    bool checkPending_ = false;
};

using TTeFormSkin = TTeForm;

} // namespace platform
