#pragma once
// The favourites window.
// Created once at start-up, hidden until a command shows it.

#include "platform/ui/Form.h"

namespace folistra {

class TFormFavorites : public platform::TForm {
    Q_OBJECT
public:
    TFormFavorites();
    ~TFormFavorites() override;
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormFavorites *FormFavorites;

} // namespace folistra
