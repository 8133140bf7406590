#pragma once
// The skinned radio button (TTeRadioButton). Buttons with the same parent
// form one group: checking one unchecks the others. OnClick runs (guarded)
// when the user checks it; SetChecked() runs nothing.

#include "platform/ui/Control.h"

#include <QRadioButton>

namespace platform {

class TTeRadioButton : public QRadioButton, public TControl {
    Q_OBJECT
public:
    explicit TTeRadioButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }

protected:
    bool ClickFromMouse() const override { return false; }
};

} // namespace platform
