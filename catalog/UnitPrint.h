#pragma once
// The catalogue's print window. Created hidden at start-up; its preview and
// printing come in a later stage of the program.

#include "platform/ui/Form.h"

namespace vitrane {

class TFormPrint : public platform::TForm {
    Q_OBJECT
public:
    TFormPrint();
};

// The one print window (owned by the application).
extern TFormPrint *FormPrint;

} // namespace vitrane
