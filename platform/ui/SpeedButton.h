#pragma once
// The skinned flat tool button (TTeSpeedButton): a TTeButton that is flat
// and never takes the keyboard focus.

#include "platform/ui/Button.h"

namespace platform {

class TTeSpeedButton : public TTeButton {
    Q_OBJECT
public:
    explicit TTeSpeedButton(QWidget *parent = nullptr);
};

} // namespace platform
