/*
 * Tests that exceptions from event handlers are caught and shown in a standard error box while the
 * program goes on. A message box recorder captures each box's caption, text, icon and buttons. The
 * caption is the application title, or the executable's base name when none is set, and the text
 * is the exception's message. The tests cover click handlers, OnCreate during CreateForm, OnShow,
 * RunGuarded and guarded signal connections.
 */
#include "platform/system/Application.h"
#include "platform/system/ApplicationScope.h"
#include "platform/system/MessageBoxRecorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/TimerList.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class TFailingForm : public TForm {
public:
    TFailingForm()
    {
        // Records that OnCreate ran before it throws, so the test can tell the handler got as far
        // as the throw.
        OnCreate = [this](QObject *) {
            step = 1;
            throw std::runtime_error("Нет соединения с базой данных");
        };
    }
    int step = 0;
};

} // namespace

TEST(HandlerGuard, ClickErrorShowsTheStandardBoxAndTheProgramGoesOn)
{
    ApplicationScope scope;
    Application().SetTitle(QStringLiteral("Catalog | Publishing House 'Ostvin Zelm'"));
    MessageBoxRecorder boxes;
    TTeButton button;
    int clicks = 0;
    button.OnClick = [&](QObject *) {
        ++clicks;
        throw std::runtime_error("Invalid index");
    };
    // Both clicks run the handler, so the first error leaves the button working.
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Catalog | Publishing House 'Ostvin Zelm'");
    EXPECT_EQ(boxes.Calls()[0].text, "Invalid index");
    EXPECT_EQ(boxes.Calls()[0].icon(), MB_ICONERROR);
    EXPECT_EQ(boxes.Calls()[0].buttons(), MB_OK);
}

TEST(HandlerGuard, CreationErrorIsReportedAndTheWindowStillExists)
{
    TFailingForm *form = nullptr; // outlive the windows, which clear them
    TFailingForm *second = nullptr;
    ApplicationScope scope;
    Application().SetTitle(QStringLiteral("Каталог"));
    MessageBoxRecorder boxes;
    // The OnCreate error is reported in one box, yet CreateForm still stores the form and makes it
    // main.
    Application().CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->step, 1);
    EXPECT_EQ(Application().MainForm(), form);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Каталог");
    EXPECT_EQ(boxes.Calls()[0].text, "Нет соединения с базой данных");

    // The reader lets start-up errors through to its own report.
    EXPECT_THROW(Application().CreateForm(second, CreateFailure::Propagate), std::runtime_error);
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

TEST(HandlerGuard, DefaultTitleIsTheProgramName)
{
    ApplicationScope scope;
    MessageBoxRecorder boxes;
    // Any thrown value is caught, not only standard exceptions. RunGuarded returns false after
    // reporting it and true when nothing is thrown.
    EXPECT_FALSE(RunGuarded([] { throw 42; }));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    EXPECT_FALSE(boxes.Calls()[0].text.isEmpty());
    EXPECT_TRUE(RunGuarded([] {}));
}

TEST(HandlerGuard, ShowErrorLeavesWhatTheHandlerDid)
{
    ApplicationScope scope;
    MessageBoxRecorder boxes;
    TForm form;
    form.OnShow = [&](QObject *) {
        form.SetCaption(QStringLiteral("half done"));
        throw std::runtime_error("picture");
    };
    form.Show();
    // The error undoes neither the show nor the caption set before the throw.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Caption(), "half done");
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

TEST(HandlerGuard, ConnectGuardedKeepsSignalErrorsInsideTheLoop)
{
    ApplicationScope scope;
    MessageBoxRecorder boxes;
    QPushButton button;
    bool checkedSeen = true;
    ConnectGuarded(&button, &QPushButton::clicked, &button, [&](bool checked) {
        checkedSeen = checked;
        throw std::runtime_error("JPEG: not a picture");
    });
    // clicked carries false for a button that is not checkable, and that value reaches the guarded
    // lambda.
    button.click();
    EXPECT_FALSE(checkedSeen);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "JPEG: not a picture");
}
