#include "catalog/UnitSearch.h"

namespace vitrane {

using namespace platform;

TFormSearch *FormSearch = nullptr;

TFormSearch::TFormSearch()
{
    SetCaption(QStringLiteral("Поиск"));
    SetClientSize(310, 343);
    SetPosition(poScreenCenter);
}

} // namespace vitrane
