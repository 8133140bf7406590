// The layers under every book connection. The kept-context page cipher
// writes and accepts exactly the pages the library does (checked against the
// sqlcipher tool, a process that runs without it) and still refuses a changed
// page; the page cache takes its pages from the block reserved at load; the
// read-ahead layer never serves bytes older than the engine's view.

#include "platform/data/BookFileOpen.h"
#include "platform/data/PageCipher.h"
#include "platform/data/ReadAheadFiles.h"
#include "tests/SqlcipherTool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace {

using platform::OpenBookFile;
using platform::SqliteDatabase;

constexpr int kRows = 40;
constexpr int kRowBytes = 3000; // three overflow pages a row

QByteArray RowBytes(int id, int shift)
{
    QByteArray b(kRowBytes, '\0');
    for (int j = 0; j < b.size(); ++j)
        b[j] = char((id * 7 + j * 13 + shift) & 0xff);
    return b;
}

// Writes table t(id, b) of kRows rows in this process, keyed with `key`.
void WriteHere(const QString &file, const QByteArray &key, int shift)
{
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &raw), SQLITE_OK);
    SqliteDatabase db(raw);
    ASSERT_EQ(sqlite3_key(raw, key.constData(), int(key.size())), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE IF NOT EXISTS t(id INTEGER PRIMARY KEY, b BLOB);"
                                "BEGIN; DELETE FROM t;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "INSERT INTO t VALUES(?, ?)", -1, &st, nullptr), SQLITE_OK);
    for (int id = 1; id <= kRows; ++id) {
        const QByteArray b = RowBytes(id, shift);
        sqlite3_bind_int(st, 1, id);
        sqlite3_bind_blob(st, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_exec(raw, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
}

// Reads every row of t through `db`; "" when all hold what WriteHere wrote
// with `shift`, else what went wrong.
std::string CheckRows(sqlite3 *db, int shift)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT id, b FROM t ORDER BY id", -1, &st, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    int rows = 0;
    int rc;
    std::string wrong;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int id = sqlite3_column_int(st, 0);
        const QByteArray b(static_cast<const char *>(sqlite3_column_blob(st, 1)), sqlite3_column_bytes(st, 1));
        if (b != RowBytes(id, shift) && wrong.empty())
            wrong = "row " + std::to_string(id) + " differs";
        ++rows;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return std::string("read failed: ") + sqlite3_errstr(rc);
    if (!wrong.empty())
        return wrong;
    return rows == kRows ? std::string() : "rows: " + std::to_string(rows);
}

using testtools::RunSqlcipher;

TEST(KeptPageContexts, WriteAndAcceptExactlyTheLibrarysPages)
{
    // Debian's SQLCipher 3 is what the project builds on: the kept contexts
    // must be in use, or nothing below tests them.
    ASSERT_TRUE(platform::UseKeptPageContexts());
    QTemporaryDir dir;
    const QByteArray key = "Schlüssel-7";

    // Written here, read by the tool.
    const QString here = dir.filePath(QStringLiteral("here.db"));
    WriteHere(here, key, 0);
    const QByteArray read = RunSqlcipher(here, "PRAGMA key='" + key + "';\n"
                                          "SELECT id, hex(b) FROM t WHERE id IN (1, 17, 40) ORDER BY id;\n");
    QByteArray expected;
    for (int id : {1, 17, 40})
        expected += QByteArray::number(id) + '|' + RowBytes(id, 0).toHex().toUpper() + '\n';
    EXPECT_EQ(read, expected);

    // Written by the tool, read here.
    const QString there = dir.filePath(QStringLiteral("there.db"));
    QByteArray script = "PRAGMA key='" + key + "';\nCREATE TABLE t(id INTEGER PRIMARY KEY, b BLOB);\nBEGIN;\n";
    for (int id = 1; id <= kRows; ++id)
        script += "INSERT INTO t VALUES(" + QByteArray::number(id) + ", X'" + RowBytes(id, 5).toHex() + "');\n";
    script += "COMMIT;\n";
    RunSqlcipher(there, script);
    const SqliteDatabase db = OpenBookFile(there, key);
    EXPECT_EQ(CheckRows(db.get(), 5), "");
}

TEST(KeptPageContexts, AChangedPageIsRefused)
{
    ASSERT_TRUE(platform::UseKeptPageContexts());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.db"));
    WriteHere(file, "k", 0);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 60 * 1024);
        ASSERT_TRUE(f.seek(50 * 1024 + 500)); // inside a row's overflow page
        char c = 0;
        ASSERT_TRUE(f.getChar(&c));
        ASSERT_TRUE(f.seek(50 * 1024 + 500));
        ASSERT_TRUE(f.putChar(char(c ^ 0x01)));
    }
    const SqliteDatabase db = OpenBookFile(file, "k");
    EXPECT_NE(CheckRows(db.get(), 0).find("read failed"), std::string::npos);
}

// A keyed book's pages come from the block reserved at load, not from a
// heap allocation each on the reading thread.
TEST(PageCache, ABookReadTakesItsPagesFromTheReservedBlock)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.db"));
    WriteHere(file, "k", 0);
    const auto status = [](int op) {
        int current = 0, highest = 0;
        sqlite3_status(op, &current, &highest, 0);
        return current;
    };
    const int overflowBefore = status(SQLITE_STATUS_PAGECACHE_OVERFLOW);
    const int usedBefore = status(SQLITE_STATUS_PAGECACHE_USED);
    const SqliteDatabase db = OpenBookFile(file, "k");
    EXPECT_EQ(CheckRows(db.get(), 0), "");
    EXPECT_GE(status(SQLITE_STATUS_PAGECACHE_USED) - usedBefore, kRows * 3);
    EXPECT_EQ(status(SQLITE_STATUS_PAGECACHE_OVERFLOW), overflowBefore);
}

