#pragma once
// The picture lists window: the section's pictures and the book's figures.
// Created once at start-up, hidden until a command shows it.

#include "platform/ui/Form.h"

namespace folistra {

class TFormImagesView : public platform::TForm {
    Q_OBJECT
public:
    TFormImagesView();
    ~TFormImagesView() override;

    // Show handler: refills the lists. The main window calls it after every
    // section load while the window is visible.
    void FormShow(QObject *sender);
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormImagesView *FormImagesView;

} // namespace folistra
