/*
 * Builds the welcome window with its stored picture, a fixed-size skin and a one-event timer list.
 * Activation starts the list, and the event's handler passes control to FormUser, so FormUser must
 * exist before the delay runs out.
 */
#include "catalog/UnitWelCome.h"

#include "catalog/StoredPictures.h"
#include "catalog/UnitUser.h"

namespace vitrane {

using namespace platform;

TFormWelcome *FormWelcome = nullptr;

TFormWelcome::TFormWelcome()
{
    SetClientSize(360, 340);
    SetColor(clWindow);
    SetPosition(poScreenCenter);

    ImageWelCome = new TImage(this);
    ImageWelCome->SetAlign(alClient);
    ImageWelCome->SetCenter(true);
    // Neither stretched nor proportional: the picture keeps its own size, centred in the 360 by
    // 340 client area.
    ImageWelCome->SetStretch(false);
    ImageWelCome->SetProportional(false);
    ImageWelCome->SetPicture(StoredPicture(TStoredPicture::Welcome));

    TeFormWelcome = new TTeForm(this);
    TeFormWelcome->SetSizeable(false);
    TeFormWelcome->SetBorderIcons(biClose | biSystemMenu | biMinimize);
    TeFormWelcome->SetStayOnTop(false);

    RxTimerListGo = new TRxTimerList(this);
    RxTimerEventGo = RxTimerListGo->Add();
    RxTimerEventGo->SetInterval(kWelcomeDelayMs);
    // Not cycled, so the event fires once per activation of the list.
    RxTimerEventGo->SetCycled(false);
    RxTimerEventGo->OnTimer = Bind(this, &TFormWelcome::Go);

    OnActivate = Bind(this, &TFormWelcome::FormActivate);
}

void TFormWelcome::FormActivate(QObject *)
{
    RxTimerListGo->SetActive(true);
}

void TFormWelcome::Go(QObject *)
{
    // Creation selected node 0 already; selecting it again loads nothing.
    FormUser->TeTreeViewUser->SetSelected(FormUser->TeTreeViewUser->Item(0));
    FormUser->Show();
    Hide();
    RxTimerListGo->SetActive(false);
}

} // namespace vitrane
