#include "platform/data/BookFileOpen.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/PageCipher.h"
#include "platform/data/ReadAheadFiles.h"

#include <QFile>

#include <sys/mman.h>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

using Reason = EDatabaseError::Reason;

namespace {

// The pages of the page caches come first from one block, reserved as the
// program loads and made present by the engine as it starts (when the first
// connection opens), large enough for the main connection's cache
// (the engine's default of about 2 MB), instead of from the heap of whichever
// thread reads. A worker reading a large value would otherwise grow its own
// heap a step at a time, and each step waits for the process's memory map,
// which the threads that make a fresh bitmap's pages present hold as they go.
// Once the block runs low the engine stops caches growing (its rule for
// memory pressure), so the further connections keep small caches: searching
// and the picture strip measured no slower with them. Pages of other sizes
// come from the heap as before. The block must be given before the engine
// starts, hence at load.
constexpr int kPageCacheLineBytes = 1024; // the book's page size
constexpr int kPageCacheLines = 2560;     // the main cache and a little more

int ReservePageCache()
{
    int header = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header) != SQLITE_OK || header <= 0)
        return SQLITE_ERROR;
    const int line = (kPageCacheLineBytes + header + 7) & ~7;
    const size_t bytes = size_t(line) * kPageCacheLines;
    void *block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return SQLITE_NOMEM;
    const int rc = sqlite3_config(SQLITE_CONFIG_PAGECACHE, block, line, kPageCacheLines);
    if (rc != SQLITE_OK)
        munmap(block, bytes);
    return rc;
}

[[maybe_unused]] const int kPageCacheReserved = ReservePageCache();

} // namespace

SqliteDatabase OpenBookFile(const QString &file, const QByteArray &key, int extraFlags, int cacheKiB)
{
    const QByteArray path = QFile::encodeName(file);
    // No SQLITE_OPEN_URI: the name is a file name and nothing else.
    sqlite3 *opened = nullptr;
    UseKeptPageContexts();
    const int rc = sqlite3_open_v2(path.constData(), &opened, SQLITE_OPEN_READONLY | extraFlags,
                                   ReadAheadVfsName());
    SqliteDatabase db(opened); // a handle comes back even when the open fails
    if (rc != SQLITE_OK)
        throw EDatabaseError(Reason::MissingFile, QStringLiteral("Cannot open '%1': %2.")
                                                      .arg(file, QString::fromUtf8(sqlite3_errstr(rc))));
    if (!key.isEmpty() && sqlite3_key(db.get(), key.constData(), int(key.size())) != SQLITE_OK)
        throw EDatabaseError(Reason::WrongPassword,
                             QStringLiteral("Cannot key the database '%1'.").arg(file));
    // The file is outside input: check cell sizes, never map it, and refuse
    // anything that would change it. No automatic indexes: one built on `doc`
    // is covering, so it would copy (and decipher) every stored document to
    // read one section's; a join the book's own keys and indexes cannot serve
    // is scanned instead.
    QByteArray pragmas = "PRAGMA cell_size_check=ON; PRAGMA mmap_size=0; PRAGMA query_only=ON; "
                         "PRAGMA automatic_index=OFF;";
    if (cacheKiB > 0)
        pragmas += " PRAGMA cache_size=-" + QByteArray::number(cacheKiB) + ";";
    sqlite3_exec(db.get(), pragmas.constData(), nullptr, nullptr, nullptr);
    const int vrc = sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (vrc != SQLITE_OK) {
        if ((vrc & 0xff) == SQLITE_NOTADB)
            throw EDatabaseError(Reason::WrongPassword,
                                 QStringLiteral("Not a valid password, or '%1' is not a database.")
                                     .arg(file));
        throw EDatabaseError(Reason::NotADatabase,
                             QStringLiteral("Cannot read '%1': %2.")
                                 .arg(file, QString::fromUtf8(sqlite3_errmsg(db.get()))));
    }
    return db;
}

void WipeKey(QByteArray &bytes)
{
    volatile char *p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        p[i] = 0;
    bytes.clear();
}

} // namespace platform
