#pragma once
// The catalogue's search window. Created hidden at start-up, before the main
// window; its search runs in a later stage of the program.

#include "platform/ui/Form.h"

namespace vitrane {

class TFormSearch : public platform::TForm {
    Q_OBJECT
public:
    TFormSearch();
};

// The one search window (owned by the application).
extern TFormSearch *FormSearch;

} // namespace vitrane
