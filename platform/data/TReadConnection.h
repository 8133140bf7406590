#pragma once
// A further read-only connection to the file a TADOConnection holds open,
// keyed as that one is: for a worker thread that reads the book beside the
// program's own connection. It takes no lock of its own; it keeps a copy of
// the connection's lock (the same flock), so the file stays locked against
// other openers while either lives, and our own lock never refuses it.
//
// It is made in two steps: Beside() on the thread that owns the connection
// takes what it needs from it (the lock's copy, the file, the key), and
// Open() opens the file, on whichever thread will use it. One thread at a
// time may use it. Statements run through TReadStatement (and the small
// queries of platform/data/ReadQueries.h). Opening derives the
// key again, so open once and keep it: a warm page cache makes it fast.
//
// Both steps throw EDatabaseError: the connection is not connected, the file
// is no longer the one it holds, or the key does not read it.

#include "platform/data/SqliteHandles.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

class TADOConnection;

class TReadConnection {
public:
    // Not yet open. `cacheKiB` sizes this connection's page cache (kept pages
    // are read again without being deciphered again).
    static std::unique_ptr<TReadConnection> Beside(TADOConnection &connection, int cacheKiB = 2048);
    // Does nothing when open already.
    void Open();
    bool Connected() const { return db_ != nullptr; }
    // Drops the deciphered pages this connection keeps in its cache.
    void ForgetPages();
    ~TReadConnection();
    TReadConnection(const TReadConnection &) = delete;
    TReadConnection &operator=(const TReadConnection &) = delete;

    sqlite3 *Handle() const { return db_.get(); }
    QString FileName() const { return fileName_; }

private:
    TReadConnection() = default;

    SqliteDatabase db_;
    int lockFd_ = -1;
    quint64 lockDev_ = 0;
    quint64 lockIno_ = 0;
    QString fileName_;
    QByteArray key_; // until Open()
    int cacheKiB_ = 0;
};

} // namespace platform
