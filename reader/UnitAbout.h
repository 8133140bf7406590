#pragma once
// The About box. Its text view RichViewAbout receives the About text (RTF from
// the book) at start-up. Created once, hidden until a command shows it.

#include "platform/richtext/RichView.h"
#include "platform/ui/Form.h"

namespace folistra {

class TFormAbout : public platform::TForm {
    Q_OBJECT
public:
    TFormAbout();
    ~TFormAbout() override;

    platform::TteRichView *RichViewAbout;
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormAbout *FormAbout;

} // namespace folistra
