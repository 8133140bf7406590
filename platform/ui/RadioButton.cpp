/*
 * Hooks OnClick to clicked, which Qt emits for user clicks but not for setChecked.
 */
#include "platform/ui/RadioButton.h"

#include "platform/ui/HandlerGuard.h"

namespace platform {

TTeRadioButton::TTeRadioButton(QWidget *parent) : QRadioButton(parent), TControl(this)
{
    connect(this, &QRadioButton::clicked, this, [this] { FireGuarded(OnClick, this); });
}

} // namespace platform
