/*
 * Builds the welcome window: a fixed-size picture, the single Jet database connection with a query
 * on it, and a timer list with one event. Activating the window starts the timer; after 1000 ms,
 * or on a click on the picture, Go shows the main window, selects its first node, hides this
 * window and stops the timer. F1 is handled through an application short-cut hook installed at
 * creation.
 */
#include "reader/UnitWelCome.h"

#include "platform/system/Application.h"
#include "reader/UnitUser.h"

#include <QPointer>

namespace folistra {

using namespace platform;

TFormWelcome *FormWelcome = nullptr;

TFormWelcome::TFormWelcome()
{
    setObjectName(QStringLiteral("FormWelcome"));
    SetClientSize(400, 400);
    SetColor(clSilver);
    SetPosition(poScreenCenter);
    SetCaption(QString());

    TeFormWelcome = new TTeForm(this);
    TeFormWelcome->SetBorderIcons(biClose | biSystemMenu | biMinimize);
    TeFormWelcome->SetSizeable(false);

    ImageWelCome = new TImage(this);
    ImageWelCome->setObjectName(QStringLiteral("ImageWelCome"));
    ImageWelCome->SetBounds(0, 0, 400, 400);
    ImageWelCome->SetAutoSize(true);
    ImageWelCome->SetCenter(true);
    ImageWelCome->SetProportional(true);
    ImageWelCome->SetStretch(true);
    // The click and the timer event both run Go, so either one hands over.
    ImageWelCome->OnClick = Bind(this, &TFormWelcome::Go);

    ADOConnectionUser = std::make_unique<TADOConnection>();
    ADOConnectionUser->SetProvider(QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    ADOConnectionUser->SetLoginPrompt(false);
    // The carrier's bytes key the database as they are.
    ADOConnectionUser->SetKeyEncoding(PasswordEncoding::Latin1);
    ADOQueryLoadAbout = new TADOQuery(this);
    ADOQueryLoadAbout->setObjectName(QStringLiteral("ADOQueryLoadAbout"));
    ADOQueryLoadAbout->SetConnection(ADOConnectionUser.get());

    RxTimerListGo = new TRxTimerList(this);
    RxTimerEventGo = RxTimerListGo->Add();
    RxTimerEventGo->SetCycled(false);
    RxTimerEventGo->SetInterval(1000);
    RxTimerEventGo->OnTimer = Bind(this, &TFormWelcome::Go);

    OnCreate = Bind(this, &TFormWelcome::FormCreate);
    OnActivate = Bind(this, &TFormWelcome::FormActivate);
}

TFormWelcome::~TFormWelcome()
{
    // The queries go first; the connection then closes.
    delete ADOQueryLoadAbout;
    ADOQueryLoadAbout = nullptr;
}

void TFormWelcome::FormCreate(QObject *)
{
    // The hook can outlive this window; the QPointer turns a short-cut arriving after destruction
    // into a no-op.
    Application().SetOnShortCut([self = QPointer<TFormWelcome>(this)](int &key, TShiftState shift,
                                                                      bool &handled) {
        if (self)
            self->ShortCut(key, shift, handled);
    });
}

void TFormWelcome::FormActivate(QObject *)
{
    RxTimerListGo->SetActive(true);
}

void TFormWelcome::Go(QObject *)
{
    // FormUser must already exist here; Go dereferences it unchecked.
    FormUser->Show();
    FormUser->TeTreeViewUser->SetSelected(FormUser->TeTreeViewUser->Item(0));
    Hide();
    RxTimerListGo->SetActive(false);
}

void TFormWelcome::ShortCut(int &key, TShiftState, bool &)
{
    // Only the key's value is compared, so F1 with any modifier opens the help.
    if (key == VK_F1)
        Application().HelpContents();
}

} // namespace folistra
