// The data layer on books made by makebook: connection strings and their
// failures, locking, the provider's naming of joined columns and exact
// counts for every query the programs run, record navigation, and memory.

#include "platform/data/DataAccessVersion.h"
#include "platform/data/EDatabaseError.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "tools/makebook/BookWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

// Defined before the include, because the header's codec declarations depend on it.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

using platform::EDatabaseError;
using platform::TADOConnection;
using platform::TADOQuery;
using Reason = EDatabaseError::Reason;

namespace {

// Builds the connection string the programs use. Later tests edit exact pieces of it by replace
// ("Mode=Read|", "Info=False", the provider name), so those substrings must stay as written. The
// password goes in as given, even when it is empty.
QString ConnectionText(const QString &source, const QString &password)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + source
           + QStringLiteral(";Mode=Read|Share Deny Read|Share Deny Write;Persist Security Info=False;"
                            "Jet OLEDB:Database Password=")
           + password + QStringLiteral(";Jet OLEDB:Database Locking Mode=0");
}

// Fourteen values: the given first one, then "1" to "13", one for each column the catalogue's
// table query names besides tbl.id.
QStringList Row14(const QString &first)
{
    QStringList v{first};
    for (int i = 1; i < 14; ++i)
        v << QString::number(i);
    return v;
}

class DataTest : public ::testing::Test {
protected:
    // Builds both books once for the whole suite in one temporary folder; every test opens these
    // files. Going by the expected results below, sections get ids from 1 and absindex from 0 in
    // the order they are added, so Глава 1 is id 2 and Приложение is id 4.
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        ASSERT_TRUE(dir_->isValid());

        makebook::Book reader;
        reader.AddAboutText(1, QStringLiteral("Книга"));
        reader.AddAboutText(2, QStringLiteral("Caption"));
        reader.AddAboutText(2, QStringLiteral("Caption again"));
        reader.AddAboutText(3, QStringLiteral("12632256"));
        reader.AddAboutData(4, QByteArray("{\\rtf1 About}"));
        reader.AddAboutData(5, QByteArray("\xFF\xD8jpeg", 6));
        const int intro = reader.AddSection(QStringLiteral("Введение"));
        const int ch1 = reader.AddSection(QStringLiteral("Глава 1"), intro);
        reader.AddSection(QStringLiteral("Глава 2"), intro);
        const int appendix = reader.AddSection(QStringLiteral("Приложение"));
        reader.AddDocument(10, "{\\rtf1 intro}", intro);
        reader.AddDocument(11, "{\\rtf1 one}", ch1);
        reader.AddDocument(12, "{\\rtf1 appendix}", appendix);
        // Linking doc 10 to the appendix as well gives conn two rows for section 4 and two
        // sections for doc 10 (absindex 0 and 3). It also gives four rows in the data-conn-doc
        // join.
        reader.sections[appendix].docs.append(10); // doc 10 shows in two sections
        // The last argument orders the pictures: by img.absindex, picture 21 comes first, then 20,
        // then 22.
        reader.AddPicture(20, QStringLiteral("Рис. 1 Схема"), "pic20", ch1, 1);
        reader.AddPicture(21, QStringLiteral("Фото"), "pic21", ch1, 0);
        reader.AddPicture(22, QStringLiteral("Рис. 2"), "pic22", appendix, 2);
        readerBook_ = makebook::WriteBook(reader, dir_->filePath("reader"));

