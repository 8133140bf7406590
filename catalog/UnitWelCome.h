#pragma once
// The catalogue's welcome window: the first window created, and therefore the
// application's main form (closing it ends the program). It shows the stored
// welcome picture and, two seconds after it is first activated, hands over to
// the main window once. A click on the picture does nothing.

#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/Image.h"
#include "platform/ui/TimerEvent.h"
#include "platform/ui/TimerList.h"

namespace vitrane {

// The hand-over delay in milliseconds.
inline constexpr int kWelcomeDelayMs = 2000;

class TFormWelcome : public platform::TForm {
    Q_OBJECT
public:
    // Builds the window with its picture. Throws platform::EJPEGError or
    // std::runtime_error when the stored picture cannot be read.
    TFormWelcome();

    platform::TImage *ImageWelCome;
    platform::TTeForm *TeFormWelcome;
    platform::TRxTimerList *RxTimerListGo;
    platform::TRxTimerEvent *RxTimerEventGo;

    // OnActivate: turns the timer list on (again: no change, no restart).
    void FormActivate(QObject *sender);
    // The timer event: selects node 0 of the main window's tree, shows the
    // main window, hides this one and turns the timer list off. Throws
    // platform::EInvalidIndex for an empty tree (the rest is then skipped),
    // and what loading the section throws.
    void Go(QObject *sender);
};

// The one welcome window (owned by the application).
extern TFormWelcome *FormWelcome;

} // namespace vitrane
