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

TReadStatement::TReadStatement(TReadConnection &connection, const char *sql)
    : sql_(QString::fromUtf8(sql))
{
    if (sqlite3_prepare_v2(connection.Handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK || !stmt_) {
        const EDatabaseError error = Failed(connection.Handle(), sql_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw error;
    }
}

TReadStatement::~TReadStatement()
{
    sqlite3_finalize(stmt_);
}

void TReadStatement::BindInt(int index, qint64 value)
{
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK)
        throw Failed(sqlite3_db_handle(stmt_), sql_);
}

bool TReadStatement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw Failed(sqlite3_db_handle(stmt_), sql_);
}

void TReadStatement::Reset()
{
    sqlite3_reset(stmt_);
}

bool TReadStatement::IsInteger(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER;
}

qint64 TReadStatement::Int(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

QString TReadStatement::Text(int column) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, column)) : QString();
}

std::string_view TReadStatement::Bytes(int column) const
{
    const void *p = sqlite3_column_blob(stmt_, column);
    const int n = sqlite3_column_bytes(stmt_, column);
    return p && n > 0 ? std::string_view(static_cast<const char *>(p), size_t(n)) : std::string_view();
}

} // namespace platform
