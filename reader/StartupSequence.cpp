/*
 * Runs the reader's start-up in order: environment checks, then window creation, the database
 * connection, settings from the `about` table and the message loop. g_state records what the run
 * found. StartupSequence resets it, and CheckEnvironment's result decides whether CreateAndRun
 * happens. Any exception escaping either step is caught at the top, recorded in g_state and shown
 * in one box.
 */
#include "reader/StartupSequence.h"

#include "platform/jpeg/TJPEGImage.h"
#include "platform/system/Application.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Shell.h"
#include "platform/system/SysUtils.h"
#include "reader/FileChecks.h"
#include "reader/ReaderConnection.h"
#include "reader/ReaderSql.h"
#include "reader/UnitAbout.h"
#include "reader/UnitFavorites.h"
#include "reader/UnitImagesView.h"
#include "reader/UnitPrint.h"
#include "reader/UnitSearch.h"
#include "reader/UnitUser.h"
#include "reader/UnitViewImage.h"
#include "reader/UnitWelCome.h"

namespace folistra {

// Set in CreateAndRun just before the user connection's string is built from it; empty until then.
QByteArray DatabasePassword;

namespace {

using namespace platform;

// The one state that StartupState() returns; it lives for the whole process.
TStartupState g_state;

// Steps 1-5: true when the start-up goes on to create the windows.
bool CheckEnvironment(TStartupState &state)
{
    // An unacceptable version asks the question. Only Yes launches the installer and stops. No or
    // Cancel let the start-up go on.
    state.version = ParseDataAccessVersion(InstalledDataAccessVersion());
    if (!state.version.acceptable) {
        const int answer = MessageBox(
            QStringLiteral("Ваша операционная система не поддерживает текущий драйвер доступа к "
                           "данным.\r\nУстановить новую версию драйвера ?"),
            QStringLiteral("Установка MDAC 2.8"), MB_YESNOCANCEL | MB_APPLMODAL);
        if (answer == IDYES) {
            // Its result is not looked at: the reader ends either way.
            ShellExecute(QStringLiteral("open"), QStringLiteral("info\\MDAC_TYP.EXE"), QString(),
                         QString(), SW_SHOWNORMAL);
            state.stop = true;
        }
    }
    // These checks run only when nothing has stopped the start-up yet; either one returning true
    // stops it.
    if (!state.stop && (SFLB_2() || SFLB_0()))
        state.stop = true;

    // Made whatever happened above; a second reader holds it and stops here.
    const QString folder = WindowsDirectory();
    // An empty folder stops the start-up with no marker made.
    if (folder.isEmpty()) {
        state.stop = true;
    } else {
        state.instanceMarker = TInstanceMarker::Create(folder + QStringLiteral("\\vordane.inf"));
        // A marker that is not held means another reader already holds it.
        if (!state.instanceMarker.Held())
            state.stop = true;
    }
    return !state.stop;
}

// Opens the about query for one type; true when it gives exactly one row.
bool LoadAbout(TADOQuery &query, const QString &sql)
{
    query.Reopen(sql);
    // Zero rows or several rows both count as absent, so that setting keeps its current value.
    return query.RecordCount() == 1;
}

void ApplyAboutSettings()
{
    TADOQuery &query = *FormWelcome->ADOQueryLoadAbout;
    // Type 5's data is decoded as a JPEG. A picture of zero width clears the welcome image instead
    // of showing it.
    if (LoadAbout(query, AboutDataSql(5))) {
        TJPEGImage picture;
        picture.LoadFromBytes(query.FieldByName(QStringLiteral("data")).AsBytes());
        const QImage bitmap = picture.Bitmap();
        if (picture.Width() != 0)
            FormWelcome->ImageWelCome->SetPicture(bitmap);
        else
            FormWelcome->ImageWelCome->ClearPicture();
    }
    if (LoadAbout(query, AboutTextSql(2)))
        FormUser->SetCaption(query.FieldByName(QStringLiteral("text")).AsString());
    // Type 1's text, followed by kAuthorSuffix, becomes the application title.
    if (LoadAbout(query, AboutTextSql(1)))
        Application().SetTitle(query.FieldByName(QStringLiteral("text")).AsString()
                               + QString::fromUtf8(kAuthorSuffix));
    // StrToInt throws on text that is not a decimal integer, which ends the start-up through
    // StartupSequence's handler.
    if (LoadAbout(query, AboutTextSql(3)))
        FormWelcome->SetColor(StrToInt(query.FieldByName(QStringLiteral("text")).AsString()));
    if (LoadAbout(query, AboutDataSql(4))) {
        TMemoryStream stream(query.FieldByName(QStringLiteral("data")).AsBytes());
        // The stream is rewound so the RTF loader starts at the value's first byte.
        stream.SetPosition(0);
        FormAbout->RichViewAbout->LoadRTFFromStream(stream);
        FormAbout->RichViewAbout->Format();
    }
}

// Steps 6-11.
void CreateAndRun()
{
    Application().CreateForm(FormWelcome);

    // The password has to exist before the connection string is built from it and the connection
    // opened.
    DatabasePassword = ReadCarrierPassword();
    FormWelcome->ADOConnectionUser->SetConnectionString(ReaderConnectionString(DatabasePassword));
    FormWelcome->ADOConnectionUser->Open();

    // A contents tree that cannot be built ends the start-up.
    Application().CreateForm(FormUser, CreateFailure::Propagate);
    Application().CreateForm(FormAbout);
    Application().CreateForm(FormSearch);
    Application().CreateForm(FormPrint);
    Application().CreateForm(FormImagesView);
    Application().CreateForm(FormViewImage);
    Application().CreateForm(FormFavorites);

    Application().SetHelpFile(QStringLiteral("help.hlp"));
    // Runs only after every form exists, since it writes to FormWelcome, FormUser and FormAbout.
    ApplyAboutSettings();
    // Returns only when the program ends.
    Application().Run();
}

} // namespace

TStartupState &StartupState()
{
    return g_state;
}

void StartupSequence()
{
    // Reset first, so a repeated call starts clean and releases a marker held by an earlier run.
    g_state.version = TDataAccessVersion();
    g_state.stop = false;
    g_state.failed = false;
    g_state.error.clear();
    g_state.instanceMarker.Release();
    try {
        if (CheckEnvironment(g_state))
            CreateAndRun();
    } catch (const std::exception &e) {
        // The run time's report: one box, then the program ends.
        g_state.failed = true;
        g_state.error = QString::fromUtf8(e.what());
        Application().ShowException(e);
    } catch (...) {
        g_state.failed = true;
        g_state.error = QStringLiteral("Unknown error");
        Application().ShowException(g_state.error);
    }
}

} // namespace folistra
