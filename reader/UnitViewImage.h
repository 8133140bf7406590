#pragma once
// The picture viewer.
// Created once at start-up, hidden until a command shows it.

#include "platform/ui/Form.h"

namespace folistra {

class TFormViewImage : public platform::TForm {
    Q_OBJECT
public:
    TFormViewImage();
    ~TFormViewImage() override;
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormViewImage *FormViewImage;
// img.id of the picture the next opening shows; callers set it before showing.
extern int ImageViewId;

} // namespace folistra
