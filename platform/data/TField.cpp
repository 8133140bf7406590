/*
 * Reads one result column of a query's current record straight from the SQLite statement on each
 * call. IsNull, AsInteger, AsString and AsBytes each ask the query for its current row, and give
 * null, 0 or an empty value when it has none. ColumnBytes copies the column's stored bytes, so the
 * value returned outlives the statement's next step.
 */
#include "platform/data/TField.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/TADOQuery.h"

#include <cmath>
#include <limits>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

namespace {

QByteArray ColumnBytes(sqlite3_stmt *stmt, int i)
{
    // Text first: asking for the text of a number converts it in place.
    const int type = sqlite3_column_type(stmt, i);
    const void *data = type == SQLITE_BLOB ? sqlite3_column_blob(stmt, i)
                                           : static_cast<const void *>(sqlite3_column_text(stmt, i));
    // Asked after the pointer so the count matches the form just fetched; it leaves out the text's
    // terminating zero.
    const int size = sqlite3_column_bytes(stmt, i);
    // NULL and an empty text or blob both give an empty array; callers that must tell NULL apart
    // check the type first.
    if (!data || size <= 0)
        return QByteArray();
    return QByteArray(static_cast<const char *>(data), size);
}

} // namespace

bool TField::IsNull() const
{
    sqlite3_stmt *row = query_->CurrentRow();
    return !row || sqlite3_column_type(row, index_) == SQLITE_NULL;
}

int TField::AsInteger() const
{
    sqlite3_stmt *row = query_->CurrentRow();
    if (!row)
        return 0;
    const auto notInteger = [this](const QString &text) {
        return EDatabaseError(EDatabaseError::Reason::NotAnInteger,
                              QStringLiteral("'%1' is not a valid integer value for field '%2'")
                                  .arg(text, name_));
    };
    switch (sqlite3_column_type(row, index_)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(row, index_);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            throw notInteger(QString::number(v));
        return int(v);
    }
    case SQLITE_FLOAT: {
        // Rounds in the default mode, halves to even: 2.5 gives 2 and 3.5 gives 4. The negated
        // test also refuses NaN.
        const double v = std::nearbyint(sqlite3_column_double(row, index_));
        if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
            throw notInteger(QString::number(sqlite3_column_double(row, index_)));
        return int(v);
    }
    default: {
        const QString text = QString::fromUtf8(ColumnBytes(row, index_));
        bool ok = false;
        // " 12 " gives 12; "12abc" and "0x10" fail, and the message shows the text untrimmed.
        const int v = text.trimmed().toInt(&ok, 10);
        if (!ok)
            throw notInteger(text);
        return v;
    }
    }
}

QString TField::AsString() const
{
    sqlite3_stmt *row = query_->CurrentRow();
    if (!row || sqlite3_column_type(row, index_) == SQLITE_NULL)
        return QString();
    return QString::fromUtf8(ColumnBytes(row, index_));
}

QByteArray TField::AsBytes() const
{
    sqlite3_stmt *row = query_->CurrentRow();
    if (!row || sqlite3_column_type(row, index_) == SQLITE_NULL)
        return QByteArray();
    return ColumnBytes(row, index_);
}

} // namespace platform
