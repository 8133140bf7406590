// The reader's start-up: data-access check and question, data-file checks,
// single instance, windows, password, connection, about settings, failures.

#include "ReaderFixture.h"

#include "platform/data/DataAccessVersion.h"
#include "platform/system/Application.h"
#include "platform/system/InstanceMarker.h"
#include "platform/system/MessageBox.h"
#include "platform/ui/Colors.h"
#include "reader/FileChecks.h"
#include "reader/UnitAbout.h"
#include "reader/UnitFavorites.h"
#include "reader/UnitImagesView.h"
#include "reader/UnitPrint.h"
#include "reader/UnitSearch.h"
#include "reader/UnitUser.h"
#include "reader/UnitViewImage.h"
#include "reader/StartupSequence.h"
#include "reader/UnitWelCome.h"
#include "tools/makebook/BookWriter.h"

#include <QFileInfo>

using namespace folistra;
using platform::Application;

namespace spine {
namespace {

// Exact text the data-access question box must show, compared character for character with its
// "\r\n" line break, so any change in wording must be made here as well.
const QString kQuestion = QStringLiteral(
    "Ваша операционная система не поддерживает текущий драйвер доступа к данным.\r\n"
    "Установить новую версию драйвера ?");
// The caption is how the tests recognise the question box, both here and in the single-instance
// test.
const QString kQuestionCaption = QStringLiteral("Установка MDAC 2.8");
// Expected error text when direct.bmp is gone; the "both" case also expects only this text, so the
// carrier file is checked before the data file and the start-up stops at the first error box.
const QString kNoCarrier =
    QStringLiteral("Файл direct.bmp не обнаружен, Пожалуйста, обратитесь к разработчику...");
// Expected error text when only daseav.mdm is gone.
const QString kNoDatabase =
    QStringLiteral("Файл данных не обнаружен, Пожалуйста, обратитесь к разработчику...");

// Each test starts from the base fixture plus a freshly written small book; tests that need other
// files remove them or write another book afterwards.
class Startup : public ReaderTest {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        // Written after the base SetUp, so every test begins with the full set of book files.
        WriteBook(SmallBook());
    }
    // Every window of the reader, in creation order.
    static std::vector<QWidget *> ExpectedForms()
    {
        // Compared with Application().Forms() by vector equality, so both the set of windows and
        // their creation order are checked.
        return {FormWelcome, FormUser, FormAbout, FormSearch,
                FormPrint,   FormImagesView, FormViewImage, FormFavorites};
    }
    // Walks every form the application lists, not just ExpectedForms(), so any window shown during
    // a failure is caught.
    static bool AnyFormVisible()
    {
        for (QWidget *form : Application().Forms())
            if (form->isVisible())
                return true;
        return false;
    }
};

// Fixed-size windows must lack the maximise hint and have minimum and maximum sizes equal to their
// current size; for the three resizable windows only the hint is checked.
TEST_F(Startup, WindowsThatCannotBeSizedOfferNoFullSize)
{
    ASSERT_TRUE(RunStartup());
    // Each row pairs a window with whether the maximise button is expected.
    const struct {
        platform::TForm *form;
        bool fullSize;
    } windows[] = {{FormWelcome, false},    {FormSearch, false},   {FormAbout, false},
                   {FormImagesView, false}, {FormFavorites, false}, {FormUser, true},
                   {FormViewImage, true},   {FormPrint, true}};
    for (const auto &w : windows) {
        const char *name = w.form->metaObject()->className();
        // The failure message carries the class name, so a failing row can be told apart.
        EXPECT_EQ(bool(w.form->windowFlags() & Qt::WindowMaximizeButtonHint), w.fullSize) << name;
        // The size lock is only asserted for windows that cannot be resized.
        if (!w.fullSize) {
            EXPECT_EQ(w.form->minimumSize(), w.form->size()) << name;
            EXPECT_EQ(w.form->maximumSize(), w.form->size()) << name;
        }
    }
}

// --- data-access version ------------------------------------------------------

struct VersionCase {
    // Becomes the test-name suffix through the name generator at the end of the instantiation, for
    // example "v2_0".
    const char *what;
    std::optional<QString> stored; // nullopt: no key at all
    // True when the data-access question is expected as the first box.
    bool question;
    bool fails;                    // the start-up ends with an error box
};

class VersionCheck : public Startup, public ::testing::WithParamInterface<VersionCase> {};

// Every case scripts a No answer, so the start-up goes on past the question; any boxes that follow
// are then checked against the expected outcome.
TEST_P(VersionCheck, AsksOrGoesOnOrFails)
{
    const VersionCase &c = GetParam();
    SetDataAccessVersion(c.stored);
    // A single scripted answer; cases without the question never use it.
    boxes_.Script({platform::IDNO});
    const bool ran = RunStartup();

    // The calls are copied so that the question can be removed and the rest checked the same way
    // in every case.
    std::vector<platform::MessageBoxCall> calls = boxes_.Calls();
    if (c.question) {
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].text, kQuestion);
        EXPECT_EQ(calls[0].caption, kQuestionCaption);
        // The whole flags value is compared, so any icon bit added to this box would fail the
        // check.
        EXPECT_EQ(calls[0].flags, platform::MB_YESNOCANCEL); // no icon
        calls.erase(calls.begin());
    }
    // The "no_dot" ("28") and "empty" cases both expect the same message quoting an empty value.
    if (c.fails) {
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].icon(), platform::MB_ICONERROR);
        EXPECT_EQ(calls[0].text, QStringLiteral("'' is not a valid integer value"));
        // The failure is recorded in StartupState and no window is created, so the version check
        // runs before any form exists.
        EXPECT_TRUE(StartupState().failed);
        EXPECT_FALSE(ran);
        EXPECT_TRUE(Application().Forms().empty());
    } else {
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(ran);
        // On success all eight windows exist, in creation order.
        EXPECT_EQ(Application().Forms(), ExpectedForms());
    }
    // No case answers Yes, so no installer request may ever be made.
    EXPECT_TRUE(shell_.Requests().empty());
}

