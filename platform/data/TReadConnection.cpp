#include "platform/data/TReadConnection.h"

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
    return ::stat(path.constData(), &st) == 0 && quint64(st.st_dev) == dev
        && quint64(st.st_ino) == ino;
}

// Overwrites a buffer that held key material.
void Wipe(QByteArray &bytes)
{
    volatile char *p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        p[i] = 0;
    bytes.clear();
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
    c->cacheKiB_ = qMax(cacheKiB, 64);
    if (c->lockFd_ < 0)
        throw EDatabaseError(Reason::LockedFile,
                             QStringLiteral("Cannot share the lock on '%1'.").arg(c->fileName_));
    c->key_ = connection.keyBytes_;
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
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // Closed again on any failure below.
    SqliteDatabase owner(db);
    if (rc != SQLITE_OK)
        throw EDatabaseError(Reason::MissingFile, QStringLiteral("Cannot open '%1': %2.")
                                                      .arg(file, QString::fromUtf8(sqlite3_errstr(rc))));
    const int krc = key_.isEmpty() ? SQLITE_OK : sqlite3_key(db, key_.constData(), int(key_.size()));
    Wipe(key_);
    if (krc != SQLITE_OK)
        throw EDatabaseError(Reason::WrongPassword, QStringLiteral("Cannot key the database '%1'.").arg(file));
    const QByteArray pragmas = "PRAGMA cell_size_check=ON; PRAGMA mmap_size=0; PRAGMA query_only=ON; "
                               "PRAGMA automatic_index=OFF; PRAGMA cache_size=-"
        + QByteArray::number(cacheKiB_) + ";";
    sqlite3_exec(db, pragmas.constData(), nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EDatabaseError(Reason::WrongPassword, QStringLiteral("Cannot read '%1': %2.")
                                                        .arg(file, QString::fromUtf8(sqlite3_errmsg(db))));
    if (!SameFile(path, lockDev_, lockIno_))
        throw notTheSame();
    db_ = std::move(owner);
}

void TReadConnection::ForgetPages()
{
    if (db_)
        sqlite3_db_release_memory(db_.get());
}

TReadConnection::~TReadConnection()
{
    Wipe(key_);
    db_.reset(); // before the lock's copy goes
    TADOConnection::ReleaseLockCopy(lockFd_, lockDev_, lockIno_);
}

} // namespace platform
