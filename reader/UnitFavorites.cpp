#include "reader/UnitFavorites.h"

namespace folistra {

TFormFavorites *FormFavorites = nullptr;

TFormFavorites::TFormFavorites()
{
    setObjectName(QStringLiteral("FormFavorites"));
}

TFormFavorites::~TFormFavorites()
{
    if (FormFavorites == this)
        FormFavorites = nullptr;
}

} // namespace folistra