// Stored texts 2.8, 2.81.1117.0 and 10.1.1 go on without asking, while 2.0 and 6.0.6000.16386 ask,
// so the expected rule is not a plain "at least 2.8" comparison.
INSTANTIATE_TEST_SUITE_P(
    Texts, VersionCheck,
    ::testing::Values(VersionCase{"v2_8", QStringLiteral("2.8"), false, false},
                      VersionCase{"v2_81_1117_0", QStringLiteral("2.81.1117.0"), false, false},
                      VersionCase{"v2_0", QStringLiteral("2.0"), true, false},
                      VersionCase{"v6_0_6000_16386", QStringLiteral("6.0.6000.16386"), true, false},
                      VersionCase{"v10_1_1", QStringLiteral("10.1.1"), false, false},
                      VersionCase{"no_dot", QStringLiteral("28"), false, true},
                      VersionCase{"empty", QString(), false, true},
                      // Nothing stored: the linked engine's version stands in.
                      VersionCase{"missing_key", std::nullopt, false, false}),
    [](const auto &info) { return std::string(info.param.what); });

// With no key stored, the version text recorded in StartupState equals the linked engine's version
// and counts as acceptable.
TEST_F(Startup, MissingVersionIsTheLinkedEnginesVersion)
{
    SetDataAccessVersion(std::nullopt);
    // The return value is ignored here; only the recorded state is checked.
    RunStartup();
    EXPECT_EQ(StartupState().version.text, platform::LinkedDataAccessVersion());
    EXPECT_TRUE(StartupState().version.acceptable);
}

// Yes launches the installer through a shell "open" request and ends the start-up without an error
// and without windows.
TEST_F(Startup, AnswerYesStartsTheInstallerAndEnds)
{
    SetDataAccessVersion(QStringLiteral("2.0"));
    // Had the file checks run, a second error box would appear and the single-box check below
    // would fail, so Yes must end the start-up before those checks.
    RemoveFile(QStringLiteral("direct.bmp")); // not even checked
    boxes_.Script({platform::IDYES});
    EXPECT_FALSE(RunStartup());

    ASSERT_EQ(boxes_.Calls().size(), 1u); // the question only
    ASSERT_EQ(shell_.Requests().size(), 1u);
    const platform::ShellRequest &r = shell_.Requests()[0];
    EXPECT_EQ(r.verb, QStringLiteral("open"));
    // The installer path is relative and uses a backslash; no parameters and no working directory
    // are given.
    EXPECT_EQ(r.file, QStringLiteral("info\\MDAC_TYP.EXE"));
    EXPECT_TRUE(r.params.isEmpty());
    EXPECT_TRUE(r.dir.isEmpty());
    EXPECT_EQ(r.showMode, platform::SW_SHOWNORMAL);
    EXPECT_TRUE(QFileInfo(MarkerPath()).isFile()); // still made
    // Ending after Yes sets stop but not failed: it is a deliberate end, not an error.
    EXPECT_TRUE(StartupState().stop);
    EXPECT_FALSE(StartupState().failed);
    EXPECT_TRUE(Application().Forms().empty());
}

