/*
 * Tests form behaviour through the application object: which form is main, and how closing it ends
 * the message loop. It also covers the close-action veto, modal showing and its result, when
 * OnShow and screen centring run, key-up delivery with and without key preview, and the size
 * limits a skin puts on the window. Timers queued with zero delay run inside the loop a blocking
 * call starts, so they drive ShowModal and Run from within. The key tests install a manual timer
 * clock, so a release is only judged once the clock has moved past the release delay.
 */
#include "platform/system/Application.h"
#include "platform/system/ApplicationScope.h"
#include "platform/system/FakeScreenMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/HeldKeyRelease.h"
#include "platform/ui/ManualTimerClock.h"
#include "tests/platform/ui/KeySequences.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class TFormWithButton : public TForm {
public:
    // Gives each form a focusable button at 10, 10, sized 75 by 25. It serves as the focused
    // control and as the source of a modal result.
    TFormWithButton()
    {
        button = new TTeButton(this);
        button->SetBounds(10, 10, 75, 25);
    }
    void DoCreateCount() { ++created; }
    TTeButton *button;
    int created = 0;
};

} // namespace

TEST(Form, ClosingTheMainFormEndsTheMessageLoop)
{
    TForm *main = nullptr; // outlive the windows, which clear them
    TForm *other = nullptr;
    ApplicationScope scope;
    // The first form created becomes the main form, as the assertion below checks.
    Application().CreateForm(main);
    Application().CreateForm(other);
    ASSERT_EQ(Application().MainForm(), main);

    // Closing another window only hides it.
    other->Show();
    // Closing a form that is not the main one only hides it and leaves the application running.
    other->Close();
    EXPECT_FALSE(other->isVisible());
    EXPECT_FALSE(Application().Terminated());

    // The reader's way: the main window's OnClose closes the hidden main form.
    other->OnClose = [&](QObject *, TCloseAction &) { main->Close(); };
    // Queued with zero delay, so it runs only after Run has started the loop. Main is hidden
    // first, so its close comes from the other window's OnClose.
    QTimer::singleShot(0, other, [&] {
        main->Hide();
        other->Show();
        other->Close();
    });
    // Run blocks until main->Close() inside other's OnClose ends the loop.
    Application().Run(); // returns when the main form closes
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(main->isVisible());
}

TEST(Form, CloseActionNoneKeepsTheWindow)
{
    ApplicationScope scope;
    TForm form;
    // caNone vetoes the close, so the form stays shown. With the handler cleared, the next Close
    // hides it.
    form.OnClose = [](QObject *, TCloseAction &action) { action = caNone; };
    form.Show();
    form.Close();
    EXPECT_TRUE(form.isVisible());
    form.OnClose = nullptr;
    form.Close();
    EXPECT_FALSE(form.isVisible());
}

TEST(Form, ShowModalReturnsTheButtonsModalResult)
{
    ApplicationScope scope;
    TFormWithButton form;
    form.button->SetModalResult(mrOk);
    int shows = 0;
    form.OnShow = [&](QObject *) { ++shows; };
    // ShowModal blocks in its own loop, so the click is queued to run inside it. The button's mrOk
    // becomes the form's result and ends the modal loop.
    QTimer::singleShot(0, &form, [&] { QTest::mouseClick(form.button, Qt::LeftButton); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.isVisible());

    QTimer::singleShot(0, &form, [&] { form.Close(); });
    // Closing with no modal result set returns mrCancel.
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(shows, 2);

    // A non-modal window only keeps the value.
    form.Show();
    form.SetModalResult(mrOk);
    EXPECT_TRUE(form.isVisible());
    // On a form already shown non-modally, ShowModal throws.
    EXPECT_THROW(form.ShowModal(), std::runtime_error);
}

TEST(Form, OnShowRunsAtEachShowingAndCentringOnlyOnce)
{
    ApplicationScope scope;
    FakeScreenMetrics screen;
    screen.screen = QSize(1280, 1024);
    TForm form;
    form.SetClientSize(400, 300);
    form.SetPosition(poScreenCenter);
    int shows = 0;
    form.OnShow = [&](QObject *) {
        ++shows;
        // Centring uses the size that OnShow sets: (1280 - 600) / 2 = 340 and (1024 - 400) / 2 =
        // 312.
        form.SetClientSize(600, 400); // the show handler sizes first
    };
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(340, 312));
    form.Show(); // visible already: brought to the front only
    EXPECT_EQ(shows, 1);
    form.Hide();
    // After hide, move and show, OnShow runs again but the form is not centred again, so the
    // position set by code stays.
    form.move(10, 20);
    form.Show();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(form.pos(), QPoint(10, 20));
}

