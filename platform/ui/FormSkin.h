#pragma once
// The skin frame of a window (TTeForm): frame buttons, stay-on-top, and the
// size rule of the old skin: every size of the window, set by code or from
// outside, is kept between the skin's minimum size and the size of the work
// area of the window's monitor (WorkArea(), SystemMetrics.h): first cut to
// the work area, then raised to the minimum.
//
// Sizing by dragging the frame is left to the desktop: the flag is kept for
// the programs but Qt cannot forbid it while keeping the maximise button.

#include "platform/ui/FormSkinClose.h"

#include <QObject>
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
    void SetSizeable(bool on) { sizeable_ = on; }

    // biSystemMenu | biMinimize | biMaximize | biClose; set before the window
    // is first shown.
    void SetBorderIcons(unsigned icons);
    void SetStayOnTop(bool on);

    // The size the window takes when `wanted` is asked for.
    QSize Constrain(QSize wanted) const;

    // Closing from the frame (FormSkinClose.h).
    TTeFormActionEvent OnClose;

private:
    TForm *form_;
    QSize minSize_{0, 0};
    bool sizeable_ = true;
};

using TTeFormSkin = TTeForm;

} // namespace platform
