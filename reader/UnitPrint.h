#pragma once
// The print preview window.
// Created once at start-up, hidden until a command shows it.

#include "platform/ui/Form.h"

namespace folistra {

class TFormPrint : public platform::TForm {
    Q_OBJECT
public:
    TFormPrint();
    ~TFormPrint() override;
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormPrint *FormPrint;

} // namespace folistra
