#pragma once
// The skinned button (TTeButton): caption, glyph, hint, enabled, OnClick.
// A click runs OnClick guarded; Click() runs it directly. A button with a
// ModalResult sets it on its window first (closing a modal window).
// Disabled buttons take no clicks.

#include "platform/ui/Control.h"

#include <QImage>
#include <QPushButton>

namespace platform {

class TTeButton : public QPushButton, public TControl {
    Q_OBJECT
public:
    explicit TTeButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    void SetGlyph(const QImage &glyph);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // What a click does, run directly.
    void Click();

protected:
    bool ClickFromMouse() const override { return false; }

private:
    int modalResult_ = 0;
};

} // namespace platform