        makebook::Book catalog;
        catalog.kind = makebook::BookKind::Catalog;
        catalog.catalogAbout = QByteArray("{\\rtf1 Catalogue about}");
        const int top = catalog.AddSection(QStringLiteral("Тракторы"));
        const int model = catalog.AddSection(QStringLiteral("МТЗ-82"), top);
        catalog.AddDocument(30, "{\\rtf1 tractors}", top);
        catalog.AddDocument(31, "{\\rtf1 mtz}", model);
        catalog.AddPicture(40, QStringLiteral("front"), "jpeg40", model);
        catalog.AddPicture(41, QStringLiteral("side"), "jpeg41", model);
        catalog.AddTableRow(50, Row14(QStringLiteral("МТЗ-82.1")), model);
        catalog.AddTableRow(51, Row14(QStringLiteral("МТЗ-82.2")), model);
        catalogBook_ = makebook::WriteBook(catalog, dir_->filePath("catalog"));
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    // Static so the books outlive each test. dir_ is a pointer because the folder is made in
    // SetUpTestSuite and removed, with the books, only by TearDownTestSuite.
    static QTemporaryDir *dir_;
    static makebook::WrittenBook readerBook_;
    static makebook::WrittenBook catalogBook_;
};

QTemporaryDir *DataTest::dir_ = nullptr;
makebook::WrittenBook DataTest::readerBook_;
makebook::WrittenBook DataTest::catalogBook_;

// Restores the working folder.
struct InFolder {
    // The working folder is process-wide, so it is put back on scope exit whatever the scope does,
    // including when Open throws.
    explicit InFolder(const QString &dir) : old(QDir::currentPath()) { QDir::setCurrent(dir); }
    ~InFolder() { QDir::setCurrent(old); }
    QString old;
};

struct QueryCase {
    bool catalog;
    const char *sql;
    int count;
    std::vector<const char *> names;   // must resolve
    std::vector<const char *> absent;  // must raise field-not-found
    const char *checkField;            // read on the first and last record
    const char *first;
    const char *last;
};