// No and Cancel both let the start-up continue normally with all windows and no shell request.
TEST_F(Startup, AnswersNoAndCancelGoOn)
{
    for (int answer : {platform::IDNO, platform::IDCANCEL}) {
        SCOPED_TRACE(answer);
        SetDataAccessVersion(QStringLiteral("2.0"));
        // Clearing the recorder keeps the first pass's box from being counted in the second pass.
        boxes_.Clear();
        boxes_.Script({answer});
        EXPECT_TRUE(RunStartup());
        EXPECT_EQ(boxes_.Calls().size(), 1u);
        EXPECT_TRUE(shell_.Requests().empty());
        EXPECT_EQ(Application().Forms(), ExpectedForms());
        // Destroying the forms and resetting the application lets the second pass start empty;
        // otherwise its window list would still hold the first pass's windows and the forms check
        // would fail.
        Application().DestroyForms();
        Application().Reset();
    }
}

// --- data files and the instance marker ---------------------------------------

struct MissingCase {
    const char *what;
    QStringList remove;
    // Exact text of the single error box expected for this case.
    QString box;
};

class MissingFiles : public Startup, public ::testing::WithParamInterface<MissingCase> {};

// Any missing data file gives exactly one OK box with the error icon and caption "Error", no
// windows, the stop flag set, and the marker file still present on disk.
TEST_P(MissingFiles, OneErrorBoxAndNoWindow)
{
    for (const QString &file : GetParam().remove)
        RemoveFile(file);
    EXPECT_FALSE(RunStartup());
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].text, GetParam().box);
    EXPECT_EQ(boxes_.Calls()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(boxes_.Calls()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
    EXPECT_TRUE(Application().Forms().empty());
    EXPECT_TRUE(StartupState().stop);
    EXPECT_TRUE(QFileInfo(MarkerPath()).isFile());
}

// In the "both" case only the carrier message is expected, because the start-up stops after the
// first error box.
INSTANTIATE_TEST_SUITE_P(
    Files, MissingFiles,
    ::testing::Values(MissingCase{"carrier", {QStringLiteral("direct.bmp")}, kNoCarrier},
                      MissingCase{"database", {QStringLiteral("daseav.mdm")}, kNoDatabase},
                      MissingCase{"both",
                                  {QStringLiteral("direct.bmp"), QStringLiteral("daseav.mdm")},
                                  kNoCarrier}),
    [](const auto &info) { return std::string(info.param.what); });

// Compares function addresses: SFLB_1 and SFLB_2 must resolve to the same function, and SFLB_0 to
// a different one.
TEST(FileChecks, OneFunctionUnderTwoNames)
{
    EXPECT_EQ(reinterpret_cast<void *>(&SFLB_1), reinterpret_cast<void *>(&SFLB_2));
    EXPECT_NE(reinterpret_cast<void *>(&SFLB_0), reinterpret_cast<void *>(&SFLB_2));
}

// While another holder keeps the marker, the start-up returns false with no box and no window.
TEST_F(Startup, SecondInstanceEndsSilently)
{
    // This holder keeps the marker for the whole test and releases it when it goes out of scope.
    platform::TInstanceMarker first = platform::TInstanceMarker::Create(MarkerPath());
    ASSERT_TRUE(first.Held());
    EXPECT_FALSE(RunStartup());
    EXPECT_TRUE(boxes_.Calls().empty());
    EXPECT_TRUE(Application().Forms().empty());

    // The data-access question still comes first.
    SetDataAccessVersion(QStringLiteral("2.0"));
    // With the marker still held, the question is the only box shown and No then ends the start-up
    // quietly, so the version check comes before the single-instance check.
    boxes_.Script({platform::IDNO});
    EXPECT_FALSE(RunStartup());
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].caption, kQuestionCaption);
    EXPECT_TRUE(Application().Forms().empty());
}

TEST_F(Startup, MarkerIsHeldWhileTheReaderRuns)
{
    // The body runs inside the start-up, while the reader's own marker is in StartupState;
    // creating a second marker on the same path must then fail to hold it.
    RunStartup([&] {
        EXPECT_TRUE(StartupState().instanceMarker.Held());
        EXPECT_FALSE(platform::TInstanceMarker::Create(MarkerPath()).Held());
    });
}

// A symbolic link at the marker path makes the start-up refuse, and the link's target is never
// created, so the marker file is not opened through the link.
TEST_F(Startup, MarkerIsNotFollowedThroughALink)
{
    const QString target = runtime_.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(target, MarkerPath()));
    EXPECT_FALSE(RunStartup());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(Application().Forms().empty());
}

