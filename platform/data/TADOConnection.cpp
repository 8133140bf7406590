/*
 * Opens a book file through OpenBookFile after checking the provider, the path, the file type and
 * the file's lock, and Close undoes each step. A process-wide map keyed by device and inode,
 * guarded by one mutex, counts the shared, exclusive and companion holders of each file. Conflicts
 * within this process are refused from that map before flock is tried, and flock then refuses
 * other processes. CopyLock and ReleaseLockCopy let a read connection keep the lock alive past
 * Close. Column names and row figures of tables are cached per connection until Close.
 */
#include "platform/data/TADOConnection.h"

#include "platform/data/BookFileOpen.h"
#include "platform/data/ConnectionProperties.h"
#include "platform/data/EDatabaseError.h"
#include "platform/data/TADOQuery.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

namespace {

using Reason = EDatabaseError::Reason;

constexpr char kJetProvider[] = "Microsoft.Jet.OLEDB.4.0";

// Connections of this process by file identity. flock alone would refuse a
// second opener too, but probing with a fresh descriptor and closing it again
// would drop the POSIX locks SQLite holds on the same file.
// Read connections beside a connection (TReadConnection) share its lock and
// keep it while they live, also past the connection's Close().
struct Holders {
    // Connections of this process holding the file without LOCK_EX.
    int shared = 0;
    // Set while one connection of this process holds the file with LOCK_EX; Open refuses every
    // other connection then.
    bool exclusive = false;
    // Descriptor copies handed out by CopyLock and not yet released.
    int companions = 0;
    // Set when a copy came from an exclusive connection; Open keeps refusing until the last copy
    // is released, even after that connection has closed.
    bool companionsExclusive = false;
};
std::mutex g_holdersMutex;
std::map<std::pair<quint64, quint64>, Holders> g_holders;

QString LockedMessage(const QString &file)
{
    return QStringLiteral("Cannot open '%1': it is already opened exclusively by another "
                          "connection or program.").arg(file);
}

} // namespace

TADOConnection::TADOConnection() = default;

// Close runs while the queries are still attached, so they are closed too; their back-pointers are
// then cleared so their destructors do not call Detach on a destroyed connection.
TADOConnection::~TADOConnection()
{
    Close();
    for (TADOQuery *q : queries_)
        q->connection_ = nullptr;
}

void TADOConnection::SetConnectionString(const QString &text)
{
    if (Connected())
        throw EDatabaseError(Reason::ObjectOpen,
                             QStringLiteral("Operation is not allowed when the object is open."));
    connectionString_ = text;
}

