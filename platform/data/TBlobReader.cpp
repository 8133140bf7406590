#include "platform/data/TBlobReader.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/TADOConnection.h"


#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

namespace {

using Reason = EDatabaseError::Reason;

} // namespace

TBlobReader::TBlobReader(TADOConnection &connection, const QString &table, const QString &column,
                         qint64 rowid)
    : label_(table + QLatin1Char('.') + column)
{
    sqlite3 *db = connection.Handle();
    if (!db)
        throw EDatabaseError(Reason::Statement,
                             QStringLiteral("Cannot read %1: the database is not open.").arg(label_));
    const QByteArray t = table.toUtf8();
    const QByteArray c = column.toUtf8();
    sqlite3_blob *opened = nullptr;
    const int rc = sqlite3_blob_open(db, "main", t.constData(), c.constData(), rowid, 0, &opened);
    // A failed open may still hand back a handle to close.
    blob_.reset(opened);
    if (rc != SQLITE_OK) {
        // The message belongs to the connection: read it before anything else
        // runs on it.
        const QString why = QString::fromUtf8(sqlite3_errmsg(db));
        blob_.reset();
        throw EDatabaseError(Reason::Statement,
                             QStringLiteral("Cannot read %1 of row %2: %3").arg(label_).arg(rowid).arg(why));
    }
    size_ = sqlite3_blob_bytes(blob_.get());
}

void TBlobReader::Read(qint64 offset, void *out, qint64 n)
{
    if (offset < 0 || n < 0 || offset > size_ || n > size_ - offset)
        throw EDatabaseError(Reason::Statement,
                             QStringLiteral("Cannot read bytes %1 to %2 of %3: it holds %4.")
                                 .arg(offset)
                                 .arg(offset + n)
                                 .arg(label_)
                                 .arg(size_));
    if (n == 0)
        return;
    // The engine counts in int; a value never passes that (SQLite's own limit).
    const int rc = sqlite3_blob_read(blob_.get(), out, int(n), int(offset));
    if (rc != SQLITE_OK)
        throw EDatabaseError(Reason::Statement, QStringLiteral("Cannot read %1: %2")
                                                    .arg(label_, QString::fromUtf8(sqlite3_errstr(rc))));
}

} // namespace platform
