/*
 * Opens a book file read-only on a connection of its own, keyed from a password, and serves small
 * reads on it: integer columns, query plans, compile checks and one blob per key. Prepare() admits
 * one reading statement only. Bytes() keeps its last prepared statement and reuses it while the
 * same text comes back, so reading many rows by key prepares once. Failures throw EDatabaseError,
 * with the engine's message where it has one.
 */
#include "platform/data/TSideConnection.h"

#include "platform/data/EDatabaseError.h"

#include <QFile>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <memory>

namespace platform {

namespace {

using Reason = EDatabaseError::Reason;

struct StatementDeleter {
    void operator()(sqlite3_stmt *s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

} // namespace

TSideConnection::TSideConnection(const QString &file, const QString &password,
                                 PasswordEncoding encoding)
    : fileName_(file)
{
    const QByteArray path = QFile::encodeName(file);
    const int rc = sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still return a handle, which must be closed.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw EDatabaseError(Reason::MissingFile, QStringLiteral("Cannot open '%1': %2.")
                                                      .arg(file, QString::fromUtf8(sqlite3_errstr(rc))));
    }
    if (!password.isEmpty()) {
        QByteArray key = DatabaseKeyBytes(password, encoding);
        const int krc = sqlite3_key(db_, key.constData(), int(key.size()));
        // Writes through a volatile pointer so that clearing the key bytes is not dropped.
        volatile char *p = key.data();
        for (qsizetype i = 0; i < key.size(); ++i)
            p[i] = 0;
        if (krc != SQLITE_OK) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw EDatabaseError(Reason::WrongPassword,
                                 QStringLiteral("Cannot key the database '%1'.").arg(file));
        }
    }
    // Settings only: their result is not checked.
    sqlite3_exec(db_,
                 "PRAGMA cell_size_check=ON; PRAGMA mmap_size=0; PRAGMA query_only=ON; "
                 "PRAGMA automatic_index=OFF;",
                 nullptr, nullptr, nullptr);
    // The key is only checked when a page is first read. This read of the schema therefore turns a
    // wrong password, or a file that is not a database, into WrongPassword here.
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr)
        != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw EDatabaseError(Reason::WrongPassword,
                             QStringLiteral("Cannot read '%1': %2.").arg(file, message));
    }
}

TSideConnection::~TSideConnection()
{
    sqlite3_finalize(kept_);
    sqlite3_close_v2(db_);
}

void TSideConnection::KeepPages(int kibibytes)
{
    const QByteArray pragma = "PRAGMA cache_size=-" + QByteArray::number(qMax(kibibytes, 1)) + ";";
    if (sqlite3_exec(db_, pragma.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail(QStringLiteral("Cannot size the page cache"));
}

void TSideConnection::ForgetPages()
{
    sqlite3_db_release_memory(db_);
}

void TSideConnection::Fail(const QString &what) const
{
    // Always throws, with the connection's latest error appended.
    throw EDatabaseError(Reason::Statement,
                         QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db_))));
}

sqlite3_stmt *TSideConnection::Prepare(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, &tail) != SQLITE_OK
        || !stmt)
        Fail(QStringLiteral("Cannot run the statement"));
    // One statement only, and one that reads.
    const bool more = tail && QByteArray(tail).trimmed() != QByteArray()
                      && QByteArray(tail).trimmed() != QByteArray(";");
    // Finalized here because the caller has not yet taken ownership.
    if (more || !sqlite3_stmt_readonly(stmt)) {
        sqlite3_finalize(stmt);
        throw EDatabaseError(Reason::Statement,
                             QStringLiteral("Only one reading statement runs here."));
    }
    return stmt;
}

std::vector<qint64> TSideConnection::Integers(const QString &sql, int limit)
{
    Statement stmt(Prepare(sql));
    std::vector<qint64> values;
    // Stops after limit rows, so a limit of 0 or less returns an empty list without stepping. Each
    // value is the first column, read as a 64-bit integer.
    while (int(values.size()) < limit) {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            Fail(QStringLiteral("Cannot read the rows"));
        values.push_back(sqlite3_column_int64(stmt.get(), 0));
    }
    return values;
}

QStringList TSideConnection::Plan(const QString &sql)
{
    // The fourth column of EXPLAIN QUERY PLAN is the detail text, one line per plan step.
    Statement stmt(Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
    QStringList lines;
    for (;;) {
        const int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            Fail(QStringLiteral("Cannot plan the statement"));
        lines << QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 3)));
    }
    return lines;
}

bool TSideConnection::Compiles(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr);
    sqlite3_finalize(stmt);
    // The pointer is only compared, not used. Empty or comment-only text prepares without error
    // but gives no statement, and counts as not compiling.
    return rc == SQLITE_OK && stmt;
}

QByteArray TSideConnection::Bytes(const QString &sql, qint64 key)
{
    if (!kept_ || sql != keptSql_) {
        sqlite3_finalize(kept_);
        // Cleared before Prepare so that, if Prepare throws, the destructor does not finalize the
        // old statement again.
        kept_ = nullptr;
        kept_ = Prepare(sql);
        keptSql_ = sql;
    }
    sqlite3_reset(kept_);
    // The statement's first parameter takes the key.
    sqlite3_bind_int64(kept_, 1, key);
    const int rc = sqlite3_step(kept_);
    if (rc == SQLITE_DONE)
        throw EDatabaseError(Reason::Statement, QStringLiteral("No stored row %1.").arg(key));
    if (rc != SQLITE_ROW)
        Fail(QStringLiteral("Cannot read the stored bytes"));
    const void *data = sqlite3_column_blob(kept_, 0);
    const int size = sqlite3_column_bytes(kept_, 0);
    QByteArray bytes = data && size > 0 ? QByteArray(static_cast<const char *>(data), size)
                                        : QByteArray();
    sqlite3_reset(kept_); // releases the row's pages
    return bytes;
}

} // namespace platform
