#pragma once
// Owners of SQLCipher's handles: a database closes, a statement is finalized
// and a blob handle closes when its owner goes, on every path.

#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_blob;

namespace platform {

struct CloseSqliteDatabase {
    void operator()(sqlite3 *db) const;
};
struct FinalizeSqliteStatement {
    void operator()(sqlite3_stmt *stmt) const;
};

struct CloseSqliteBlob {
    void operator()(sqlite3_blob *blob) const;
};

using SqliteDatabase = std::unique_ptr<sqlite3, CloseSqliteDatabase>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, FinalizeSqliteStatement>;
using SqliteBlob = std::unique_ptr<sqlite3_blob, CloseSqliteBlob>;

} // namespace platform
