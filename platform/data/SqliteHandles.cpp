#include "platform/data/SqliteHandles.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

void CloseSqliteDatabase::operator()(sqlite3 *db) const
{
    // _v2: a statement still open defers the close instead of failing it.
    sqlite3_close_v2(db);
}

void FinalizeSqliteStatement::operator()(sqlite3_stmt *stmt) const
{
    sqlite3_finalize(stmt);
}

void CloseSqliteBlob::operator()(sqlite3_blob *blob) const
{
    sqlite3_blob_close(blob);
}

} // namespace platform
