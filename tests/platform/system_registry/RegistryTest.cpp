// The settings store: ordered, case-insensitive, persistent, with the old
// registry object's rules for open keys and typed values.

#include "platform/system/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

using platform::ERegistryException;
using platform::TRegistry;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath("sub/registry.ini");

    void WriteFile(const QByteArray &bytes)
    {
        QDir().mkpath(dir.filePath("sub"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray ReadFile() const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(RegistryTest, ValuesKeepTheirOrderIgnoreCaseAndPersist)
{
    {
        TRegistry reg(file);
        reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
        EXPECT_FALSE(reg.OpenKey("Software\\vordane\\folistra\\favorites", false));
        ASSERT_TRUE(reg.OpenKey("Software\\vordane\\folistra\\favorites", true));
        reg.WriteString("12", "Глава 12");
        reg.WriteString("3", "Глава 3");
        reg.WriteString("007", "with \"quotes\" \\ and\nline break");
        reg.WriteString("3", "Глава 3, again"); // replaces, keeps the place
        reg.WriteInteger("Count", -42);
    }
    TRegistry reg(file); // a new object reads the file
    reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("SOFTWARE\\Vordane\\folistra\\Favorites", false));
    EXPECT_EQ(reg.GetValueNames(), QStringList({"12", "3", "007", "Count"}));
    EXPECT_EQ(reg.ReadString("3"), QStringLiteral("Глава 3, again"));
    EXPECT_EQ(reg.ReadString("007"), QStringLiteral("with \"quotes\" \\ and\nline break"));
    EXPECT_EQ(reg.ReadInteger("COUNT"), -42);
    EXPECT_TRUE(reg.DeleteValue("12"));
    EXPECT_FALSE(reg.DeleteValue("12"));
    EXPECT_FALSE(reg.DeleteValue("7")); // names are text, not numbers
    EXPECT_EQ(reg.GetValueNames(), QStringList({"3", "007", "Count"}));

    // The other root is another tree.
    reg.SetRootKey(platform::HKEY_CURRENT_USER);
    EXPECT_FALSE(reg.KeyExists("\\Software\\vordane"));
}

TEST_F(RegistryTest, KeysOpenRelativeOrFromTheRootAndDeleteWithWhatIsBelow)
{
    TRegistry reg(file);
    ASSERT_TRUE(reg.OpenKey("Software", true));
    ASSERT_TRUE(reg.OpenKey("folistra", true)); // below the open key
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\folistra"));
    reg.WriteString("ContentKey", "k");
    ASSERT_TRUE(reg.OpenKey("\\Software\\vitrane", true));
    ASSERT_TRUE(reg.OpenKey("\\software", false));
    EXPECT_EQ(reg.GetKeyNames(), QStringList({"folistra", "vitrane"}));
    EXPECT_TRUE(reg.KeyExists("\\SOFTWARE\\FOLISTRA"));
    EXPECT_FALSE(reg.OpenKey("a\\\\b", true)); // empty part
    EXPECT_TRUE(reg.DeleteKey("folistra"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\folistra"));
    EXPECT_FALSE(reg.DeleteKey("folistra"));
    EXPECT_EQ(reg.GetKeyNames(), QStringList({"vitrane"}));
}

TEST_F(RegistryTest, WrongTypesMissingValuesAndNoOpenKeyFail)
{
    TRegistry reg(file);
    EXPECT_THROW(reg.WriteString("x", "y"), ERegistryException); // no key open
    EXPECT_TRUE(reg.GetValueNames().isEmpty());
    ASSERT_TRUE(reg.OpenKey("Software\\t", true));
    reg.WriteInteger("n", 5);
    reg.WriteString("s", "text");
    EXPECT_THROW(reg.ReadString("n"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("s"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("missing"), ERegistryException);
    EXPECT_EQ(reg.ReadString("missing"), QString());
    EXPECT_FALSE(reg.ValueExists("missing"));
}

// A file written by hand, with every kind of line the reader cannot take.
const QByteArray kHandWritten =
    "; my favourites, sorted by hand\n"
    "\"orphan\"=\"before any key\"\n"
    "[HKEY_LOCAL_MACHINE\\Software\\vordane\\folistra\\favorites]\n"
    "\"3\"=\"Глава 3\"\n"
    "\"broken\"=\"unterminated\n"
    "\r\n"
    "\"cp1251\"=\"\xc3\xeb\xe0\xe2\xe0\"\n"
    "\"n\"=int:12x\n"
    "\"0010\"=\"Глава 10\"\n"
    "[HKEY_LOCAL_MACHINE\\Software\\broken\n"
    "\"hidden\"=\"below a broken header\"\n"
    "[HKEY_CURRENT_USER\\Software\\folistra]\n"
    "\"ContentKey\"=\"k\"\n";

TEST_F(RegistryTest, AHandWrittenFileIsReadAsFarAsItIsSound)
{
    WriteFile(kHandWritten);
    TRegistry reg(file);
    reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("Software\\vordane\\folistra\\favorites", false));
    EXPECT_EQ(reg.GetValueNames(), QStringList({"3", "0010"}));
    EXPECT_EQ(reg.ReadString("0010"), QStringLiteral("Глава 10"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\broken"));
    reg.SetRootKey(platform::HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey("Software\\folistra", false));
    EXPECT_EQ(reg.ReadString("ContentKey"), QStringLiteral("k"));
}

TEST_F(RegistryTest, RewritingKeepsEveryLineItCouldNotRead)
{
    WriteFile(kHandWritten);
    {
        TRegistry reg(file);
        reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey("Software\\vordane\\folistra\\favorites", false));
        reg.WriteString("7", "Глава 7");
        reg.WriteString("3", "Глава 3, again");
        EXPECT_TRUE(reg.DeleteValue("0010"));
        reg.SetRootKey(platform::HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey("Software\\folistra", false));
        reg.WriteString("Late", "after the broken header");
    }
    const QByteArray after = ReadFile();
    for (const QByteArray &line : kHandWritten.split('\n')) {
        if (line.startsWith("\"0010\"") || line.startsWith("\"3\""))
            continue; // the deleted value and the changed one
        EXPECT_TRUE(after.contains(line + '\n')) << line.toStdString();
    }

    TRegistry reg(file);
    reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("Software\\vordane\\folistra\\favorites", false));
    EXPECT_EQ(reg.GetValueNames(), QStringList({"3", "7"}));
    EXPECT_EQ(reg.ReadString("3"), QStringLiteral("Глава 3, again"));
    reg.SetRootKey(platform::HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey("Software\\folistra", false));
    EXPECT_EQ(reg.GetValueNames(), QStringList({"ContentKey", "Late"}));

    // Written again unchanged, the file stays byte for byte the same.
    reg.WriteString("Late", "after the broken header");
    EXPECT_EQ(ReadFile(), after);
}

TEST_F(RegistryTest, AValueWrittenIntoAKeyThatABrokenHeaderFollowsIsReadBack)
{
    // The key's second header comes after a broken one: its values were kept
    // in the first header's key, so a rewrite must not leave them hidden.
    WriteFile("[HKEY_CURRENT_USER\\Software\\k]\n\"a\"=\"1\"\n[HKEY_CURRENT_USER\\Soft\n"
              "[HKEY_CURRENT_USER\\Software\\k]\n\"b\"=\"2\"\n");
    TRegistry reg(file);
    ASSERT_TRUE(reg.OpenKey("Software\\k", false));
    EXPECT_EQ(reg.GetValueNames(), QStringList({"a", "b"}));
    reg.WriteString("c", "3");
    EXPECT_EQ(reg.GetValueNames(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(ReadFile().contains("[HKEY_CURRENT_USER\\Soft\n"));

    // Deleting the key keeps the broken header's line.
    ASSERT_TRUE(reg.OpenKey("\\Software\\other", true));
    EXPECT_TRUE(reg.DeleteKey("\\Software\\k"));
    EXPECT_TRUE(ReadFile().contains("[HKEY_CURRENT_USER\\Soft\n"));
    EXPECT_FALSE(ReadFile().contains("\"a\""));
}

TEST_F(RegistryTest, ANameGivenTwiceKeepsItsFirstPlaceAndSpellingAndTheLaterValue)
{
    // Thousands of values, every one given twice in another case, the second
    // time in a later header of the same key: one value each, in the order of
    // first appearance, holding the later text.
    constexpr int kCount = 5000;
    QByteArray bytes = "[HKEY_LOCAL_MACHINE\\Software\\k]\n";
    for (int i = 0; i < kCount; ++i)
        bytes += "\"Name" + QByteArray::number(i) + "\"=\"first\"\n";
    bytes += "\"int\"=int:1\n[HKEY_CURRENT_USER\\Software\\other]\n\"Name0\"=\"elsewhere\"\n";
    bytes += "[hkey_local_machine\\SOFTWARE\\K]\n";
    for (int i = kCount - 1; i >= 0; i -= 2)
        bytes += "\"NAME" + QByteArray::number(i) + "\"=\"second " + QByteArray::number(i) + "\"\n";
    bytes += "\"INT\"=\"now text\"\n\"New\"=\"last\"\n";
    WriteFile(bytes);

    TRegistry reg(file);
    reg.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("Software\\k", false));
    const QStringList names = reg.GetValueNames();
    ASSERT_EQ(names.size(), kCount + 2);
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(names[i], QStringLiteral("Name%1").arg(i));
        ASSERT_EQ(reg.ReadString(names[i]),
                  i % 2 ? QStringLiteral("second %1").arg(i) : QStringLiteral("first"));
    }
    EXPECT_EQ(names[kCount], QStringLiteral("int"));
    EXPECT_EQ(reg.ReadString("Int"), QStringLiteral("now text")); // the type follows the later line
    EXPECT_EQ(names.last(), QStringLiteral("New"));

    // Written back, each value is one line, under its first spelling.
    reg.WriteString("name1", "third");
    const QByteArray after = ReadFile();
    EXPECT_EQ(after.count("\"Name1\"="), 1);
    EXPECT_FALSE(after.contains("\"NAME1\"="));
    EXPECT_TRUE(after.contains("\"Name1\"=\"third\"\n"));
    EXPECT_TRUE(after.contains("\"Name0\"=\"elsewhere\"\n"));
    EXPECT_EQ(reg.GetValueNames(), names);
}

// Reads ContentKey under HKEY_CURRENT_USER\Software\folistra of file.
QString StoredKey(const QString &file)
{
    TRegistry reg(file);
    return reg.OpenKey("Software\\folistra", false) ? reg.ReadString("ContentKey") : QString();
}

TEST_F(RegistryTest, AFileChangedOutsideIsReadAgain)
{
    const QByteArray before = "[HKEY_CURRENT_USER\\Software\\folistra]\n\"ContentKey\"=\"aaaa\"\n";
    const QByteArray after = "[HKEY_CURRENT_USER\\Software\\folistra]\n\"ContentKey\"=\"bbbb\"\n";
    const auto sleep = [] { QThread::msleep(60); }; // past the file system's clock tick
    const auto inPlace = [&](const QByteArray &bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // no truncation: the same inode
        f.write(bytes);
    };
    struct Case {
        const char *what;
        bool settleFirst; // the file's change lies well before the first read
        std::function<void()> change;
        QString expected;
    };
    const Case cases[] = {
        {"same size, in place, at once", false, [&] { inPlace(after); }, "bbbb"},
        {"same size, in place, later", true, [&] { inPlace(after); }, "bbbb"},
        {"same size and times, in place",
         true,
         [&] {
             struct stat st {};
             ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
             inPlace(after);
             const timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
         },
         "bbbb"},
        {"replaced by another file", true,
         [&] {
             QSaveFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(after + "; a comment\n");
             ASSERT_TRUE(f.commit());
         },
         "bbbb"},
        {"removed", true, [&] { ASSERT_TRUE(QFile::remove(file)); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        WriteFile(before);
        if (c.settleFirst)
            sleep();
        EXPECT_EQ(StoredKey(file), QStringLiteral("aaaa"));
        EXPECT_EQ(StoredKey(file), QStringLiteral("aaaa")); // kept, not changed by a second read
        c.change();
        EXPECT_EQ(StoredKey(file), c.expected);
        sleep();
        EXPECT_EQ(StoredKey(file), c.expected);
    }
}

TEST_F(RegistryTest, AWriteIsSeenByEveryReaderOfTheFile)
{
    WriteFile("[HKEY_CURRENT_USER\\Software\\folistra]\n\"ContentKey\"=\"aaaa\"\n");
    QThread::msleep(60);
    // One more name of the same file: another reader's view of it.
    const QString alias = dir.filePath("sub/../sub/./registry.ini");
    EXPECT_EQ(StoredKey(file), QStringLiteral("aaaa"));
    EXPECT_EQ(StoredKey(alias), QStringLiteral("aaaa"));

    TRegistry writer(file);
    ASSERT_TRUE(writer.OpenKey("Software\\folistra", false));
    writer.WriteString("ContentKey", "bbbb");
    EXPECT_EQ(StoredKey(file), QStringLiteral("bbbb"));
    EXPECT_EQ(StoredKey(alias), QStringLiteral("bbbb"));
    EXPECT_EQ(writer.ReadString("ContentKey"), QStringLiteral("bbbb"));

    TRegistry other(alias);
    ASSERT_TRUE(other.OpenKey("Software\\folistra", false));
    EXPECT_TRUE(other.DeleteValue("ContentKey"));
    EXPECT_FALSE(writer.ValueExists("ContentKey"));
    QThread::msleep(60);
    EXPECT_EQ(StoredKey(file), QString());
}

TEST_F(RegistryTest, EveryChangeReplacesTheFileAtomically)
{
    TRegistry reg(file);
    ASSERT_TRUE(reg.OpenKey("Software\\folistra", true));
    reg.WriteString("a", "first");
    const QByteArray before = ReadFile();

    // A reader holding the old file open keeps reading it whole: the change
    // comes as a new file renamed over the old one, never as a rewrite in place.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    struct stat oldStat {};
    ASSERT_EQ(::fstat(old.handle(), &oldStat), 0);

    reg.WriteString("b", QString(5000, QLatin1Char('x')));
    struct stat newStat {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &newStat), 0);
    EXPECT_NE(newStat.st_ino, oldStat.st_ino);
    EXPECT_EQ(old.readAll(), before);
    EXPECT_EQ(reg.ReadString("a"), QStringLiteral("first"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.filePath("sub")).entryList(QDir::Files), QStringList({"registry.ini"}));
}

TEST_F(RegistryTest, AFileThatCannotBeOpenedIsAnErrorAndIsNotReplaced)
{
    // A folder where the file should be: nothing can be read or written.
    QDir().mkpath(file);
    TRegistry reg(file);
    EXPECT_THROW(reg.OpenKey("Software\\x", true), ERegistryException);
    EXPECT_TRUE(QFileInfo(file).isDir());
}

TEST_F(RegistryTest, TheEnvironmentMovesTheDefaultFile)
{
    qputenv("FOLISTRA_REGISTRY", file.toUtf8());
    EXPECT_EQ(TRegistry::DefaultFilePath(), file);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\folistra", true));
        reg.WriteString("ContentKey", "abc");
    }
    EXPECT_TRUE(QFile::exists(file));
    qunsetenv("FOLISTRA_REGISTRY");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(TRegistry::DefaultFilePath(), dir.filePath("folistra/registry.ini"));
}

} // namespace