// A reader reads all rows (its blocks fill), the file is rewritten by another
// connection, and the reader reads again: it sees the new rows.
TEST(ReadAheadFiles, NeverServeBytesOlderThanTheEnginesView)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.db"));
    WriteHere(file, "k", 0);
    const SqliteDatabase reader = OpenBookFile(file, "k");
    ASSERT_EQ(CheckRows(reader.get(), 0), "");
    for (int shift : {1, 2}) {
        WriteHere(file, "k", shift);
        EXPECT_EQ(CheckRows(reader.get(), shift), "") << "after rewrite " << shift;
    }
}

// One file opened straight through a file layer, as the engine opens a main
// database file.
class LayerFile {
public:
    LayerFile(sqlite3_vfs *vfs, const QString &path)
        : path_(QFile::encodeName(path)), memory_(new char[size_t(vfs->szOsFile)]())
    {
        file_ = reinterpret_cast<sqlite3_file *>(memory_.get());
        int out = 0;
        rc_ = vfs->xOpen(vfs, path_.constData(), file_, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, &out);
    }
    ~LayerFile()
    {
        if (file_->pMethods)
            file_->pMethods->xClose(file_);
    }
    bool Opened() const { return rc_ == SQLITE_OK; }
    int Lock(int level) { return file_->pMethods->xLock(file_, level); }
    int Unlock(int level) { return file_->pMethods->xUnlock(file_, level); }
    // The result code and the bytes of one read.
    std::pair<int, QByteArray> Read(sqlite3_int64 offset, int amount)
    {
        QByteArray b(amount, '\x55');
        const int rc = file_->pMethods->xRead(file_, b.data(), amount, offset);
        return {rc, b};
    }

private:
    QByteArray path_;
    std::unique_ptr<char[]> memory_;
    sqlite3_file *file_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

void WritePattern(const QString &file, qsizetype size, int shift)
{
    QByteArray b(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char((i * 31 + i / 977 + shift) & 0xff);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Page runs, jumps back and forth, a run across the end of the file, reads
// past it and one larger than a block: the same result code and the same
// bytes as the default layer, read for read.
TEST(ReadAheadFiles, ReadExactlyWhatTheDefaultLayerReads)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.db"));
    constexpr qsizetype kSize = 200 * 1024 + 300;
    WritePattern(file, kSize, 0);
    ASSERT_NE(platform::ReadAheadVfsName(), nullptr);
    LayerFile layer(sqlite3_vfs_find(platform::ReadAheadVfsName()), file);
    LayerFile plain(sqlite3_vfs_find(nullptr), file);
    ASSERT_TRUE(layer.Opened());
    ASSERT_TRUE(plain.Opened());
    ASSERT_EQ(layer.Lock(SQLITE_LOCK_SHARED), SQLITE_OK);
    ASSERT_EQ(plain.Lock(SQLITE_LOCK_SHARED), SQLITE_OK);

    std::vector<std::pair<sqlite3_int64, int>> reads = {{24, 16}, {0, 1024}};
    for (sqlite3_int64 at = 1024; at < kSize + 3 * 1024; at += 1024)
        reads.push_back({at, 1024}); // a run over the whole file and past its end
    for (sqlite3_int64 at : {70 * 1024, 5 * 1024, 66 * 1024, 190 * 1024, 199 * 1024})
        for (int k = 0; k < 3; ++k)
            reads.push_back({at + k * 1024, 1024});
    reads.push_back({kSize - 100, 16});
    reads.push_back({kSize - 10, 16});
    reads.push_back({3000, 100 * 1024});
    for (const auto &[offset, amount] : reads) {
        SCOPED_TRACE(testing::Message() << "read " << amount << " at " << offset);
        const auto got = layer.Read(offset, amount);
        const auto want = plain.Read(offset, amount);
        EXPECT_EQ(got.first, want.first);
        EXPECT_TRUE(got.second == want.second);
    }
}

// Bytes read ahead under one lock are not served under the next: the file
// may have changed in between.
TEST(ReadAheadFiles, ABlockDiesWithTheLockItWasReadUnder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.db"));
    WritePattern(file, 100 * 1024, 0);
    LayerFile layer(sqlite3_vfs_find(platform::ReadAheadVfsName()), file);
    ASSERT_TRUE(layer.Opened());
    ASSERT_EQ(layer.Lock(SQLITE_LOCK_SHARED), SQLITE_OK);
    for (int page = 0; page < 8; ++page)
        layer.Read(page * 1024, 1024);
    ASSERT_EQ(layer.Unlock(SQLITE_LOCK_NONE), SQLITE_OK);

    WritePattern(file, 100 * 1024, 9);
    ASSERT_EQ(layer.Lock(SQLITE_LOCK_SHARED), SQLITE_OK);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.seek(20 * 1024));
    EXPECT_TRUE(layer.Read(20 * 1024, 1024).second == f.read(1024));
    ASSERT_TRUE(f.seek(5 * 1024));
    EXPECT_TRUE(layer.Read(5 * 1024, 1024).second == f.read(1024));
}

} // namespace