// --- windows, password, connection, settings ----------------------------------

TEST_F(Startup, CreatesTheWindowsInOrderAndConnects)
{
    // These checks run while the reader is up: all eight windows in order, the welcome window as
    // main form and the only visible one.
    RunStartup([&] {
        EXPECT_EQ(Application().Forms(), ExpectedForms());
        EXPECT_EQ(Application().MainForm(), FormWelcome);
        EXPECT_TRUE(FormWelcome->isVisible());
        for (QWidget *form : ExpectedForms()) {
            if (form != FormWelcome) {
                EXPECT_FALSE(form->isVisible()) << form->objectName().toStdString();
            }
        }
        EXPECT_TRUE(FormWelcome->ADOConnectionUser->Connected());
        // The password does not stay in the connection string.
        EXPECT_FALSE(DatabasePassword.isEmpty());
        // Checking first that the password is non-empty matters, because contains() with an empty
        // string is true and would make this check meaningless.
        EXPECT_FALSE(FormWelcome->ADOConnectionUser->ConnectionString().contains(
            QString::fromLatin1(DatabasePassword)));
        EXPECT_EQ(Application().HelpFile(), QStringLiteral("help.hlp"));
        // Three tree items is the count for SmallBook(); a different book changes this number.
        EXPECT_EQ(FormUser->TeTreeViewUser->Count(), 3);
        // The medium text size is the one marked when the window is created.
        EXPECT_FALSE(FormUser->CustomItemTextLarge->Checked());
        EXPECT_TRUE(FormUser->CustomItemTextMedium->Checked());
        EXPECT_FALSE(FormUser->CustomItemTextSmall->Checked());
    });
    EXPECT_TRUE(boxes_.Calls().empty());
}

// How many rows of each about type the book has.
class AboutRows : public Startup, public ::testing::WithParamInterface<int> {};

// Each about type from 1 to 5 gets `rows` entries; the values are applied only when there is
// exactly one entry per type, while zero or two entries leave the defaults without causing an
// error.
TEST_P(AboutRows, AppliedOnlyOnExactlyOneRow)
{
    const int rows = GetParam();
    makebook::Book book = SmallBook();
    // SmallBook()'s own about rows are cleared, so only the rows added here exist.
    book.about.clear();
    for (int r = 0; r < rows; ++r) {
        book.AddAboutText(1, QStringLiteral("Title %1").arg(r));
        book.AddAboutText(2, QStringLiteral("Caption %1").arg(r));
        // Stored as a decimal string: for r = 0 it is 0x00336699 = 3368601, the colour the welcome
        // window must take.
        book.AddAboutText(3, QString::number(0x00336699 + r));
        book.AddAboutData(4, TestAboutRtf());
        // The width of 200 + r gives a 200×100 picture when there is one row, which the size
        // checks below expect.
        book.AddAboutData(5, TestJpeg(200 + r, 100));
    }
    WriteBook(book);
    // The start-up must succeed for every count; duplicates or absent about rows are not failures.
    ASSERT_TRUE(RunStartup([&] {
        const bool one = rows == 1;
        if (one) {
            EXPECT_EQ(Application().Title(),
                      QStringLiteral("Title 0") + QString::fromUtf8(kAuthorSuffix));
        } else {
            EXPECT_FALSE(Application().Title().startsWith(QStringLiteral("Title")));
        }
        EXPECT_EQ(FormUser->Caption(), one ? QStringLiteral("Caption 0") : QString());
        // Without exactly one colour row, the welcome window keeps clSilver.
        EXPECT_EQ(FormWelcome->Color(), one ? 0x00336699 : platform::clSilver);
        EXPECT_EQ(FormAbout->RichViewAbout->Document().PlainText().trimmed(),
                  one ? QStringLiteral("About this book") : QString());
        EXPECT_EQ(FormWelcome->ImageWelCome->Picture().isNull(), !one);
        if (one) {
            EXPECT_EQ(FormWelcome->ImageWelCome->Width(), 200);
            EXPECT_EQ(FormWelcome->ImageWelCome->Height(), 100);
        }
    }));
    EXPECT_TRUE(boxes_.Calls().empty());
}

// Counts 0, 1 and 2 cover the absent, single and duplicate cases.
INSTANTIATE_TEST_SUITE_P(Counts, AboutRows, ::testing::Values(0, 1, 2));

// --- failures after the windows were created -----------------------------------

struct FailureCase {
    const char *what;
    // Changes the small book before it is written to disk.
    std::function<void(makebook::Book &)> spoil;
    QString message; // empty: any non-empty message
};

