#include "reader/UnitSearch.h"

namespace folistra {

TFormSearch *FormSearch = nullptr;

TFormSearch::TFormSearch()
{
    setObjectName(QStringLiteral("FormSearch"));
}

TFormSearch::~TFormSearch()
{
    if (FormSearch == this)
        FormSearch = nullptr;
}

} // namespace folistra
