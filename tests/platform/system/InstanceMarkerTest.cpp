/*
 * Tests the instance marker file. Create holds it exclusively: a second holder fails, in the same
 * process or in another, until Release frees it. It creates the file with mode 0600 and refuses
 * symbolic links (even dangling ones), non-regular files and missing folders. WindowsDirectory is
 * XDG_RUNTIME_DIR, or else a private folder under /tmp.
 */
#include "platform/system/InstanceMarker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

TEST(InstanceMarker, SecondCreatorFailsWhileTheFirstHoldsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The override points WindowsDirectory at the temporary folder. The path joins with a
    // backslash, yet the file appears under a forward slash.
    SetWindowsDirectoryOverride(dir.path());
    const QString path = WindowsDirectory() + "\\vordane.inf";

    TInstanceMarker first = TInstanceMarker::Create(path);
    ASSERT_TRUE(first.Held()) << first.Error().toStdString();
    const QString file = dir.path() + "/vordane.inf";
    ASSERT_TRUE(QFileInfo(file).isFile());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    TInstanceMarker second = TInstanceMarker::Create(path);
    EXPECT_FALSE(second.Held());
    EXPECT_FALSE(second.Error().isEmpty());

    // From another process too.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TInstanceMarker other = TInstanceMarker::Create(path);
        ::_exit(other.Held() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // A name with a leading backslash resolves to the same file in the overridden folder.
    EXPECT_FALSE(TInstanceMarker::CreateInWindowsDirectory(QStringLiteral("\\vordane.inf")).Held());
    first.Release();
    EXPECT_TRUE(TInstanceMarker::CreateInWindowsDirectory(QStringLiteral("\\vordane.inf")).Held())
        << "free again once released";
    // An empty string clears the override so that later tests use the real folder.
    SetWindowsDirectoryOverride(QString());
}

TEST(InstanceMarker, DoesNotFollowALink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.path() + "/precious.txt";
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QString marker = dir.path() + "/vordane.inf";
    // The marker path is a symbolic link to a file that must survive untouched.
    ASSERT_TRUE(QFile::link(target, marker));
    TInstanceMarker m = TInstanceMarker::Create(marker);
    EXPECT_FALSE(m.Held());
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));

    // A dangling link is not followed to create its target either.
    const QString dangling = dir.path() + "/dangling.inf";
    // The link points at a name that does not exist; Create must neither hold it nor create its
    // target.
    ASSERT_TRUE(QFile::link(dir.path() + "/created-through-link", dangling));
    EXPECT_FALSE(TInstanceMarker::Create(dangling).Held());
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/created-through-link"));
}

TEST(InstanceMarker, RefusesWhatIsNotARegularFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.path() + "/fifo.inf";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(TInstanceMarker::Create(fifo).Held());
    EXPECT_FALSE(TInstanceMarker::Create(dir.path() + "/no/such/folder/x.inf").Held());
}

TEST(InstanceMarker, WindowsDirectoryIsTheRuntimeFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The variable is saved so that it can be put back after the test.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
    EXPECT_EQ(WindowsDirectory(), QDir::cleanPath(dir.path()));

    // Without it: a private folder of ours under /tmp.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = WindowsDirectory();
    ASSERT_FALSE(fallback.isEmpty());
    EXPECT_TRUE(fallback.startsWith("/tmp/"));
    struct stat st {};
    // lstat checks the folder itself, not a link to it: a directory with mode 0700 owned by the
    // current user.
    ASSERT_EQ(::lstat(QFile::encodeName(fallback).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());
    // The variable is restored only if it was set before, so an empty value leaves it unset.
    if (!saved.isEmpty())
        qputenv("XDG_RUNTIME_DIR", saved);
}