TEST(Form, KeyPreviewSeesTheKeysOfEveryControlOnce)
{
    ApplicationScope scope;
    ManualTimerClock clock;
    TFormWithButton form;
    // With key preview on, the form's OnKeyUp receives the key-ups sent to its child button.
    form.SetKeyPreview(true);
    std::vector<int> ups;
    form.OnKeyUp = [&](QObject *, int &key, TShiftState) { ups.push_back(key); };
    form.Show();
    form.button->setFocus();
    // Qt key codes reach the handler as VK_UP and VK_DOWN, as the expected vector shows.
    QTest::keyRelease(form.button, Qt::Key_Up);
    QTest::keyRelease(form.button, Qt::Key_Down);
    // A held key repeats presses but counts one release.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    // An auto-repeat release of the same key adds no second entry.
    QCoreApplication::sendEvent(form.button, &repeat);
    // Releases are held back for HeldKeyRelease::kDelayMs, and moving the manual clock by that
    // delay lets them through.
    clock.Advance(HeldKeyRelease::kDelayMs);
    EXPECT_EQ(ups, (std::vector<int>{VK_UP, VK_DOWN}));
}

// Key sequences as a desktop delivers them; `ups` are the key-up handler's
// runs they must give, whether the form previews the keys or the focused
// control handles its own.
struct KeySequence {
    const char *name;
    std::function<void(QWidget *)> send;
    std::vector<int> ups;
};

// Names each parameter in the test output by its name field.
void PrintTo(const KeySequence &k, std::ostream *os)
{
    *os << k.name;
}

class KeyUp : public ::testing::TestWithParam<KeySequence> {};

