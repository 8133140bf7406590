#pragma once
// Owners of SQLCipher's handles: a database closes and a statement is
// finalized when its owner goes, on every path.

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct CloseSqliteDatabase {
    void operator()(sqlite3 *db) const;
};
struct FinalizeSqliteStatement {
    void operator()(sqlite3_stmt *stmt) const;
};

using SqliteDatabase = std::unique_ptr<sqlite3, CloseSqliteDatabase>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, FinalizeSqliteStatement>;

} // namespace platform