class StartupFailure : public Startup, public ::testing::WithParamInterface<FailureCase> {};

// Every spoiled book ends the start-up with one error box captioned with the application title,
// whose text equals StartupState().error, and with no window visible even though some may already
// exist.
TEST_P(StartupFailure, OneErrorBoxNoWindowShown)
{
    makebook::Book book = SmallBook();
    GetParam().spoil(book);
    WriteBook(book);
    EXPECT_FALSE(RunStartup());
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    const platform::MessageBoxCall &box = boxes_.Calls()[0];
    EXPECT_EQ(box.icon(), platform::MB_ICONERROR);
    EXPECT_EQ(box.caption, Application().Title());
    if (!GetParam().message.isEmpty()) {
        EXPECT_EQ(box.text, GetParam().message);
    }
    // Checked in every case, so the cases with an empty expected message still require some text.
    EXPECT_FALSE(box.text.isEmpty());
    EXPECT_EQ(box.text, StartupState().error);
    EXPECT_TRUE(StartupState().failed);
    EXPECT_FALSE(AnyFormVisible());
}

// Replaces both text and data of every about entry of `type`, so passing nullopt for one clears
// it; entries of other types are untouched, and the book is unchanged if no entry has that type.
void SetAbout(makebook::Book &book, int type, std::optional<QString> text,
              std::optional<QByteArray> data)
{
    for (makebook::AboutEntry &a : book.about)
        if (a.type == type) {
            a.text = text;
            a.data = data;
        }
}

// Two about entries are broken (a colour that is not a number, a picture that is not a JPEG or is
// cut short) and three section parents are broken (naming a later row, below -1, null).
INSTANTIATE_TEST_SUITE_P(
    Books, StartupFailure,
    ::testing::Values(
        FailureCase{"colour_not_a_number",
                    [](makebook::Book &b) { SetAbout(b, 3, QStringLiteral("abc"), std::nullopt); },
                    QStringLiteral("'abc' is not a valid integer value")},
        FailureCase{"welcome_picture_not_a_jpeg",
                    [](makebook::Book &b) {
                        // The text is cleared and the data becomes bytes with a GIF header, which
                        // is not a JPEG.
                        SetAbout(b, 5, std::nullopt, QByteArray("GIF89a not a jpeg"));
                    },
                    QString()},
        FailureCase{"welcome_picture_cut_short",
                    [](makebook::Book &b) {
                        // The first 300 bytes of a valid 64×64 JPEG, so decoding starts and then
                        // runs out of data.
                        SetAbout(b, 5, std::nullopt, TestJpeg(64, 64).left(300));
                    },
                    QString()},
        FailureCase{"parent_names_a_later_row",
                    [](makebook::Book &b) { b.sections[1].parent = 2; },
                    QStringLiteral("Invalid index")},
        FailureCase{"parent_below_minus_one",
                    [](makebook::Book &b) { b.sections[2].parent = -2; },
                    QStringLiteral("Invalid index")},
        FailureCase{"parent_null",
                    [](makebook::Book &b) { b.sections[1].parent = std::nullopt; },
                    QStringLiteral("'' is not a valid integer value")}),
    [](const auto &info) { return std::string(info.param.what); });

// The database of this book is paired with the carrier of another book that has a different
// password, so opening the database must fail.
TEST_F(Startup, WrongPasswordEndsTheStartUp)
{
    makebook::Book other = SmallBook();
    other.password = QStringLiteral("another-one");
    QTemporaryDir elsewhere;
    // `elsewhere` lives until the end of the test, so written.carrier still exists when it is
    // copied.
    const makebook::WrittenBook written = makebook::WriteBook(other, elsewhere.path());
    // This book's database with the other book's carrier.
    ASSERT_TRUE(QFile::remove(work_.filePath(QStringLiteral("direct.bmp"))));
    // QFile::copy does not overwrite an existing file, so the old carrier is removed first.
    ASSERT_TRUE(QFile::copy(written.carrier, work_.filePath(QStringLiteral("direct.bmp"))));
    EXPECT_FALSE(RunStartup());
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_TRUE(StartupState().failed);
    // The error text must not reveal the other book's password.
    EXPECT_FALSE(boxes_.Calls()[0].text.contains(QStringLiteral("another-one")));
    EXPECT_FALSE(AnyFormVisible());
    // The failure comes after the welcome window is created and before any other window exists.
    EXPECT_EQ(Application().Forms().size(), 1u); // only the welcome window existed
}

} // namespace
} // namespace spine
