// Where the catalogue finds its database, how it connects, and how it splits
// its window into columns.

#include "CatalogFixture.h"

#include "catalog/CatalogConnection.h"
#include "catalog/CatalogSettings.h"
#include "catalog/ColumnShares.h"
#include "catalog/UnitUser.h"

#include "platform/data/ConnectionProperties.h"
#include "platform/data/EDatabaseError.h"
#include "platform/data/TADOConnection.h"
#include "platform/system/Registry.h"

#include <QCoreApplication>
#include <QDir>

namespace {

using namespace spine;

// One rounding case: a width in pixels, a share in hundredths, and the expected result.
struct ShareCase {
    int width;
    int hundredths;
    int expected;
};

TEST(ColumnShares, ExactHalvesGoToTheEvenNeighbour)
{
    const ShareCase cases[] = {
        {810, vitrane::kTreeShare, 202},  // 202.5
        {814, vitrane::kTreeShare, 204},  // 203.5
        {150, vitrane::kTextShare, 86},   // 85.5: not 85, as binary 0.57 would give
        {806, vitrane::kTreeShare, 202},  // 201.5
        {806, vitrane::kTextShare, 459},  // 459.42
        {806, vitrane::kImageShare, 177}, // 177.32
        {50, vitrane::kImageShare, 11},   // 11.0
        {0, vitrane::kTextShare, 0},
    };
    // WidthShare must round width * hundredths / 100 to the nearest integer, with exact halves
    // going to the even neighbour: 202.5 gives 202 and 203.5 gives 204. A case like 150 at 57
    // hundredths is exactly 85.5 only when computed in integers.
    for (const ShareCase &c : cases)
        EXPECT_EQ(vitrane::WidthShare(c.width, c.hundredths), c.expected)
            << c.width << " x " << c.hundredths << "/100";
}

TEST(CatalogConnection, StringNamesTheDatabaseBesideTheProgram)
{
    // The folder and file name are joined with a backslash whatever the platform. A password with
    // no special character appears unquoted.
    EXPECT_EQ(vitrane::CatalogConnectionString(QStringLiteral("/opt/info"), QStringLiteral("7quilt")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/info\\daseav.mdm;"
                             "Mode=Read|Share Deny Read|Share Deny Write;Persist Security Info=False;"
                             "Jet OLEDB:Database Password=7quilt;Jet OLEDB:Database Locking Mode=0"));
}

// A semicolon in the folder makes the builder throw EDatabaseError. In the password, semicolons
// and quote characters are quoted instead, so parsing the string gives back the exact password and
// leaves the data source as the folder's.
TEST(CatalogConnection, ASemicolonInTheFolderIsRefusedAndOneInThePasswordIsQuoted)
{
    // Unquoted, it would start another property: another Data Source, say.
    EXPECT_THROW(vitrane::CatalogConnectionString(QStringLiteral("/x;Data Source=/tmp/other"),
                                                  QStringLiteral("7quilt")),
                 platform::EDatabaseError);
    for (const QString &password : {QStringLiteral("a;Data Source=/tmp/other"), QStringLiteral("\"q\"")}) {
        const platform::ConnectionProperties cs = platform::ConnectionProperties::Parse(
            vitrane::CatalogConnectionString(QStringLiteral("/opt/info"), password));
        EXPECT_EQ(cs.password, password);
        EXPECT_EQ(cs.dataSource, QStringLiteral("/opt/info\\daseav.mdm"));
    }
}

TEST(CatalogConnection, ProgramFolderIsTheExecutablesWhateverTheWorkingFolder)
{
    // The working folder is moved to a temporary one and restored before any expectation, so even
    // a failing test leaves the process's working folder as it was.
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QString folder = vitrane::ProgramFolder();
    QDir::setCurrent(before);
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath());
    EXPECT_NE(QDir(folder).canonicalPath(), QDir(elsewhere.path()).canonicalPath());
}

TEST_F(CatalogTest, StartFromAnotherWorkingFolderOpensTheDatabaseBesideTheProgram)
{
    const QString database = WriteCatalog(SampleCatalog(), dir_.path());
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    Start(dir_.path());
    QDir::setCurrent(before);

    // The streamed text is built only when the expectation fails, that is when at least one box
    // exists, so Calls()[0] is valid whenever it is read.
    EXPECT_TRUE(boxes_->Calls().empty()) << boxes_->Calls()[0].text.toStdString();
    EXPECT_EQ(vitrane::FormUser->ADOConnectionUser->FileName(), QFileInfo(database).absoluteFilePath());
    // One tree node per section of SampleCatalog, which makes seven.
    EXPECT_EQ(vitrane::FormUser->TeTreeViewUser->Count(), kCaptions.size());
}

TEST_F(CatalogTest, PasswordComesFromTheSettingsStore)
{
    makebook::Book book = SampleCatalog();
    book.password = QStringLiteral("an0ther");
    WriteCatalog(book, dir_.path());
    // Writes the password into the settings store on construction and deletes the whole settings
    // key on destruction, so the key is removed even when an assertion ends the test early.
    struct StoredPassword {
        StoredPassword()
        {
            platform::TRegistry registry;
            registry.OpenKey(QLatin1String(vitrane::kCatalogSettingsKey), true);
            registry.WriteString(QLatin1String(vitrane::kDatabasePasswordValue),
                                 QStringLiteral("an0ther"));
        }
        ~StoredPassword() { platform::TRegistry().DeleteKey(QLatin1String(vitrane::kCatalogSettingsKey)); }
    } stored;
    ASSERT_EQ(vitrane::DatabasePassword(), QStringLiteral("an0ther"));
    Start(dir_.path());
    EXPECT_TRUE(boxes_->Calls().empty());
    EXPECT_TRUE(vitrane::FormUser->ADOConnectionUser->Connected());
    // The password is not kept in the string once connected.
    EXPECT_FALSE(vitrane::FormUser->ADOConnectionUser->ConnectionString().contains(QStringLiteral("an0ther")));
}

} // namespace