// Each statement must count its rows exactly and resolve the listed names. The absent names must
// raise FieldNotFound with a message that starts with the query's object name. The check field
// must read as the listed first and last values. A bare name shared by two joined tables is
// refused and must be qualified, while a qualified name is refused where only one table is read.
TEST_F(DataTest, EveryQueryOfTheProgramsNamesColumnsAndCountsExactly)
{
    const std::vector<QueryCase> cases = {
        {false, "select data from about where type_header=5", 1, {"data"}, {"text"}, "data", "\xFF\xD8jpeg", "\xFF\xD8jpeg"},
        {false, "select text from about where type_header=2", 2, {"text"}, {"data"}, "text", "Caption", "Caption again"},
        {false, "select text from about where type_header=1", 1, {"text"}, {}, "text", "Книга", "Книга"},
        {false, "select text from about where type_header=3", 1, {"text"}, {}, "text", "12632256", "12632256"},
        {false, "select data from about where type_header=4", 1, {"data"}, {}, "data", "{\\rtf1 About}", "{\\rtf1 About}"},
        {false, "select text from about where type_header=7", 0, {"text"}, {}, "text", "", ""},
        {false, "select parent,caption from data order by absindex", 4, {"parent", "caption"}, {"id"}, "caption", "Введение", "Приложение"},
        {false, "select id,caption,parent from data where absindex=1;", 1, {"id", "caption", "parent"}, {}, "id", "2", "2"},
        {false, "select * from conn,doc where conn.id_data=4 and conn.id_doc=doc.id;", 2, {"doc", "conn.id", "doc.id", "absindex"}, {"id"}, "doc.id", "12", "10"},
        {false, "select * from conn,img where conn.id_img=img.id and conn.id_data=2 ORDER BY img.absindex;", 2, {"img.id", "name", "img", "absindex"}, {"id"}, "img.id", "21", "20"},
        {false, "select * from img where img.id=22;", 1, {"name", "img", "id"}, {"img.id"}, "name", "Рис. 2", "Рис. 2"},
        {false, "select name,id from img order by absindex", 3, {"name", "id"}, {}, "id", "21", "22"},
        {false, "select * from data order by absindex;", 4, {"caption", "absindex"}, {"data.absindex"}, "absindex", "0", "3"},
        {false, "select * from data,conn,doc where data.id=conn.id_data and conn.id_doc=doc.id order by data.absindex;", 4, {"doc", "data.absindex", "caption", "doc.absindex"}, {"absindex", "id"}, "data.absindex", "0", "3"},
        {false, "select absindex from data,conn where data.id=conn.id_data and conn.id_doc=10 ORDER by absindex;", 2, {"absindex"}, {"data.absindex"}, "absindex", "0", "3"},
        {true, "select parent,caption from data order by absindex", 2, {"parent", "caption"}, {}, "caption", "Тракторы", "МТЗ-82"},
        {true, "select id,caption,parent from data where absindex=1;", 1, {"id", "caption", "parent"}, {}, "parent", "0", "0"},
        {true, "select * from conn,doc where conn.id_data=2 and conn.id_doc=doc.id;", 1, {"doc"}, {}, "doc", "{\\rtf1 mtz}", "{\\rtf1 mtz}"},
        {true, "select * from conn,img where conn.id_img=img.id and conn.id_data=2;", 2, {"img", "img.id"}, {}, "img", "jpeg40", "jpeg41"},
        {true, "select * from conn,tbl where conn.id_tbl=tbl.id and conn.id_data=2;", 2,
         {"modify", "SPT", "TD/CHK", "RO", "M", "MKM", "KP", "SHIN", "CM", "PM", "P", "MC", "PZC", "PGC", "tbl.id"}, {}, "modify", "МТЗ-82.1", "МТЗ-82.2"},
        {true, "select img from conn,img where conn.id_img=img.id and conn.id_data=2;", 2, {"img"}, {}, "img", "jpeg40", "jpeg41"},
        {true, "select *  from data,conn,doc where data.id=conn.id_data and conn.id_doc=doc.id order by data.absindex;", 2, {"doc", "data.absindex", "caption"}, {"absindex"}, "caption", "Тракторы", "МТЗ-82"},
        {true, "SELECT *  from about;", 1, {"about"}, {}, "about", "{\\rtf1 Catalogue about}", "{\\rtf1 Catalogue about}"},
    };

    // Opened inside the block so that the relative name daseav.mdm resolves against the book's
    // folder. The connection stays open after the folder is restored.
    TADOConnection readerDb;
    {
        // The reader names its file relative to the working folder.
        InFolder in(QFileInfo(readerBook_.database).absolutePath());
        readerDb.SetConnectionString(ConnectionText(QStringLiteral("daseav.mdm"), readerBook_.password));
        readerDb.Open();
    }
    TADOConnection catalogDb;
    // The catalogue appends "\daseav.mdm" to its folder.
    catalogDb.SetConnectionString(ConnectionText(QFileInfo(catalogBook_.database).absolutePath()
                                                     + QStringLiteral("\\daseav.mdm"),
                                                 catalogBook_.password));
    // The catalogue path is the folder plus a backslash and the file name, so Open must take the
    // backslash as a separator for this to connect.
    catalogDb.Open();

    for (const QueryCase &c : cases) {
        SCOPED_TRACE(c.sql);
        TADOQuery q;
        // This name appears in the field-not-found message checked below.
        q.setObjectName(QStringLiteral("ADOQueryText"));
        q.SetConnection(c.catalog ? &catalogDb : &readerDb);
        q.SQL().Clear();
        q.SQL().Add(QString::fromUtf8(c.sql));
        q.Open();
        EXPECT_EQ(q.RecordCount(), c.count);
        for (const char *n : c.names)
            EXPECT_NE(q.FindField(QString::fromUtf8(n)), nullptr) << n;
        for (const char *n : c.absent) {
            try {
                q.FieldByName(QString::fromUtf8(n));
                ADD_FAILURE() << "found " << n;
            } catch (const EDatabaseError &e) {
                EXPECT_EQ(e.reason(), Reason::FieldNotFound);
                EXPECT_EQ(std::string(e.what()), "ADOQueryText: Field '" + std::string(n) + "' not found");
            }
        }
        const QString field = QString::fromUtf8(c.checkField);
        // With no rows, as for type_header=7, First and Last still read the field as an empty
        // string rather than throwing.
        q.First();
        EXPECT_EQ(q.FieldByName(field).AsString(), QString::fromUtf8(c.first));
        q.Last();
        EXPECT_EQ(q.FieldByName(field).AsString(), QString::fromUtf8(c.last));
    }
}

