// How TADOQuery::Open counts: the programs' queries over documents and
// pictures read none of those blobs to count (the bytes read from the file
// are measured under SQLite, below the cipher), and the count stays exact
// for texts with an ORDER BY, LIMIT, quotes, comments and trailing ';'.

#include "platform/data/RowCountText.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "tools/makebook/BookWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace {

using platform::TADOConnection;
using platform::TADOQuery;

// A file system layer over the default one that adds up the bytes read from
// main database files: every page the engine (and so the cipher) reads.
namespace counting {

sqlite3_vfs *g_real = nullptr;
sqlite3_vfs g_vfs;
std::atomic<qint64> g_mainBytesRead{0};

struct File {
    sqlite3_file base;
    sqlite3_file *real;
    bool mainDb;
};

sqlite3_file *Real(sqlite3_file *f)
{
    return reinterpret_cast<File *>(f)->real;
}

int Close(sqlite3_file *f)
{
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    if (reinterpret_cast<File *>(f)->mainDb)
        g_mainBytesRead += amount;
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file *f, sqlite3_int64 size)
{
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file *f, int flags)
{
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file *f, int level)
{
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file *f, int level)
{
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file *f, int *out)
{
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file *f, int op, void *arg)
{
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file *f)
{
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file *f)
{
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// Version 1: no shared memory, no memory mapping (books are read in rollback
// mode with mapping off).
const sqlite3_io_methods kMethods = {1,         Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock,
                                     CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
                                     nullptr,   nullptr, nullptr, nullptr, nullptr, nullptr};

int Open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *f = reinterpret_cast<File *>(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + sizeof(File));
    f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    if (f->real->pMethods)
        f->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs *, const char *name, int syncDir)
{
    return g_real->xDelete(g_real, name, syncDir);
}
int Access(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return g_real->xAccess(g_real, name, flags, out);
}
int FullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return g_real->xFullPathname(g_real, name, size, out);
}

// Makes the counting layer the default for every connection opened after.
void Install()
{
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.iVersion = 1;
    g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_vfs.zName = "counting";
    g_vfs.pNext = nullptr;
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    ASSERT_EQ(sqlite3_vfs_register(&g_vfs, 1), SQLITE_OK);
}

} // namespace counting

QString ConnectionText(const makebook::WrittenBook &out)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Mode=Read;"
                          "Jet OLEDB:Database Password=%2")
        .arg(out.database, out.password);
}

constexpr qsizetype kDocBytes = 160 * 1024;
constexpr qsizetype kPictureBytes = 200 * 1024;

// Six sections with a 160 KiB document each (filled with 'a', 'b', ...), and
// three 200 KiB pictures ('A', 'B', 'C') linked to the section with data.id 3,
// stored in the reverse of their absindex order.
makebook::WrittenBook WriteBigBook(const QString &dir, bool bare)
{
    makebook::Book book;
    book.kind = makebook::BookKind::Catalog;
    book.catalogAbout = QByteArray("{\\rtf1 about}");
    for (int i = 0; i < 6; ++i)
        book.AddDocument(1000 + i, QByteArray(kDocBytes, char('a' + i)),
                         book.AddSection(QStringLiteral("Раздел %1").arg(i)));
    for (int k = 0; k < 3; ++k)
        book.AddPicture(200 + k, QStringLiteral("Рис. %1").arg(k), QByteArray(kPictureBytes, char('A' + k)), 2,
                        2 - k);
    makebook::WriteOptions options;
    options.bareLayout = bare;
    return makebook::WriteBook(book, dir, options);
}

struct BlobCase {
    const char *name;
    bool bare;
    const char *sql;
    const char *blob;  // the blob column read on every record
    std::string fills; // the first byte of each record's blob, in order
    qsizetype bytes;   // each record's blob size
};

void PrintTo(const BlobCase &c, std::ostream *os)
{
    *os << c.name;
}

