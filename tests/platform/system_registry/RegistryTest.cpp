// The settings store: ordered, case-insensitive, persistent, with the old
// registry object's rules for open keys and typed values.

#include "platform/system/Registry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::ERegistryException;
using platform::TRegistry;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath("sub/registry.ini");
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

    // A damaged file is reported, not silently emptied.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\"broken\"=\"unterminated\n");
    f.close();
    EXPECT_THROW(reg.ReadString("s"), ERegistryException);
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