// Each string must fail Open with its reason and a message containing the phrase, never containing
// the password. The connection must stay closed and keep the string it was given.
TEST_F(DataTest, ConnectingFailsWithAMessageThatSaysWhy)
{
    QTemporaryDir tmp;
    const QString text = tmp.filePath("notes.mdm");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("This is a text file, not a database.\n");
    }
    const QString empty = tmp.filePath("empty.mdm");
    // Opening for writing creates the file with zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    // Exactly one page of noise: shaped like a database, readable by none.
    const QString noise = tmp.filePath("noise.mdm");
    {
        QFile f(noise);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray page(1024, '\0');
        for (int i = 0; i < page.size(); ++i)
            page[i] = char((i * 131 + 7) % 251);
        f.write(page);
    }
    // Not the book's password; the loop below requires that no error message contains it.
    const QString secret = QStringLiteral("Sekr3t-Wort");
    const QString db = readerBook_.database;

    struct Case {
        QString connection;
        Reason reason;
        const char *says;
    };
    // Noise is the only bad file expected to give WrongPassword, with a message saying it is not a
    // database, while a text or empty file gives NotADatabase. ReadWrite mode and a string without
    // Data Source are refused as BadConnectionString.
    const std::vector<Case> cases = {
        {ConnectionText(db, secret), Reason::WrongPassword, "Not a valid password"},
        {ConnectionText(db, QString()), Reason::WrongPassword, "Not a valid password"},
        {ConnectionText(tmp.filePath("gone.mdm"), secret), Reason::MissingFile, "Could not find file"},
        {ConnectionText(text, secret), Reason::NotADatabase, "Unrecognized database format"},
        {ConnectionText(empty, secret), Reason::NotADatabase, "Unrecognized database format"},
        {ConnectionText(noise, secret), Reason::WrongPassword, "is not a database"},
        {ConnectionText(db, secret).replace("Microsoft.Jet.OLEDB.4.0", "SQLOLEDB"), Reason::UnknownProvider, "Provider 'SQLOLEDB' cannot be found"},
        {ConnectionText(db, secret).replace("Mode=Read|", "Mode=ReadWrite|"), Reason::BadConnectionString, "reading only"},
        {QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=") + secret, Reason::BadConnectionString, "no Data Source"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        TADOConnection conn;
        conn.SetConnectionString(c.connection);
        try {
            conn.Open();
            ADD_FAILURE() << "connected";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.reason(), c.reason);
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << e.what();
            EXPECT_FALSE(message.contains(secret)) << e.what();
        }
        EXPECT_FALSE(conn.Connected());
        EXPECT_EQ(conn.ConnectionString(), c.connection); // unchanged by a failure
    }
}

// While the connection is open, the stored string drops its Password part and ends with the
// locking mode. With Persist Security Info=True it is kept word for word.
TEST_F(DataTest, ConnectedStringForgetsThePasswordUnlessAskedToKeepIt)
{
    const QString pw = catalogBook_.password;
    TADOConnection conn;
    conn.SetConnectionString(ConnectionText(catalogBook_.database, pw));
    conn.Open();
    EXPECT_FALSE(conn.ConnectionString().contains(QStringLiteral("Password")));
    EXPECT_TRUE(conn.ConnectionString().endsWith(QStringLiteral("Persist Security Info=False;Jet OLEDB:Database Locking Mode=0")));
    // Setting an empty string throws here, with the connection open.
    EXPECT_THROW(conn.SetConnectionString(QString()), EDatabaseError);
    conn.Close();

    const QString keep = ConnectionText(catalogBook_.database, pw).replace("Info=False", "Info=True");
    conn.SetConnectionString(keep);
    conn.Open();
    EXPECT_EQ(conn.ConnectionString(), keep);
}

