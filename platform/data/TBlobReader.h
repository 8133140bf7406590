#pragma once
// One stored value (a blob or text column of one row) read in parts, straight
// from the engine (SQLite's incremental blob reads), without a query holding
// the whole value: what a reader needs that starts using the first bytes
// while the rest is still being read.
//
//   TBlobReader blob(connection, "img", "img", rowid);
//   for (qint64 at = 0; at < blob.Size(); at += n) blob.Read(at, buffer + at, n);
//
// The reader may be made on one thread and read on others, several at once:
// the engine runs in its serialized mode and guards the connection itself.
// The connection must stay open while the reader lives.

#include "platform/data/SqliteHandles.h"

#include <QString>

namespace platform {

class TADOConnection;

class TBlobReader {
public:
    // Opens `column` of the row whose rowid is `rowid` in `table`, read-only.
    // Throws EDatabaseError(Statement) when the connection is not open, the
    // row or column does not exist, or the value is neither a blob nor text
    // (NULL and numbers are not readable this way).
    TBlobReader(TADOConnection &connection, const QString &table, const QString &column,
                qint64 rowid);
    TBlobReader(const TBlobReader &) = delete;
    TBlobReader &operator=(const TBlobReader &) = delete;

    // The value's size in bytes.
    qint64 Size() const { return size_; }
    // Copies [offset, offset + n) of the value to `out`. Throws
    // EDatabaseError(Statement) for a range outside the value or a read the
    // engine fails (a damaged page).
    void Read(qint64 offset, void *out, qint64 n);

private:
    SqliteBlob blob_;
    qint64 size_ = 0;
    QString label_;
};

} // namespace platform
