/*
 * Tests the application object inside an ApplicationScope. CreateForm makes windows in order, and
 * the first becomes the main form, which Run shows before it enters the message loop. The shortcut
 * hook sees each key once and can send help to the shell, here a recorder. The screen object keeps
 * cursors by number and reports each change. Ending the scope destroys the forms and clears the
 * pointers CreateForm filled.
 */
#include "platform/system/Application.h"
#include "platform/system/ApplicationScope.h"
#include "platform/system/Screen.h"
#include "platform/system/ShellRecorder.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The smallest window CreateForm() accepts.
class Window : public QWidget {
public:
    // Per the test's check, CreateForm calls DoCreate on the window it makes.
    void DoCreate() { created = true; }
    bool created = false;
};

} // namespace

TEST(Application, FirstCreatedWindowIsTheMainFormAndRunShowsIt)
{
    Window *welcome = nullptr; // outlives the scope, whose end clears it
    Window *user = nullptr;
    {
    // The inner block bounds the scope, so its end can be observed after the block through the
    // cleared pointers.
    ApplicationScope scope;
    Application().CreateForm(welcome);
    Application().CreateForm(user);
    EXPECT_TRUE(welcome->created);
    EXPECT_EQ(Application().MainForm(), welcome);
    EXPECT_EQ(Application().Forms(), (std::vector<QWidget *>{welcome, user}));

    bool looped = false;
    // The hook stands in for the message loop, so Run returns. The checks inside it show that only
    // the main form is visible when the loop starts.
    Application().SetMessageLoop([&] {
        looped = true;
        EXPECT_TRUE(welcome->isVisible());
        EXPECT_FALSE(user->isVisible());
    });
    Application().Run();
    EXPECT_TRUE(looped);

    Application().Minimize();
    EXPECT_TRUE(welcome->isMinimized());
    }
    // Destroying the windows cleared the pointers CreateForm() filled.
    EXPECT_EQ(welcome, nullptr);
    EXPECT_EQ(user, nullptr);
}

TEST(Application, ShortCutHookSeesKeysAndHelpGoesToTheShell)
{
    ApplicationScope scope;
    ShellRecorder shell;
    Application().SetHelpFile(QStringLiteral("help.hlp"));
    QWidget window;
    QWidget *child = new QWidget(&window);
    window.show();
    std::vector<int> keys;
    // The hook gets the key by reference; this one only records it and asks for help on F1.
    Application().SetOnShortCut([&](int &key, TShiftState, bool &) {
        keys.push_back(key);
        if (key == VK_F1)
            Application().HelpContents();
    });
    // Shift+F1 gives two reports, Shift and then F1, and A gives one.
    QTest::keyClick(child, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(child, Qt::Key_A);
    // Each key seen once, not once per parent; the Shift key is a key too.
    EXPECT_EQ(keys, (std::vector<int>{VK_SHIFT, VK_F1, 'A'}));
    // HelpContents sends exactly one open request, for the help file, to the shell recorder.
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].verb, "open");
    EXPECT_EQ(shell.Requests()[0].file, "help.hlp");
}

TEST(Application, ScreenCursorByNumber)
{
    ApplicationScope scope;
    std::vector<int> seen;
    Screen().OnChange = [&](int n) { seen.push_back(n); };
    // Cursor -55 comes from a named resource that the test expects to show as the wait shape.
    Screen().RegisterCursor(-55, LoadCursorResource(QStringLiteral("LOADDOC")));
    Screen().SetCursor(-55);
    EXPECT_EQ(Screen().Cursor(), -55);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Going back to crDefault removes the override cursor, and OnChange reports 0 for it.
    Screen().SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(seen, (std::vector<int>{-55, 0}));
}
