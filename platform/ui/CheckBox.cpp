/*
 * Runs OnClick once per state change: guarded for user toggles, and directly from SetChecked,
 * where fromCode_ keeps the toggled signal from firing it a second time.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/HandlerGuard.h"

namespace platform {

TTeCheckBox::TTeCheckBox(QWidget *parent) : QCheckBox(parent), TControl(this)
{
    connect(this, &QCheckBox::toggled, this, [this](bool) {
        if (!fromCode_)
            FireGuarded(OnClick, this);
    });
}

void TTeCheckBox::SetChecked(bool checked)
{
    if (checked == isChecked())
        return;
    fromCode_ = true;
    setChecked(checked);
    fromCode_ = false;
    if (OnClick)
        OnClick(this);
}

} // namespace platform
