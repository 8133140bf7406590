#include "reader/UnitImagesView.h"

namespace folistra {

TFormImagesView *FormImagesView = nullptr;

TFormImagesView::TFormImagesView()
{
    setObjectName(QStringLiteral("FormImagesView"));
    OnShow = platform::Bind(this, &TFormImagesView::FormShow);
}

TFormImagesView::~TFormImagesView()
{
    if (FormImagesView == this)
        FormImagesView = nullptr;
}

void TFormImagesView::FormShow(QObject *)
{
    // The window has no lists yet: nothing to refill.
}

} // namespace folistra
