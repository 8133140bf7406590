#include "platform/system/Application.h"
#include "platform/system/ApplicationScope.h"
#include "platform/system/FakeScreenMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class TFormWithButton : public TForm {
public:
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
    Application().CreateForm(main);
    Application().CreateForm(other);
    ASSERT_EQ(Application().MainForm(), main);

    // Closing another window only hides it.
    other->Show();
    other->Close();
    EXPECT_FALSE(other->isVisible());
    EXPECT_FALSE(Application().Terminated());

    // The reader's way: the main window's OnClose closes the hidden main form.
    other->OnClose = [&](QObject *, TCloseAction &) { main->Close(); };
    QTimer::singleShot(0, other, [&] {
        main->Hide();
        other->Show();
        other->Close();
    });
    Application().Run(); // returns when the main form closes
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(main->isVisible());
}

TEST(Form, CloseActionNoneKeepsTheWindow)
{
    ApplicationScope scope;
    TForm form;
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
    QTimer::singleShot(0, &form, [&] { QTest::mouseClick(form.button, Qt::LeftButton); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.isVisible());

    QTimer::singleShot(0, &form, [&] { form.Close(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(shows, 2);

    // A non-modal window only keeps the value.
    form.Show();
    form.SetModalResult(mrOk);
    EXPECT_TRUE(form.isVisible());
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
        form.SetClientSize(600, 400); // the show handler sizes first
    };
    form.Show();
    EXPECT_EQ(form.pos(), QPoint(340, 312));
    form.Show(); // visible already: brought to the front only
    EXPECT_EQ(shows, 1);
    form.Hide();
    form.move(10, 20);
    form.Show();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(form.pos(), QPoint(10, 20));
}

TEST(Form, KeyPreviewSeesTheKeysOfEveryControlOnce)
{
    ApplicationScope scope;
    TFormWithButton form;
    form.SetKeyPreview(true);
    std::vector<int> ups;
    form.OnKeyUp = [&](QObject *, int &key, TShiftState) { ups.push_back(key); };
    form.Show();
    form.button->setFocus();
    QTest::keyRelease(form.button, Qt::Key_Up);
    QTest::keyRelease(form.button, Qt::Key_Down);
    // A held key repeats presses but counts one release.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(form.button, &repeat);
    EXPECT_EQ(ups, (std::vector<int>{VK_UP, VK_DOWN}));
}

TEST(FormSkin, KeepsTheWindowBetweenMinimumAndWorkArea)
{
    ApplicationScope scope;
    FakeScreenMetrics screen;
    screen.workArea = QRect(0, 0, 1280, 994);
    TForm form;
    TTeForm skin(&form);
    skin.SetMinSize(400, 300);
    form.SetClientSize(210, 230);
    EXPECT_EQ(form.size(), QSize(400, 300));
    form.SetClientSize(2000, 994);
    EXPECT_EQ(form.size(), QSize(1280, 994));
    form.SetClientSize(960, 720);
    EXPECT_EQ(form.size(), QSize(960, 720));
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
    EXPECT_GE(activations, 1);
}
