#pragma once
// The welcome window: the first window the start-up creates (and so the
// application's main form), holding the one database connection; it hands
// over to the main window after a second or at a click on its picture. The
// start-up itself is StartupSequence.h, the password and connection string
// ReaderConnection.h.

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/VirtualKeys.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/Image.h"
#include "platform/ui/TimerList.h"

#include <memory>

namespace folistra {

class TFormWelcome : public platform::TForm {
    Q_OBJECT
public:
    TFormWelcome();
    ~TFormWelcome() override;

    platform::TImage *ImageWelCome;
    platform::TTeForm *TeFormWelcome;
    // The reader's one database connection; every query names it.
    std::unique_ptr<platform::TADOConnection> ADOConnectionUser;
    platform::TADOQuery *ADOQueryLoadAbout;
    platform::TRxTimerList *RxTimerListGo;
    platform::TRxTimerEvent *RxTimerEventGo; // one-shot, 1000 ms: Go

    // OnCreate: installs ShortCut as the application's short-cut hook.
    void FormCreate(QObject *sender);
    // OnActivate: starts the timer list (no effect while it runs).
    void FormActivate(QObject *sender);
    // The hand-over (timer or a click on the picture): shows the main window,
    // selects its first node (which loads the first section), hides this
    // window and stops the timer list. Throws what the section road throws.
    void Go(QObject *sender);
    // F1, whatever modifiers: opens the help file's contents. Leaves
    // `handled` as it is.
    void ShortCut(int &key, platform::TShiftState shift, bool &handled);
};

// The one welcome window; null before start-up creates it.
extern TFormWelcome *FormWelcome;

} // namespace folistra
