/*
 * Tests how shell requests become launches. ResolveShellTarget takes a verb and a
 * backslash-separated name relative to a root: a runnable file becomes a Program (an .exe name
 * also matches a bare name without the extension); a non-runnable file, a URL or a mailto address
 * becomes an Opener, and a name starting with www gets http prefixed; a missing or empty name, or
 * a verb other than open, is NotFound. ShellExecute starts programs directly with split arguments,
 * and a ShellRecorder takes requests instead.
 */
#include "platform/system/Shell.h"
#include "platform/system/ShellRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Creates the parent folders, writes the content and can add the owner's execute bit; a failed
// open ends only this helper.
void MakeFile(const QString &path, const QByteArray &content, bool executable)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

} // namespace

TEST(Shell, ResolvesFilesTheWayTheProgramsNameThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    MakeFile(root + "/info/vitrane", "#!/bin/sh\n", true);        // only the bare name
    MakeFile(root + "/info/MDAC_TYP.EXE", "MZ", false);            // a Windows file, not runnable
    MakeFile(root + "/help.hlp", "help", false);
    MakeFile(root + "/tools/run.exe", "#!/bin/sh\n", true);        // a runnable .exe name

    struct Case {
        const char *file;
        const char *params;
        ShellLaunch::Kind kind;
        QString expected; // program or opener target
    };
    const Case cases[] = {
        {"info\\vitrane.exe", "", ShellLaunch::Kind::Program, root + "/info/vitrane"},
        {"info\\MDAC_TYP.EXE", "", ShellLaunch::Kind::Opener, root + "/info/MDAC_TYP.EXE"},
        {"help.hlp", "", ShellLaunch::Kind::Opener, root + "/help.hlp"},
        {"tools\\run.exe", "-a \"b c\"", ShellLaunch::Kind::Program, root + "/tools/run.exe"},
        {"info\\missing.exe", "", ShellLaunch::Kind::NotFound, QString()},
        {"", "", ShellLaunch::Kind::NotFound, QString()},
        {"http://example.org/cdrom", "", ShellLaunch::Kind::Opener, "http://example.org/cdrom"},
        {"mailto:info@example.org", "", ShellLaunch::Kind::Opener, "mailto:info@example.org"},
        {"www.example.org", "", ShellLaunch::Kind::Opener, "http://www.example.org"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The fields are verb, file, parameters, an empty fourth field and show mode; names
        // resolve under root.
        const ShellLaunch launch = ResolveShellTarget(
            {QStringLiteral("open"), QString::fromUtf8(c.file), QString::fromUtf8(c.params), {}, SW_SHOW},
            root);
        EXPECT_EQ(launch.kind, c.kind);
        if (c.kind == ShellLaunch::Kind::Program) {
            EXPECT_EQ(launch.program, c.expected);
            // A program runs in the root folder.
            EXPECT_EQ(launch.workingDir, root);
        }
        if (c.kind == ShellLaunch::Kind::Opener) {
            EXPECT_EQ(launch.target, c.expected);
        }
    }
    const ShellLaunch withArgs =
        ResolveShellTarget({"open", "tools\\run.exe", "-a \"b c\"", {}, SW_SHOW}, root);
    // Quotes group the parameters: -a and "b c" become two arguments, the quotes removed.
    EXPECT_EQ(withArgs.args, (QStringList{"-a", "b c"}));
    // The same help file is NotFound under the verb print.
    EXPECT_EQ(ResolveShellTarget({"print", "help.hlp", {}, {}, SW_SHOW}, root).kind,
              ShellLaunch::Kind::NotFound);
}

TEST(Shell, StartsAProgramDirectlyWithoutAShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    // Shell syntax in the parameters stays literal text: no shell reads it.
    MakeFile(root + "/info/tool",
             "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/out.txt\"\n", true);
    const QString previous = QDir::currentPath();
    // The relative name is given from root, which the test makes the current folder while
    // ShellExecute runs.
    ASSERT_TRUE(QDir::setCurrent(root));
    const int result =
        ShellExecute(QStringLiteral("open"), QStringLiteral("info\\tool.exe"),
                     QStringLiteral("one \"$(touch pwned)\" ;two"), QString(), SW_SHOWNORMAL);
    QDir::setCurrent(previous);
    // Under the shell convention, a result above 32 means success.
    EXPECT_GT(result, 32);
    const QString out = root + "/info/out.txt";
    // The program runs apart from the test, so the test waits up to 10 seconds for its output.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(out).size() > 0; }, 10000));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The script writes each argument followed by a bar. Three arguments arrive, with the $() and
    // ; text unchanged, and no file named by that text is made.
    EXPECT_EQ(f.readAll(), QByteArray("one|$(touch pwned)|;two|"));
    EXPECT_FALSE(QFileInfo::exists(root + "/pwned"));

    // A missing absolute path returns SE_ERR_FNF.
    EXPECT_EQ(ShellExecute(QStringLiteral("open"), root + "/nothing.exe"), SE_ERR_FNF);
}

TEST(Shell, RecorderTakesRequestsInsteadOfStarting)
{
    // The recorder returns its Result for each call and keeps the request, starting nothing.
    ShellRecorder shell;
    shell.Result = SE_ERR_FNF;
    EXPECT_EQ(ShellExecute(QStringLiteral("open"), QStringLiteral("info\\vitrane.exe"), QString(),
                           QString(), SW_SHOWNORMAL),
              SE_ERR_FNF);
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].verb, "open");
    EXPECT_EQ(shell.Requests()[0].file, "info\\vitrane.exe");
    EXPECT_EQ(shell.Requests()[0].showMode, SW_SHOWNORMAL);
}