// The counting layer goes under every connection, so it is installed before
// the first one opens (the connections' own file layer wraps the default
// layer it finds then).
class CountingLayer : public ::testing::Environment {
public:
    void SetUp() override { counting::Install(); }
};
::testing::Environment *const g_countingLayer = ::testing::AddGlobalTestEnvironment(new CountingLayer);

class OpenReadsNoBlob : public ::testing::TestWithParam<BlobCase> {};

// Open's count reads a small part of what the rows' blobs take; the walk
// then reads every blob, once.
TEST_P(OpenReadsNoBlob, ToCount)
{
    const BlobCase &c = GetParam();
    QTemporaryDir dir;
    const makebook::WrittenBook out = WriteBigBook(dir.path(), c.bare);
    TADOConnection connection; // a fresh page cache
    connection.SetConnectionString(ConnectionText(out));
    connection.Open();
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add(QString::fromUtf8(c.sql));

    const qint64 before = counting::g_mainBytesRead;
    query.Open();
    const qint64 opening = counting::g_mainBytesRead - before;
    const int records = int(c.fills.size());
    ASSERT_EQ(query.RecordCount(), records);
    const qint64 blobs = qint64(records) * c.bytes;
    EXPECT_LT(opening * 8, blobs) << "Open read " << opening << " bytes; the blobs take " << blobs;

    const qint64 walkStart = counting::g_mainBytesRead;
    QByteArray order;
    for (; !query.Eof(); query.Next()) {
        const QByteArray bytes = query.FieldByName(QString::fromLatin1(c.blob)).AsBytes();
        ASSERT_EQ(bytes.size(), c.bytes);
        order += bytes.front();
    }
    EXPECT_EQ(order.toStdString(), c.fills);
    const qint64 walking = counting::g_mainBytesRead - walkStart;
    EXPECT_GE(walking, blobs); // the measure sees blob reads
    EXPECT_LT(walking, blobs * 3 / 2);
}

// The programs' queries that carry documents and pictures: the walk over all
// documents, a section's documents, the catalogue strip's and the reader's
// section pictures, the viewer's picture. On the bare layout (no keys, no
// indexes) the joins are scanned. (A whole book without keys, past the scan
// budget, is counted with automatic indexes, which copy the tables, blobs
// included, as the statement's own do: no case here.)
const BlobCase kBlobCases[] = {
    {"all_documents", false,
     "select * from data,conn,doc where data.id=conn.id_data and conn.id_doc=doc.id order by data.absindex;",
     "doc", "abcdef", kDocBytes},
    {"all_documents_bare", true,
     "select *  from data,conn,doc where data.id=conn.id_data and conn.id_doc=doc.id order by data.absindex;",
     "doc", "abcdef", kDocBytes},
    {"section_documents", false, "select * from conn,doc where conn.id_data=4 and conn.id_doc=doc.id;", "doc",
     "d", kDocBytes},
    {"section_documents_bare", true, "select * from conn,doc where conn.id_data=4 and conn.id_doc=doc.id;", "doc",
     "d", kDocBytes},
    {"strip", false, "select * from conn,img where conn.id_img=img.id and conn.id_data=3;", "img", "ABC",
     kPictureBytes},
    {"section_pictures_in_order", false,
     "select * from conn,img where conn.id_img=img.id and conn.id_data=3 ORDER BY img.absindex;", "img", "CBA",
     kPictureBytes},
    {"section_pictures_in_order_bare", true,
     "select * from conn,img where conn.id_img=img.id and conn.id_data=3 ORDER BY img.absindex;", "img", "CBA",
     kPictureBytes},
    {"viewer", false, "select * from img where img.id=201;", "img", "B", kPictureBytes},
};

