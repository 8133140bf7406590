#include "platform/data/BookFileOpen.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/PageCipher.h"
#include "platform/data/ReadAheadFiles.h"

#include <QFile>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

using Reason = EDatabaseError::Reason;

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
