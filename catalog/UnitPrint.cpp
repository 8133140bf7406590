#include "catalog/UnitPrint.h"

namespace vitrane {

using namespace platform;

TFormPrint *FormPrint = nullptr;

TFormPrint::TFormPrint()
{
    SetCaption(QStringLiteral("Печать документа"));
    SetClientSize(632, 453);
    SetPosition(poScreenCenter);
}

} // namespace vitrane
