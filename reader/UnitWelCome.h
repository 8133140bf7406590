#pragma once
// ---- Database password from the carrier picture --------------------------

#include <QByteArray>
#include <QString>

namespace folistra {

// The reader's database password, built from the carrier picture "direct.bmp"
// in the working folder as book/CarrierLayout.h describes: 8-bit
// characters, at most carrier::kRecordCount of them. The start-up puts it into
// the connection string with ReaderConnectionString(), and the connection
// keys the database with those bytes unchanged (PasswordEncoding::Latin1).
//
// A carrier that cannot be opened or is shorter than the records gives an
// empty string, which no book is keyed with, so connecting fails. Never throws.
QByteArray ReadCarrierPassword();
// The same from a given file.
QByteArray ReadCarrierPasswordFrom(const QString &path);

// The reader's connection string for `password` (bytes 1 to 255 as the
// carrier gives them, each one character U+0001 to U+00FF): the database
// "daseav.mdm" in the working folder, read-only, sharing denied. The password
// stands as it is, quoted only where the string needs it (a ';' or a leading
// quote). Connect with PasswordEncoding::Latin1 so that each character keys
// as its one byte.
QString ReaderConnectionString(const QByteArray &password);

} // namespace folistra

// ---- end of the carrier part ----------------------------------------------

// ---- Start-up and the welcome window ---------------------------------------
//
// StartupSequence() is the reader's whole start-up, run first by main(): the
// data-access check and question, the data-file checks (FileChecks.h), the
// single-instance marker, the windows created in their fixed order, the
// database password and connection, the settings of the table `about`, and
// the message loop. It returns when the program ends.
//
// A failure after the checks (the connection, the contents tree, a welcome
// picture that is not a JPEG, a colour that is not a decimal integer, a
// version text that is not a number) shows one standard error box with the
// failure's message and ends the start-up before any window is shown;
// StartupState().failed then says so. StartupSequence() itself never throws.
//
// Test seams: the working folder is the current directory, the settings
// store, message boxes, shell, timers and the "Windows directory" are the
// platform's seams, and Application().SetMessageLoop() replaces the loop.

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/InstanceMarker.h"
#include "platform/system/VirtualKeys.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/Image.h"
#include "platform/ui/TimerList.h"
#include "reader/DataAccessCheck.h"

#include <memory>

namespace folistra {

// Follows the book's title in the application title.
inline constexpr char kAuthorSuffix[] = " — Издательство «Фолистра»";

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

// What the start-up found and did (kept for the life of the process).
struct TStartupState {
    TDataAccessVersion version;
    bool stop = false;    // ended before any window was created
    bool failed = false;  // ended by an error after the windows were created
    QString error;        // that error's message
    platform::TInstanceMarker instanceMarker;
};

void StartupSequence();
TStartupState &StartupState();

// The one welcome window; null before start-up creates it.
extern TFormWelcome *FormWelcome;
// The database password built from the carrier at start-up.
extern QByteArray DatabasePassword;

} // namespace folistra