void TADOConnection::Open()
{
    if (Connected())
        return;
    const ConnectionProperties cs = ConnectionProperties::Parse(connectionString_);

    // A provider named in the string wins over SetProvider; the comparison ignores case, and an
    // empty provider fails too.
    const QString provider = cs.provider.isEmpty() ? provider_ : cs.provider;
    if (provider.compare(QLatin1String(kJetProvider), Qt::CaseInsensitive) != 0)
        throw EDatabaseError(Reason::UnknownProvider,
                             provider.isEmpty()
                                 ? QStringLiteral("No provider is named. The provider cannot be found.")
                                 : QStringLiteral("Provider '%1' cannot be found. It may not be "
                                                  "properly installed.").arg(provider));
    if (cs.dataSource.isEmpty())
        throw EDatabaseError(Reason::BadConnectionString,
                             QStringLiteral("The connection string names no Data Source."));
    if (cs.modeWrite)
        throw EDatabaseError(Reason::BadConnectionString,
                             QStringLiteral("Databases are opened for reading only; the Mode asks "
                                            "for writing."));

    QString source = cs.dataSource;
    // A Data Source such as "books\a.mdb" becomes "books/a.mdb" and resolves under the working
    // folder; cleanPath removes "." and ".." parts.
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString file = QDir::cleanPath(QDir::current().absoluteFilePath(source));
    const QByteArray path = QFile::encodeName(file);

    struct stat st {};
    // stat before opening tells a missing file (ENOENT, ENOTDIR) from other errors and yields the
    // device and inode that identify the file in the holders map.
    if (::stat(path.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw EDatabaseError(Reason::MissingFile,
                                 QStringLiteral("Could not find file '%1'.").arg(file));
        throw EDatabaseError(Reason::MissingFile, QStringLiteral("Cannot open '%1': %2.")
                                                      .arg(file, QString::fromLocal8Bit(strerror(errno))));
    }
    if (!S_ISREG(st.st_mode))
        throw EDatabaseError(Reason::NotADatabase,
                             QStringLiteral("Unrecognized database format '%1'.").arg(file));

    const bool exclusive = cs.denyRead;
    const auto id = std::make_pair(quint64(st.st_dev), quint64(st.st_ino));
    {
        std::lock_guard<std::mutex> guard(g_holdersMutex);
        auto it = g_holders.find(id);
        // Shared beside shared passes; an exclusive holder, an exclusive request, or a live copy
        // from an exclusive connection refuses the open.
        if (it != g_holders.end()
            && (it->second.exclusive || exclusive || it->second.companionsExclusive))
            throw EDatabaseError(Reason::LockedFile, LockedMessage(file));
        // The descriptor is opened and locked under the mutex, so the check, the flock and the
        // count update happen as one step for every thread.
        TUniqueFd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
        if (!fd.Valid())
            throw EDatabaseError(errno == ENOENT ? Reason::MissingFile : Reason::LockedFile,
                                 QStringLiteral("Cannot open '%1': %2.")
                                     .arg(file, QString::fromLocal8Bit(strerror(errno))));
        // No connection of ours has this file open, so closing this
        // descriptor on a failure releases nothing SQLite holds.
        if (::flock(fd.Get(), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
            throw EDatabaseError(Reason::LockedFile, LockedMessage(file));
        // The file is counted only after flock succeeds; every earlier throw leaves the map as it
        // was, and TUniqueFd closes the descriptor.
        Holders &h = g_holders[id];
        if (exclusive)
            h.exclusive = true;
        else
            ++h.shared;
        lockFd_ = std::move(fd);
        lockExclusive_ = exclusive;
        lockDev_ = id.first;
        lockIno_ = id.second;
    }
    fileName_ = file;

    try {
        struct stat locked {};
        // Checked on the locked descriptor before the engine sees the file: an empty file or a
        // size that is no multiple of 512 is refused, so 1536 bytes passes and 1000 fails.
        if (::fstat(lockFd_.Get(), &locked) != 0 || locked.st_size == 0 || locked.st_size % 512 != 0)
            throw EDatabaseError(Reason::NotADatabase,
                                 QStringLiteral("Unrecognized database format '%1'.").arg(file));

        QByteArray key;
        if (cs.hasPassword && !cs.password.isEmpty()) {
            key = DatabaseKeyBytes(cs.password, passwordEncoding_);
            // detach gives keyBytes_ its own buffer, so wiping the local key leaves the copy for
            // read connections; Close wipes that copy.
            keyBytes_ = key;
            keyBytes_.detach();
        }
        try {
            db_ = OpenBookFile(file, key);
        } catch (...) {
            // The local key is wiped on both paths: before rethrowing a failed open, and after a
            // successful one.
            WipeKey(key);
            throw;
        }
        WipeKey(key);
    } catch (...) {
        // Close releases the lock and the holder count taken above, so a failed open leaves
        // nothing held.
        Close();
        throw;
    }

    // The password leaves the stored string only once the open has succeeded.
    if (cs.hasPassword && !cs.persistSecurityInfo)
        connectionString_ = cs.WithoutPassword();
}

void TADOConnection::Close()
{
    // Copy: a query's Close() does not detach it, but be safe against changes.
    const QList<TADOQuery *> queries = queries_;
    // Queries close before db_ resets, so none keeps a statement of the handle that is closing.
    for (TADOQuery *q : queries)
        q->Close();
    tableColumns_.clear();
    tableRows_.clear();
    db_.reset();
    if (lockFd_.Valid()) {
        std::lock_guard<std::mutex> guard(g_holdersMutex);
        auto it = g_holders.find(std::make_pair(lockDev_, lockIno_));
        if (it != g_holders.end()) {
            // Open never lets shared and exclusive holders coexist, so only one branch applies;
            // the entry stays while copies from CopyLock live.
            if (it->second.exclusive)
                it->second.exclusive = false;
            else if (it->second.shared > 0)
                --it->second.shared;
            if (!it->second.exclusive && it->second.shared == 0 && it->second.companions == 0)
                g_holders.erase(it);
        }
        // Resetting the descriptor releases the flock unless a copy from CopyLock still shares the
        // open file description.
        lockFd_.Reset();
    }
    WipeKey(keyBytes_);
    fileName_.clear();
}

int TADOConnection::CopyLock()
{
    // The copy is counted under the same mutex as Open, so no conflicting open can pass between
    // the dup and the count.
    if (!lockFd_.Valid() || !db_)
        return -1;
    std::lock_guard<std::mutex> guard(g_holdersMutex);
    // The copy shares the open file description, and with it the flock.
    const int fd = ::fcntl(lockFd_.Get(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    Holders &h = g_holders[std::make_pair(lockDev_, lockIno_)];
    ++h.companions;
    // Once set, companionsExclusive stays until every copy is released, even after this
    // connection's Close clears exclusive.
    if (lockExclusive_)
        h.companionsExclusive = true;
    return fd;
}

// Static because the connection may be gone by now: the caller passes the device and inode it kept
// from LockDevice and LockInode.
void TADOConnection::ReleaseLockCopy(int fd, quint64 dev, quint64 ino)
{
    if (fd < 0)
        return;
    std::lock_guard<std::mutex> guard(g_holdersMutex);
    auto it = g_holders.find(std::make_pair(dev, ino));
    if (it != g_holders.end() && it->second.companions > 0) {
        --it->second.companions;
        if (it->second.companions == 0) {
            it->second.companionsExclusive = false;
            // The entry goes only when no connection and no copy hold the file; the descriptor
            // closes after the count is updated.
            if (!it->second.exclusive && it->second.shared == 0)
                g_holders.erase(it);
        }
    }
    ::close(fd);
}

void TADOConnection::Attach(TADOQuery *query)
{
    // Attaching twice keeps one entry, so Close closes each query once.
    if (!queries_.contains(query))
        queries_.append(query);
}

void TADOConnection::Detach(TADOQuery *query)
{
    queries_.removeAll(query);
}

const QStringList &TADOConnection::TableColumns(const QString &table)
{
    // Keys are lower-cased, so "Book" and "book" share one cache entry.
    const QString key = table.toLower();
    auto it = tableColumns_.find(key);
    if (it != tableColumns_.end())
        return *it;
    QStringList columns;
    sqlite3_stmt *prepared = nullptr;
    // The table name comes from the engine's own schema; quote it all the same.
    const QByteArray sql = "PRAGMA table_info(\"" + table.toUtf8().replace("\"", "\"\"") + "\");";
    if (db_ && sqlite3_prepare_v2(db_.get(), sql.constData(), -1, &prepared, nullptr) == SQLITE_OK) {
        const SqliteStatement stmt(prepared);
        while (sqlite3_step(stmt.get()) == SQLITE_ROW)
            columns.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 1))));
    }
    return *tableColumns_.insert(key, columns);
}

qint64 TADOConnection::TableRows(const QString &table)
{
    const QString key = table.toLower();
    auto it = tableRows_.find(key);
    if (it != tableRows_.end())
        return *it;
    // The largest row key reads one page path, where count(*) would read
    // every page; rows are added with rising keys, so it is the count or
    // more. A table without row keys is counted.
    const QByteArray name = "\"" + table.toUtf8().replace("\"", "\"\"") + "\"";
    qint64 rows = -1;
    // max(rowid) runs first; when it is NULL (an empty table) or fails to prepare (a table without
    // row keys), count(*) runs instead. Keys 1, 2 and 5 give 5, not 3.
    for (const QByteArray &sql : {"SELECT max(rowid) FROM " + name + ";", "SELECT count(*) FROM " + name + ";"}) {
        sqlite3_stmt *prepared = nullptr;
        const int rc = db_ ? sqlite3_prepare_v2(db_.get(), sql.constData(), -1, &prepared, nullptr) : SQLITE_MISUSE;
        const SqliteStatement stmt(prepared);
        if (rc == SQLITE_OK && sqlite3_step(stmt.get()) == SQLITE_ROW
            && sqlite3_column_type(stmt.get(), 0) != SQLITE_NULL)
            rows = sqlite3_column_int64(stmt.get(), 0);
        if (rows >= 0)
            break;
    }
    // When both statements fail, -1 becomes 0, and that 0 is cached as well.
    return *tableRows_.insert(key, std::max<qint64>(rows, 0));
}

} // namespace platform