// A book can be held by one connection at a time. A second connection in this process, a child
// process, and this process while a child holds the book are each refused with LockedFile. Once
// the holder is gone, the same connection object opens.
TEST_F(DataTest, ASecondConnectionIsRefusedFromThisProcessAndFromAnother)
{
    const QString text = ConnectionText(readerBook_.database, readerBook_.password);
    TADOConnection first;
    first.SetConnectionString(text);
    first.Open();

    TADOConnection second;
    second.SetConnectionString(text);
    try {
        second.Open();
        ADD_FAILURE() << "second connection opened";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.reason(), Reason::LockedFile);
    }

    // A child process is refused while this one holds the file.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The forked child tries the same string while this process holds the file. Its exit status
    // carries the outcome, and it is 0 only for a LockedFile refusal.
    if (pid == 0) {
        int code = 2;
        try {
            TADOConnection c;
            c.SetConnectionString(text);
            c.Open();
            code = 1;
        } catch (const EDatabaseError &e) {
            code = e.reason() == Reason::LockedFile ? 0 : 3;
        }
        // _exit runs none of the destructors or exit handlers the forked copy inherited from the
        // test process, and flushes no stdio buffers copied from it.
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "child: 1 connected, 3 another error";

    // The file still answers through the first connection.
    TADOQuery q;
    q.SetConnection(&first);
    q.SQL().Add(QStringLiteral("select * from data order by absindex;"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 4);
    // Closing the connection also closes its query, as q going inactive shows.
    first.Close();
    EXPECT_FALSE(q.Active()); // closing the connection closed its query

    // And the other way round: a child holds it, this process is refused.
    int toChild[2], fromChild[2];
    // fromChild carries one byte: 'y' once the child holds the file, or 'n' if its Open threw.
    // toChild keeps the child, and so its connection, alive until the parent has made its attempt.
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(fromChild), 0);
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        char c = 'n';
        try {
            TADOConnection held;
            held.SetConnectionString(text);
            held.Open();
            c = 'y';
            (void)!write(fromChild[1], &c, 1);
            (void)!read(toChild[0], &c, 1); // until the parent is done
        } catch (...) {
            (void)!write(fromChild[1], &c, 1);
        }
        _exit(0);
    }
    char ready = 0;
    // Blocks until the child has reported, so the parent's attempt below never races the child's
    // Open.
    ASSERT_EQ(read(fromChild[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'y');
    try {
        second.Open();
        ADD_FAILURE() << "opened a file a child holds";
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.reason(), Reason::LockedFile);
    }
    (void)!write(toChild[1], "x", 1);
    // The byte written just before releases the child. Waiting for it to exit makes sure its
    // connection is gone before the last Open.
    waitpid(pid, &status, 0);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        close(fd);

    // The same object whose Open failed twice opens now, so a failed Open leaves it usable.
    second.Open(); // free again
    EXPECT_TRUE(second.Connected());
}

