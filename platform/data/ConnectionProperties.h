#pragma once
// The connection string of the old Jet OLE DB provider, split into the
// properties this layer understands:
//
//   Provider=Microsoft.Jet.OLEDB.4.0;Data Source=daseav.mdm;
//   Mode=Read|Share Deny Read|Share Deny Write;Persist Security Info=False;
//   Jet OLEDB:Database Password=<password>;Jet OLEDB:Database Locking Mode=0
//
// Properties are separated by ';' and written Key=Value. Keys are matched
// without regard to case or surrounding blanks. Values are taken as written,
// without quoting rules, up to the next ';': the programs insert the password
// unchanged, so a password cannot contain ';'. Unknown properties are kept
// and ignored.

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

class ConnectionProperties {
public:
    // Throws EDatabaseError(BadConnectionString) for a property without '='
    // or an unreadable Mode / Locking Mode. The message never quotes the text.
    static ConnectionProperties Parse(const QString &text);

    QString provider;          // empty when the string names none
    QString dataSource;        // as written (may use '\' separators)
    bool hasPassword = false;
    QString password;
    bool persistSecurityInfo = false;
    bool modeGiven = false;
    bool modeWrite = false;    // Write or ReadWrite asked for
    bool denyRead = false;     // Share Deny Read or Share Exclusive
    bool denyWrite = false;    // Share Deny Write or Share Exclusive
    int lockingMode = 0;       // 0 page-level, 1 row-level (nothing to do for reading)

    // The original text without the password property, separators as written.
    QString WithoutPassword() const;

private:
    struct Part {
        QString raw;
        bool isPassword = false;
    };
    QList<Part> parts_;
};

// The bytes a password keys the cipher with: its UTF-8 form. The programs and
// makebook must agree on this, so both call it.
QByteArray DatabaseKeyBytes(const QString &password);

} // namespace platform
