#pragma once
// The search window (titles or texts).
// Created once at start-up, hidden until a command shows it.

#include "platform/ui/Form.h"

namespace folistra {

class TFormSearch : public platform::TForm {
    Q_OBJECT
public:
    TFormSearch();
    ~TFormSearch() override;
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormSearch *FormSearch;

} // namespace folistra