// Steps a query over the four sections the way the old data sets stepped: Bof and Eof flags,
// RecNo, MoveBy counts and Prior. The opened and closed signals are counted along the way.
TEST_F(DataTest, RecordsMoveLikeTheOldDataSets)
{
    TADOConnection conn;
    conn.SetConnectionString(ConnectionText(readerBook_.database, readerBook_.password));
    TADOQuery q;
    q.setObjectName(QStringLiteral("ADOQueryTree"));
    int opened = 0, closed = 0;
    QObject::connect(&q, &TADOQuery::opened, [&] { ++opened; });
    QObject::connect(&q, &TADOQuery::closed, [&] { ++closed; });
    q.SetConnection(&conn);
    EXPECT_THROW(q.RecordCount(), EDatabaseError);
    q.SQL().Add(QStringLiteral("select * from data"));
    q.SQL().Add(QStringLiteral("order by absindex;"));
    // The two SQL lines run as one statement, and Open connects the closed connection first.
    q.Open(); // connects the connection
    EXPECT_TRUE(conn.Connected());
    EXPECT_EQ(opened, 1);

    // Field names resolve without regard to case.
    auto caption = [&] { return q.FieldByName(QStringLiteral("CAPTION")).AsString(); };
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecNo(), 1);
    EXPECT_EQ(caption(), QStringLiteral("Введение"));
    q.Next();
    q.Next();
    EXPECT_EQ(q.FieldByName(QStringLiteral("absindex")).AsInteger(), 2);
    q.Prior(); // steps back through a re-run statement
    EXPECT_EQ(caption(), QStringLiteral("Глава 1"));
    EXPECT_FALSE(q.Bof());
    // From record 2, MoveBy(10) stops on record 4 and returns 2, the steps taken. Trying to pass
    // the end sets Eof while the last record stays current, so MoveBy(1) then returns 0 and
    // MoveBy(-10) returns -3.
    EXPECT_EQ(q.MoveBy(10), 2);
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.RecNo(), 4);
    EXPECT_EQ(q.MoveBy(1), 0);
    EXPECT_EQ(q.MoveBy(-10), -3);
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(caption(), QStringLiteral("Введение"));
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    // Last sets Eof at once, and Next from there keeps the last record current.
    q.Last();
    EXPECT_TRUE(q.Eof());
    q.Next();
    EXPECT_EQ(caption(), QStringLiteral("Приложение"));

    // Changing the SQL closes the query; an empty result has no record.
    q.SQL().Clear();
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(closed, 1);
    q.SQL().Add(QStringLiteral("select id,caption,parent from data where absindex=99;"));
    q.Open();
    // On an empty result, RecNo is 0 and both flags are set. A field reads as null, or as 0 when
    // read as an integer.
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_TRUE(q.Eof() && q.Bof());
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_TRUE(q.FieldByName(QStringLiteral("caption")).IsNull());
    EXPECT_EQ(q.FieldByName(QStringLiteral("id")).AsInteger(), 0);
    q.Next();
    EXPECT_TRUE(q.Eof());

    // Reopening an open query: closed, the one new line, opened again.
    q.Reopen(QStringLiteral("select caption from data where absindex=1;"));
    // closed goes from 1 to 2 and opened from 2 to 3; the Open of the empty query is counted too.
    // The SQL is left with the single given line.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(q.SQL().Count(), 1);
    EXPECT_EQ(caption(), QStringLiteral("Глава 1"));

    // Text that is not a number.
    q.Close();
    q.SQL().SetText(QStringLiteral("select caption from data where absindex=0"));
    q.Open();
    try {
        // The text of the current record, 'Введение', is not a number, so AsInteger throws
        // NotAnInteger with the value quoted at the start of the message.
        q.FieldByName(QStringLiteral("caption")).AsInteger();
        ADD_FAILURE();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.reason(), Reason::NotAnInteger);
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("'Введение' is not a valid integer value")));
    }
    q.Close();
    // Moving a closed query throws DatasetClosed.
    try {
        q.First();
        ADD_FAILURE();
    } catch (const EDatabaseError &e) {
        EXPECT_EQ(e.reason(), Reason::DatasetClosed);
    }
}

TEST_F(DataTest, OnlyOneReadingStatementRuns)
{
    TADOConnection conn;
    conn.SetConnectionString(ConnectionText(readerBook_.database, readerBook_.password));
    const char *refused[] = {
        "delete from data",
        "insert into data (caption) values ('x')",
        "update data set caption='x'",
        "select * from data; delete from data",
        "attach database 'other.db' as other",
        "pragma writable_schema=1",
        "create table t (a)",
        "",
        "select * from nowhere",
    };
    for (const char *sql : refused) {
        SCOPED_TRACE(sql);
        TADOQuery q;
        q.SetConnection(&conn);
        q.SQL().Add(QString::fromUtf8(sql));
        EXPECT_THROW(q.Open(), EDatabaseError);
        EXPECT_FALSE(q.Active());
    }
    TADOQuery ok;
    ok.SetConnection(&conn);
    // Trailing semicolons with nothing between them still count as one statement; the count of
    // sections is 4.
    ok.SQL().Add(QStringLiteral("select count(*) as n from data;;"));
    ok.Open();
    EXPECT_EQ(ok.FieldByName(QStringLiteral("n")).AsInteger(), 4);
}

