/*
 * A TTeButton made flat and without keyboard focus.
 */
#include "platform/ui/SpeedButton.h"

namespace platform {

TTeSpeedButton::TTeSpeedButton(QWidget *parent) : TTeButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace platform
