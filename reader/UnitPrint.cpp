#include "reader/UnitPrint.h"

namespace folistra {

TFormPrint *FormPrint = nullptr;

TFormPrint::TFormPrint()
{
    setObjectName(QStringLiteral("FormPrint"));
}

TFormPrint::~TFormPrint()
{
    if (FormPrint == this)
        FormPrint = nullptr;
}

} // namespace folistra
