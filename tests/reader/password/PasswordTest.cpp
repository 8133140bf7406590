// The reader's database password: the carrier's bytes key the database as they
// are, through makebook and through a file keyed from outside by the sqlcipher
// command-line tool; the connection string carries any of them.

#include "ReaderFixture.h"

#include "platform/data/ConnectionProperties.h"
#include "platform/data/EDatabaseError.h"
#include "platform/system/Application.h"
#include "reader/StartupSequence.h"
#include "reader/ReaderConnection.h"
#include "reader/UnitWelCome.h"
#include "tests/SqlcipherTool.h"
#include "tools/makebook/BookWriter.h"
#include "tools/makebook/Carrier.h"

#include <QDir>
#include <QFile>

namespace {

using platform::Application;
using platform::ConnectionProperties;
using platform::EDatabaseError;

struct PasswordCase {
    const char *name;
    QByteArray bytes;
};

const PasswordCase kPasswords[] = {
    {"ascii", "tr1Vela-Osk"},
    {"high_bytes", QByteArray("\xCF\xE0\xF0\xEE\xEB\xFC-\x80\xA0\xFF", 10)}, // cp1251 text, 0x80, NBSP, 0xFF
    {"quote", "it's"},
    {"leading_quote", "'both\"kinds'"},
    {"equals", "a=b==c"},
    {"spaces", " two words "},
    {"semicolon", "x;Mode=ReadWrite;y"},
    {"low_bytes", QByteArray("\x01\x1F\x7F\t", 4)},
};

void PrintTo(const PasswordCase &c, std::ostream *os)
{
    *os << c.name;
}

std::string CaseName(const ::testing::TestParamInfo<PasswordCase> &info)
{
    return info.param.name;
}

// The statements as the sqlcipher tool reads them: the password's bytes stand
// exactly as they are inside the quotes.
QByteArray KeyStatement(const char *pragma, const QByteArray &password)
{
    QByteArray literal = password;
    literal.replace('\'', "''");
    return QByteArray("PRAGMA ") + pragma + "='" + literal + "';\n";
}

using testtools::RunSqlcipher;

class ReaderPassword : public spine::ReaderTest, public ::testing::WithParamInterface<PasswordCase> {
protected:
    // Runs the reader's start-up on the working folder; true when it connected.
    bool StartsAndConnects()
    {
        bool connected = false;
        RunStartup([&] { connected = folistra::FormWelcome->ADOConnectionUser->Connected(); });
        EXPECT_FALSE(folistra::StartupState().failed) << folistra::StartupState().error.toStdString();
        Application().DestroyForms();
        Application().Reset();
        return connected;
    }

