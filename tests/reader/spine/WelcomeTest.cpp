// The welcome window: its look from the about rows, the hand-over to the main
// window (once, by the timer or a click), F1 and the end of the program.

#include "ReaderFixture.h"

#include "platform/data/TADOQuery.h"
#include "platform/system/Application.h"
#include "reader/UnitUser.h"
#include "reader/StartupSequence.h"
#include "reader/UnitWelCome.h"

#include <QSignalSpy>
#include <QTest>

using namespace folistra;
using platform::Application;

namespace spine {
namespace {

class Welcome : public ReaderTest {
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        WriteBook(SmallBook());
    }
    // Runs the start-up with `body` in place of the message loop, after the
    // welcome window has had its activation.
    void Run(const std::function<void()> &body)
    {
        ASSERT_TRUE(RunStartup([&] {
            QCoreApplication::processEvents();
            body();
        }));
        EXPECT_TRUE(boxes_.Calls().empty());
    }
};

TEST_F(Welcome, LooksAsTheBookSays)
{
    Run([&] {
        EXPECT_EQ(FormWelcome->ClientWidth(), 400);
        EXPECT_EQ(FormWelcome->ClientHeight(), 400);
        EXPECT_EQ(FormWelcome->Color(), 255); // 00BBGGRR: red
        EXPECT_EQ(FormWelcome->palette().color(FormWelcome->backgroundRole()), QColor(255, 0, 0));
        EXPECT_EQ(FormWelcome->ImageWelCome->Picture().size(), QSize(320, 240));
        EXPECT_EQ(FormUser->Caption(), QStringLiteral("Main window"));
        EXPECT_EQ(Application().Title(),
                  QStringLiteral("Test book") + QString::fromUtf8(kAuthorSuffix));
    });
}

TEST_F(Welcome, HandsOverOnceAfterOneSecond)
{
    Run([&] {
        QSignalSpy loads(FormUser->ADOQueryTree, &platform::TADOQuery::opened);
        ASSERT_TRUE(FormWelcome->RxTimerListGo->Active()); // started by the activation
        clock_->Advance(999);
        EXPECT_FALSE(FormUser->isVisible());
        EXPECT_TRUE(FormWelcome->isVisible());
        clock_->Advance(1);
        EXPECT_TRUE(FormUser->isVisible());
        EXPECT_FALSE(FormWelcome->isVisible());
        EXPECT_EQ(FormUser->TeTreeViewUser->Selected(), FormUser->TeTreeViewUser->Item(0));
        EXPECT_EQ(loads.count(), 1);
        EXPECT_FALSE(FormWelcome->RxTimerListGo->Active());
        clock_->Advance(5000);
        EXPECT_EQ(loads.count(), 1);
    });
}

TEST_F(Welcome, ClickOnThePictureHandsOverAtOnce)
{
    Run([&] {
        QSignalSpy loads(FormUser->ADOQueryTree, &platform::TADOQuery::opened);
        clock_->Advance(200);
        QTest::mouseClick(FormWelcome->ImageWelCome, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_TRUE(FormUser->isVisible());
        EXPECT_FALSE(FormWelcome->isVisible());
        EXPECT_EQ(loads.count(), 1);
        clock_->Advance(1000); // the timer has been stopped
        EXPECT_EQ(loads.count(), 1);
        EXPECT_TRUE(FormUser->isVisible());
    });
}

TEST_F(Welcome, F1OpensTheHelpFileWhateverTheModifiers)
{
    Run([&] {
        QTest::keyClick(FormWelcome, Qt::Key_F1);
        QTest::keyClick(FormWelcome, Qt::Key_F1, Qt::ShiftModifier | Qt::ControlModifier);
        QTest::keyClick(FormWelcome, Qt::Key_F2);
        ASSERT_EQ(shell_.Requests().size(), 2u);
        for (const platform::ShellRequest &r : shell_.Requests()) {
            EXPECT_EQ(r.verb, QStringLiteral("open"));
            EXPECT_EQ(r.file, QStringLiteral("help.hlp"));
        }
        // The hook belongs to the application: the main window has it too.
        FormWelcome->Go(nullptr);
        QTest::keyClick(FormUser->TeTreeViewUser, Qt::Key_F1);
        EXPECT_EQ(shell_.Requests().size(), 3u);
    });
}

TEST_F(Welcome, ClosingTheMainWindowEndsTheProgram)
{
    Run([&] {
        FormWelcome->Go(nullptr);
        EXPECT_FALSE(Application().Terminated());
        FormUser->Close();
        EXPECT_TRUE(Application().Terminated());
        EXPECT_FALSE(FormUser->isVisible());
        EXPECT_FALSE(FormWelcome->isVisible());
    });
}

} // namespace
} // namespace spine
