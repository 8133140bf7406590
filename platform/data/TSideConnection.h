#pragma once
// A second, plain read-only handle on a book database that a TADOConnection of
// this process holds open, for reading stored bytes on another thread while
// the first connection serves the windows. It takes no file lock of its own:
// the owner's lock covers it, so it must be closed before the owner is.
//
// Opened as TADOConnection opens (read-only, keyed, cell sizes checked, never
// mapped, query only, no automatic indexes). One handle is used by one thread
// at a time; it may move between threads.
//
// Every failure throws EDatabaseError.

#include "platform/data/ConnectionProperties.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class TSideConnection {
public:
    // `file` as TADOConnection::FileName() gives it; `password` empty for a
    // plain database.
    TSideConnection(const QString &file, const QString &password, PasswordEncoding encoding);
    ~TSideConnection();
    TSideConnection(const TSideConnection &) = delete;
    TSideConnection &operator=(const TSideConnection &) = delete;

    const QString &FileName() const { return fileName_; }

    // Keeps up to `kibibytes` of deciphered pages in this handle's cache (the
    // engine's default is about 2 MB), so bytes read again are not
    // deciphered again.
    void KeepPages(int kibibytes);
    // Drops the deciphered pages this handle keeps.
    void ForgetPages();

    // The first column of every row of a SELECT, as 64-bit integers (NULL 0),
    // in the order the engine gives; at most `limit` rows. Refuses anything
    // but one read-only statement.
    std::vector<qint64> Integers(const QString &sql, int limit);

    // The engine's plan of a SELECT, one line per step, as EXPLAIN QUERY PLAN
    // gives it.
    QStringList Plan(const QString &sql);

    // Whether the statement compiles (a column or table it names exists).
    bool Compiles(const QString &sql);

    // The first column of the row a one-parameter SELECT finds for `key`, as
    // bytes; an empty array for NULL. Throws when no row is found. The
    // statement is kept prepared for the next call with the same text.
    QByteArray Bytes(const QString &sql, qint64 key);

private:
    sqlite3_stmt *Prepare(const QString &sql);
    [[noreturn]] void Fail(const QString &what) const;

    QString fileName_;
    sqlite3 *db_ = nullptr;
    QString keptSql_;
    sqlite3_stmt *kept_ = nullptr;
};

} // namespace platform