    QString Database() const { return QDir(work_.path()).filePath(QStringLiteral("daseav.mdm")); }
};

TEST_P(ReaderPassword, TheCarrierHoldsTheBytesAndTheConnectionStringGivesThemBack)
{
    const QByteArray &password = GetParam().bytes;
    // Read back through the reader's own decode, from a file as at start-up.
    const QString carrierPath = QDir(work_.path()).filePath(QStringLiteral("direct.bmp"));
    QFile carrier(carrierPath);
    ASSERT_TRUE(carrier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    carrier.write(makebook::MakeCarrier(password));
    carrier.close();
    EXPECT_EQ(folistra::ReadCarrierPasswordFrom(carrierPath), password);

    const ConnectionProperties cs =
        ConnectionProperties::Parse(folistra::ReaderConnectionString(password));
    EXPECT_TRUE(cs.hasPassword);
    EXPECT_EQ(platform::DatabaseKeyBytes(cs.password, platform::PasswordEncoding::Latin1), password);
    EXPECT_EQ(cs.dataSource, QStringLiteral("daseav.mdm"));
    EXPECT_FALSE(cs.modeWrite);
    EXPECT_TRUE(cs.denyRead);
    EXPECT_EQ(cs.lockingMode, 0);
    EXPECT_FALSE(cs.WithoutPassword().contains(QStringLiteral("ReadWrite")));
}

TEST_P(ReaderPassword, AMakebookBookIsKeyedWithTheRawBytesAndOpens)
{
    makebook::Book book = spine::SmallBook();
    book.password = QString::fromLatin1(GetParam().bytes);
    WriteBook(book);

    EXPECT_TRUE(StartsAndConnects());
    // Another SQLCipher program keyed with the same bytes reads it.
    const QByteArray out = RunSqlcipher(
        Database(), KeyStatement("key", GetParam().bytes) + "SELECT count(*) FROM data;\n");
    EXPECT_EQ(out.trimmed(), QByteArray::number(book.sections.size()));
}

TEST_P(ReaderPassword, ABookKeyedFromOutsideWithTheRawBytesOpens)
{
    const makebook::Book book = spine::SmallBook();
    WriteBook(book);
    // Rekeyed by the sqlcipher tool, and the carrier made to hide the new bytes.
    RunSqlcipher(Database(), KeyStatement("key", book.EffectivePassword().toLatin1())
                                 + KeyStatement("rekey", GetParam().bytes));
    QFile carrier(QDir(work_.path()).filePath(QStringLiteral("direct.bmp")));
    ASSERT_TRUE(carrier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    carrier.write(makebook::MakeCarrier(GetParam().bytes));
    carrier.close();

    EXPECT_TRUE(StartsAndConnects());
}

INSTANTIATE_TEST_SUITE_P(Passwords, ReaderPassword, ::testing::ValuesIn(kPasswords), CaseName);

// The same bytes taken as UTF-8 are another key: a high-byte password keyed
// raw does not open that way.
TEST(ReaderPasswordBytes, UTF8FormOfHighBytesIsAnotherKey)
{
    const QByteArray raw("\xCF\xE0\xF0\xEE\xEB\xFC", 6);
    const QString text = QString::fromLatin1(raw);
    EXPECT_EQ(platform::DatabaseKeyBytes(text, platform::PasswordEncoding::Latin1), raw);
    EXPECT_NE(platform::DatabaseKeyBytes(text, platform::PasswordEncoding::Utf8), raw);
    EXPECT_THROW(platform::DatabaseKeyBytes(QStringLiteral("пароль"), platform::PasswordEncoding::Latin1),
                 EDatabaseError);
}

// Quoted values in the connection string.
struct QuotedCase {
    const char *text;
    const char *password; // nullptr: refused
};

TEST(ConnectionStringQuoting, QuotedValuesReadBackAndBadOnesAreRefused)
{
    const QuotedCase cases[] = {
        {"Jet OLEDB:Database Password=\"a;b\";Mode=Read", "a;b"},
        {"Jet OLEDB:Database Password='a;b'  ;Mode=Read", "a;b"},
        {"Jet OLEDB:Database Password=\"say \"\"hi\"\"\"", "say \"hi\""},
        {"Jet OLEDB:Database Password='it''s'", "it's"},
        {"Jet OLEDB:Database Password=\"\"", ""},
        {"Jet OLEDB:Database Password= 'lead", " 'lead"},      // not quoted: a blank comes first
        {"Jet OLEDB:Database Password=in'side\";Mode=Read", "in'side\""},
        {"Jet OLEDB:Database Password=\"open;Mode=Read", nullptr},
        {"Jet OLEDB:Database Password=\"a\"b;Mode=Read", nullptr},
    };
    for (const QuotedCase &c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.password) {
            EXPECT_THROW(ConnectionProperties::Parse(QString::fromUtf8(c.text)), EDatabaseError);
            continue;
        }
        const ConnectionProperties cs = ConnectionProperties::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(cs.password, QString::fromUtf8(c.password));
        EXPECT_FALSE(cs.WithoutPassword().contains(QStringLiteral("Password")));
    }
    for (const PasswordCase &p : kPasswords) {
        const QString value = QString::fromLatin1(p.bytes);
        const ConnectionProperties cs = ConnectionProperties::Parse(
            QStringLiteral("Jet OLEDB:Database Password=") + platform::QuoteConnectionValue(value)
            + QStringLiteral(";Mode=Read"));
        EXPECT_EQ(cs.password, value) << p.name;
        EXPECT_FALSE(cs.modeWrite) << p.name;
    }
}

} // namespace
