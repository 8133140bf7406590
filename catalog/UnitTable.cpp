#include "catalog/UnitTable.h"

namespace vitrane {

using namespace platform;

TFormTable *FormTable = nullptr;

TFormTable::TFormTable()
{
    SetCaption(QStringLiteral("Характеристики"));
    SetBounds(43, 437, 902, 87);
    SetPosition(poDesigned);
}

} // namespace vitrane
