#include "reader/UnitViewImage.h"

namespace folistra {

TFormViewImage *FormViewImage = nullptr;
int ImageViewId = 0;

TFormViewImage::TFormViewImage()
{
    setObjectName(QStringLiteral("FormViewImage"));
}

TFormViewImage::~TFormViewImage()
{
    if (FormViewImage == this)
        FormViewImage = nullptr;
}

} // namespace folistra
