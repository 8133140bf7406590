/*
 * Wraps one prepared SQLite statement on a TReadConnection's handle. The constructor prepares and
 * checks the text; BindInt, Step and Reset drive the statement, and the column readers read the
 * row it stands on. Failures become EDatabaseError, whose message is the engine's last error on
 * that connection followed by the SQL.
 */
#include "platform/data/TReadStatement.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/TReadConnection.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

namespace {

EDatabaseError Failed(sqlite3 *db, const QString &sql)
{
    return EDatabaseError(EDatabaseError::Reason::Statement,
                          QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errmsg(db)), sql));
}

} // namespace

TReadStatement::TReadStatement(TReadConnection &connection, const QString &sql) : sql_(sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(connection.Handle(), text.constData(), int(text.size()), &prepared,
                                      &tail);
    // Owned before any check, so a refused text still finalizes what was prepared. A text holding
    // only spaces or comments prepares to nothing and is refused too.
    stmt_.reset(prepared);
    if (rc != SQLITE_OK || !stmt_)
        throw Failed(connection.Handle(), sql_);
    // One statement only, and one that reads.
    const QByteArray rest = tail ? QByteArray(tail).trimmed() : QByteArray();
    // "select 1;" passes; "select 1; select 2" is refused, as is any statement that writes.
    if ((!rest.isEmpty() && rest != ";") || !sqlite3_stmt_readonly(stmt_.get()))
        throw EDatabaseError(EDatabaseError::Reason::Statement,
                             QStringLiteral("Only one reading statement runs here (%1).").arg(sql_));
}

void TReadStatement::BindInt(int index, qint64 value)
{
    if (sqlite3_bind_int64(stmt_.get(), index, value) != SQLITE_OK)
        throw Failed(sqlite3_db_handle(stmt_.get()), sql_);
}

bool TReadStatement::Step()
{
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw Failed(sqlite3_db_handle(stmt_.get()), sql_);
}

void TReadStatement::Reset()
{
    // The result code is not checked; a failed step has already thrown from Step().
    sqlite3_reset(stmt_.get());
}

bool TReadStatement::IsInteger(int column) const
{
    return sqlite3_column_type(stmt_.get(), column) == SQLITE_INTEGER;
}

qint64 TReadStatement::Int(int column) const
{
    return sqlite3_column_int64(stmt_.get(), column);
}

QString TReadStatement::Text(int column) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_.get(), column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_.get(), column)) : QString();
}

std::string_view TReadStatement::Bytes(int column) const
{
    const void *p = sqlite3_column_blob(stmt_.get(), column);
    const int n = sqlite3_column_bytes(stmt_.get(), column);
    // NULL and zero-length values both give an empty view.
    return p && n > 0 ? std::string_view(static_cast<const char *>(p), size_t(n)) : std::string_view();
}

} // namespace platform
