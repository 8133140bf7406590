#pragma once
// The characteristics window. Created hidden at start-up, last of all; its
// grid over the main window's characteristics query comes in a later stage.

#include "platform/ui/Form.h"

namespace vitrane {

class TFormTable : public platform::TForm {
    Q_OBJECT
public:
    TFormTable();
};

// The one characteristics window (owned by the application).
extern TFormTable *FormTable;

} // namespace vitrane
