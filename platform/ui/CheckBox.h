#pragma once
// The skinned check box (TTeCheckBox). OnClick runs exactly when the state
// changes, whoever changes it: a click or the space bar (guarded), or
// SetChecked() from code (directly, so its exceptions reach the caller).
// Setting the state it already has runs nothing.

#include "platform/ui/Control.h"

#include <QCheckBox>

namespace platform {

class TTeCheckBox : public QCheckBox, public TControl {
    Q_OBJECT
public:
    explicit TTeCheckBox(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

protected:
    bool ClickFromMouse() const override { return false; }

private:
    bool fromCode_ = false;
};

} // namespace platform