TEST_P(KeyUp, RunsOncePerRealRelease)
{
    using namespace keyseq;
    ApplicationScope scope;
    ManualTimerClock clock;
    // Each sequence runs twice on a fresh form: once handled by the form through key preview, once
    // by the button itself. Both runs must give the same key-ups, and they share one manual clock.
    for (const bool preview : {true, false}) {
        TFormWithButton form;
        std::vector<int> ups;
        const TKeyEvent record = [&](QObject *, int &key, TShiftState) { ups.push_back(key); };
        form.SetKeyPreview(preview);
        (preview ? form.OnKeyUp : form.button->OnKeyUp) = record;
        form.Show();
        form.button->setFocus();
        // The sequence's own waits move the manual clock, so every pending release has been judged
        // by the time it returns.
        GetParam().send(form.button);
        EXPECT_EQ(ups, GetParam().ups) << (preview ? "key preview" : "the control's own");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Form, KeyUp,
    ::testing::Values(
        KeySequence{"OneTap", [](QWidget *w) { keyseq::Tap(w, Qt::Key_Down, 1000); }, {VK_DOWN}},
        KeySequence{"HeldUnmarked",
                    [](QWidget *w) {
                        // A held key sends a press, then 20 release-and-press pairs after the
                        // repeat delay, then the last release. It must count as one key-up however
                        // the pairs arrive.
                        keyseq::Hold(w, Qt::Key_Down, 1000, 20, keyseq::Pairs::Unmarked);
                    },
                    {VK_DOWN}},
        KeySequence{"HeldMarked",
                    [](QWidget *w) {
                        keyseq::Hold(w, Qt::Key_Down, 1000, 20, keyseq::Pairs::Marked);
                    },
                    {VK_DOWN}},
        KeySequence{"HeldStampedApart",
                    [](QWidget *w) {
                        keyseq::Hold(w, Qt::Key_Down, 1000, 20, keyseq::Pairs::StampedApart);
                    },
                    {VK_DOWN}},
        KeySequence{"TwoHoldsAndATap",
                    [](QWidget *w) {
                        using namespace keyseq;
                        // Hold returns the time after its judged release, and the next hold or tap
                        // starts 100 ms later.
                        unsigned long long t = Hold(w, Qt::Key_Down, 1000, 5, Pairs::Unmarked);
                        t = Hold(w, Qt::Key_Up, t + 100, 5, Pairs::Unmarked);
                        Tap(w, Qt::Key_Down, t + 100);
                    },
                    {VK_DOWN, VK_UP, VK_DOWN}},
        // Quick taps, the second press seen before the wait is over but
        // stamped well after the release: two releases, in order.
        KeySequence{"QuickTaps",
                    [](QWidget *w) {
                        using namespace keyseq;
                        Send(w, QEvent::KeyPress, Qt::Key_Down, 1000);
                        Send(w, QEvent::KeyRelease, Qt::Key_Down, 1060);
                        Wait(10);
                        // The second press is stamped 60 ms after the release, well apart from it,
                        // so the first release counts.
                        Send(w, QEvent::KeyPress, Qt::Key_Down, 1120);
                        Send(w, QEvent::KeyRelease, Qt::Key_Down, 1180);
                        Wait(platform::HeldKeyRelease::kDelayMs);
                    },
                    {VK_DOWN, VK_DOWN}},
        // Another key pressed during the wait: the waiting release comes
        // first.
        KeySequence{"AnotherKeyDuringTheWait",
                    [](QWidget *w) {
                        using namespace keyseq;
                        Send(w, QEvent::KeyPress, Qt::Key_Down, 1000);
                        Send(w, QEvent::KeyRelease, Qt::Key_Down, 1060);
                        // The Up press carries the same stamp as the Down release, yet being
                        // another key it does not make that release a repeat.
                        Send(w, QEvent::KeyPress, Qt::Key_Up, 1060);
                        Send(w, QEvent::KeyRelease, Qt::Key_Up, 1100);
                        Wait(platform::HeldKeyRelease::kDelayMs);
                    },
                    {VK_DOWN, VK_UP}},
        // Nothing runs before the wait is over.
        KeySequence{"NothingBeforeTheWaitIsOver",
                    [](QWidget *w) {
                        using namespace keyseq;
                        Send(w, QEvent::KeyPress, Qt::Key_Right, 1000);
                        Send(w, QEvent::KeyRelease, Qt::Key_Right, 1080);
                        // One millisecond short of the delay, the release is still held back.
                        Wait(platform::HeldKeyRelease::kDelayMs - 1);
                    },
                    {}}),
    [](const ::testing::TestParamInfo<KeySequence> &info) { return std::string(info.param.name); });

TEST(FormSkin, KeepsTheWindowBetweenMinimumAndWorkArea)
{
    ApplicationScope scope;
    FakeScreenMetrics screen;
    screen.workArea = QRect(0, 0, 1280, 994);
    TForm form;
    TTeForm skin(&form);
    skin.SetMinSize(400, 300);
    form.SetClientSize(210, 230);
    // Below the minimum each side is raised, so 210 by 230 becomes 400 by 300.
    EXPECT_EQ(form.size(), QSize(400, 300));
    form.SetClientSize(2000, 994);
    // The width 2000 is cut to the work area's 1280, while 994 fits and stays.
    EXPECT_EQ(form.size(), QSize(1280, 994));
    form.SetClientSize(960, 720);
    EXPECT_EQ(form.size(), QSize(960, 720));
    // With the skin attached, the outer width and the client width agree.
    EXPECT_EQ(form.Width(), form.ClientWidth()) << "the frame is the desktop's";
}

TEST(Form, OnActivateRunsWhenTheWindowIsActivated)
{
    ApplicationScope scope;
    TForm form;
    int activations = 0;
    form.OnActivate = [&](QObject *) { ++activations; };
    form.Show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    // The check asks for at least one activation, since showing and the explicit activation may
    // each activate the window.
    EXPECT_GE(activations, 1);
}