INSTANTIATE_TEST_SUITE_P(Queries, OpenReadsNoBlob, ::testing::ValuesIn(kBlobCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The counting statement of each of those queries (and of the lists read in
// order) is folded into one loop over the joins: no sort, no subquery whose
// rows would carry every column, no automatic index.
TEST(CountingPlans, NeedNoSortAndNoSubquery)
{
    QTemporaryDir dir;
    const makebook::WrittenBook out = WriteBigBook(dir.path(), false);
    TADOConnection connection;
    connection.SetConnectionString(ConnectionText(out));
    QList<QByteArray> texts{"select parent,caption from data order by absindex",
                            "select name,id from img order by absindex"};
    for (const BlobCase &c : kBlobCases)
        texts.append(c.sql);
    for (const QByteArray &text : texts) {
        const QByteArray counting = platform::RowCountText(text);
        ASSERT_FALSE(counting.isEmpty()) << text.constData();
        TADOQuery plan;
        plan.SetConnection(&connection);
        plan.SQL().Add(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(counting));
        plan.Open();
        ASSERT_GT(plan.RecordCount(), 0);
        for (; !plan.Eof(); plan.Next()) {
            const QString detail = plan.FieldByName(QStringLiteral("detail")).AsString();
            for (const char *word : {"TEMP B-TREE", "SUBQUERY", "CO-ROUTINE", "AUTOMATIC"})
                EXPECT_FALSE(detail.contains(QLatin1String(word)))
                    << counting.constData() << ": " << qPrintable(detail);
        }
    }
}

// The count of texts whose ORDER BY, LIMIT, quotes and comments the counting
// statement must read right, against SQLite stepping the same text.
TEST(RecordCount, IsExactWhateverTheTextHolds)
{
    const char *const texts[] = {
        "select * from doc order by id limit 2 offset 1;",
        "select * from doc order by id limit 4, 5",
        "select 'order by' as x, id from doc where id > 102 order by id desc;",
        "select id as \"order\" from doc order by \"order\" desc limit 3;",
        "select id from doc union all select id from img order by 1 -- a trailing comment",
        "select id from doc /* order by */ where id in (select id from doc order by id desc limit 3) order by id;",
        "select [id] from doc where 'it''s' <> '' order\n/* by */ by [id] limit (select 2)",
        "with t as (select id from doc order by id limit 3) select * from t order by id desc;",
        "select distinct id % 2 from doc order by 1;",
        "select count(*) from doc;",
        "select * from doc limit 0;",
        "select id from doc where id = 0 order by id;",
        "select * from data, img order by data.id limit 5",
        "select id from doc order by id;; \n ;",
        "select id from doc order by id /* left open",
        "EXPLAIN QUERY PLAN select * from doc order by absindex;",
        "select a.id from doc a left join doc b on b.id = a.id + 1 order by a.id desc limit -1 offset 2",
    };
    QTemporaryDir dir;
    const makebook::WrittenBook out = WriteBigBook(dir.path(), false);

    // SQLite's own count, stepping each text on a connection of its own.
    std::vector<int> expected;
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(out.database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        const QByteArray key = out.password.toUtf8();
        ASSERT_EQ(sqlite3_key(db, key.constData(), int(key.size())), SQLITE_OK);
        for (const char *text : texts) {
            sqlite3_stmt *stmt = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, text, -1, &stmt, nullptr), SQLITE_OK) << text;
            int rows = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW)
                ++rows;
            sqlite3_finalize(stmt);
            expected.push_back(rows);
        }
        sqlite3_close(db);
    }

    TADOConnection connection;
    connection.SetConnectionString(ConnectionText(out));
    TADOQuery query;
    query.SetConnection(&connection);
    for (size_t i = 0; i < std::size(texts); ++i) {
        query.Reopen(QString::fromUtf8(texts[i]));
        EXPECT_EQ(query.RecordCount(), expected[i]) << texts[i];
        if (query.RecordCount() > 0) {
            query.Last();
            EXPECT_NO_THROW(query.Fields(0).AsBytes()) << texts[i];
        }
    }
}

} // namespace
