/*
 * Makes and opens a second connection to the file a TADOConnection holds. Beside() copies the
 * lock, the file's device and inode, its name and its key. Open() later checks by device and inode
 * that the name still leads to that file, both before and after opening it, and then wipes the
 * key. The destructor closes the database before handing back the lock's copy.
 */
#include "platform/data/TReadConnection.h"

#include "platform/data/BookFileOpen.h"
#include "platform/data/EDatabaseError.h"
#include "platform/data/TADOConnection.h"

#include <QFile>

#include <sys/stat.h>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

namespace {

using Reason = EDatabaseError::Reason;

bool SameFile(const QByteArray &path, quint64 dev, quint64 ino)
{
    struct stat st {};
    // stat follows the name as it stands now, so a renamed or replaced file gives another device
    // or inode.
    return ::stat(path.constData(), &st) == 0 && quint64(st.st_dev) == dev
        && quint64(st.st_ino) == ino;
}

} // namespace

std::unique_ptr<TReadConnection> TReadConnection::Beside(TADOConnection &connection, int cacheKiB)
{
    if (!connection.Connected())
        throw EDatabaseError(Reason::DatasetClosed,
                             QStringLiteral("A read connection needs its connection to be open."));
    std::unique_ptr<TReadConnection> c(new TReadConnection);
    c->lockDev_ = connection.LockDevice();
    c->lockIno_ = connection.LockInode();
    c->lockFd_ = connection.CopyLock();
    c->fileName_ = connection.FileName();
    // Caches below 64 KiB are raised to 64.
    c->cacheKiB_ = qMax(cacheKiB, 64);
    if (c->lockFd_ < 0)
        throw EDatabaseError(Reason::LockedFile,
                             QStringLiteral("Cannot share the lock on '%1'.").arg(c->fileName_));
    c->key_ = connection.keyBytes_;
    // The copy gets a buffer of its own instead of one shared with the connection's key.
    c->key_.detach();
    return c;
}

void TReadConnection::Open()
{
    if (db_)
        return;
    const QString &file = fileName_;
    const QByteArray path = QFile::encodeName(file);
    // The name must still lead to the file whose lock we share, before and
    // after opening (the file is read-only and locked; a rename is the only
    // way to swap it).
    const auto notTheSame = [&] {
        return EDatabaseError(Reason::LockedFile,
                              QStringLiteral("'%1' is no longer the file that was opened.").arg(file));
    };
    if (!SameFile(path, lockDev_, lockIno_))
        throw notTheSame();
    SqliteDatabase opened;
    try {
        opened = OpenBookFile(file, key_, SQLITE_OPEN_NOMUTEX, cacheKiB_);
    } catch (...) {
        // The key is wiped whether the open succeeds or throws.
        WipeKey(key_);
        throw;
    }
    WipeKey(key_);
    if (!SameFile(path, lockDev_, lockIno_))
        throw notTheSame();
    db_ = std::move(opened);
}

void TReadConnection::ForgetPages()
{
    if (db_)
        sqlite3_db_release_memory(db_.get());
}

TReadConnection::~TReadConnection()
{
    WipeKey(key_);
    db_.reset(); // before the lock's copy goes
    TADOConnection::ReleaseLockCopy(lockFd_, lockDev_, lockIno_);
}

} // namespace platform