TEST_F(DataTest, ASessionLeavesTheFileUntouched)
{
    // A SHA-256 of the whole file, compared before and after together with the modification time.
    auto digest = [](const QString &path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = digest(readerBook_.database);
    const QDateTime modified = QFileInfo(readerBook_.database).lastModified();
    {
        // The block ends the query and the connection before the file is checked, so anything they
        // write on close is caught too.
        TADOConnection conn;
        conn.SetConnectionString(ConnectionText(readerBook_.database, readerBook_.password));
        TADOQuery q;
        q.SetConnection(&conn);
        q.SQL().Add(QStringLiteral("select * from data,conn,doc where data.id=conn.id_data and conn.id_doc=doc.id order by data.absindex;"));
        q.Open();
        for (int i = 0; i < q.RecordCount(); ++i, q.Next())
            q.FieldByName(QStringLiteral("doc")).AsBytes();
    }
    EXPECT_EQ(digest(readerBook_.database), before);
    EXPECT_EQ(QFileInfo(readerBook_.database).lastModified(), modified);
    // No rollback journal is left next to the book.
    EXPECT_FALSE(QFile::exists(readerBook_.database + QStringLiteral("-journal")));
}

// The bound of 8 MiB below is a quarter of the 32 MiB read, so holding even eight documents at
// once would fail it.
TEST_F(DataTest, WalkingAllDocumentsHoldsAboutOneAtATime)
{
    // 32 documents of 1 MiB: the walk must not hold them together.
    QTemporaryDir tmp;
    makebook::Book big;
    big.kind = makebook::BookKind::Catalog;
    const int docs = 32;
    const qsizetype size = 1 << 20;
    for (int i = 0; i < docs; ++i) {
        const int s = big.AddSection(QStringLiteral("Section %1").arg(i));
        big.AddDocument(100 + i, QByteArray(size, char('a' + i % 26)), s);
    }
    const auto out = makebook::WriteBook(big, tmp.path());

    TADOConnection conn;
    conn.SetConnectionString(ConnectionText(out.database, out.password));
    TADOQuery q;
    q.SetConnection(&conn);
    q.SQL().Add(QStringLiteral("select *  from data,conn,doc where data.id=conn.id_data and conn.id_doc=doc.id order by data.absindex;"));
    // The connection is opened before the high-water mark is reset, so the mark covers only the
    // query and the walk.
    conn.Open();
    // Passing 1 resets the engine's high-water mark to its current use.
    sqlite3_memory_highwater(1);
    q.Open();
    ASSERT_EQ(q.RecordCount(), docs);
    qint64 total = 0;
    for (int i = 0; i < q.RecordCount(); ++i, q.Next()) {
        // Rows come in section order, absindex 0 to 31.
        EXPECT_EQ(q.FieldByName(QStringLiteral("data.absindex")).AsInteger(), i);
        total += q.FieldByName(QStringLiteral("doc")).AsBytes().size();
    }
    EXPECT_EQ(total, qint64(docs) * size);
    // The engine's own accounting: its page cache plus a few rows.
    EXPECT_LT(sqlite3_memory_highwater(0), 8 * size);
}

TEST(DataAccessVersion, IsADottedNumber)
{
    // Digits, a dot and digits, then any number of further dotted groups.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)*$"))
                    .match(platform::LinkedDataAccessVersion())
                    .hasMatch())
        << qPrintable(platform::LinkedDataAccessVersion());
}

} // namespace
