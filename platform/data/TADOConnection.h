#pragma once
// The connection to one book database (the ADO connection role), over
// SQLCipher.
//
// Open() parses the connection string (see ConnectionProperties.h), checks the
// provider (only "Microsoft.Jet.OLEDB.4.0"), resolves a relative Data Source
// against the working folder ('\' is read as a folder separator) and opens the
// file read-only, keyed with the password through sqlite3_key (its bytes by
// KeyEncoding(): UTF-8 unless set otherwise), with
// cell_size_check on, memory mapping off and automatic indexes off (a
// section's query never copies the whole book). It then reads sqlite_master to
// prove the key. While connected it holds a flock on the file: exclusive when
// the Mode denies reading to others, shared otherwise; a second connection
// that conflicts, from this process or another, is refused. The file is never
// written. Unless Persist Security Info=True, the password is dropped from
// ConnectionString() once connected.
//
// Every failure throws EDatabaseError; its message names the file and says
// what is wrong, never the password.

#include "platform/data/ConnectionProperties.h"
#include "platform/data/SqliteHandles.h"
#include "platform/system/UniqueFd.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace platform {

class TADOQuery;

class TADOConnection {
public:
    TADOConnection();
    ~TADOConnection(); // closes, and detaches the queries bound to it
    TADOConnection(const TADOConnection &) = delete;
    TADOConnection &operator=(const TADOConnection &) = delete;

    QString ConnectionString() const { return connectionString_; }
    // Throws EDatabaseError(ObjectOpen) while connected.
    void SetConnectionString(const QString &text);

    // Used when the connection string names no provider.
    QString Provider() const { return provider_; }
    void SetProvider(const QString &provider) { provider_ = provider; }

    // How the password's characters become key bytes (ConnectionProperties.h).
    PasswordEncoding KeyEncoding() const { return passwordEncoding_; }
    void SetKeyEncoding(PasswordEncoding encoding) { passwordEncoding_ = encoding; }

    // There is no login dialog; kept so forms can state their design value.
    bool LoginPrompt() const { return loginPrompt_; }
    void SetLoginPrompt(bool on) { loginPrompt_ = on; }

    // Open() does nothing when connected already. Throws EDatabaseError.
    void Open();
    // Closes the queries bound to this connection first. Never throws.
    void Close();
    bool Connected() const { return db_ != nullptr; }

    // The file opened, absolute; empty when not connected.
    QString FileName() const { return fileName_; }

private:
    friend class TADOQuery;
    friend class TReadConnection;
    friend class TBlobReader;

    sqlite3 *Handle() const { return db_.get(); }
    // For a read connection beside this one: a duplicate of the lock's
    // descriptor, counted with the file's holders so that the lock stays
    // while either lives; -1 when not connected. Release with ReleaseLockCopy.
    int CopyLock();
    static void ReleaseLockCopy(int fd, quint64 dev, quint64 ino);
    quint64 LockDevice() const { return lockDev_; }
    quint64 LockInode() const { return lockIno_; }
    void Attach(TADOQuery *query);
    void Detach(TADOQuery *query);
    // Column names of a table of the open database, cached until Close().
    const QStringList &TableColumns(const QString &table);
    // About the rows of a table of the open database (its largest row key, or
    // its count; 0 when neither can be read), cached until Close(): the book
    // never changes while open.
    qint64 TableRows(const QString &table);

    QString connectionString_;
    QString provider_;
    bool loginPrompt_ = true;
    PasswordEncoding passwordEncoding_ = PasswordEncoding::Utf8;

    SqliteDatabase db_;
    TUniqueFd lockFd_; // holds the flock that shares or denies the file
    bool lockExclusive_ = false;
    quint64 lockDev_ = 0;
    quint64 lockIno_ = 0;
    QString fileName_;
    QByteArray keyBytes_; // kept while connected for TReadConnection; wiped on Close
    QList<TADOQuery *> queries_;
    QHash<QString, QStringList> tableColumns_;
    QHash<QString, qint64> tableRows_;
};

} // namespace platform
