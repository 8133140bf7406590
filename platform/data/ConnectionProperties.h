#pragma once
// The connection string of the old Jet OLE DB provider, split into the
// properties this layer understands:
//
//   Provider=Microsoft.Jet.OLEDB.4.0;Data Source=daseav.mdm;
//   Mode=Read|Share Deny Read|Share Deny Write;Persist Security Info=False;
//   Jet OLEDB:Database Password=<password>;Jet OLEDB:Database Locking Mode=0
//
// Properties are separated by ';' and written Key=Value. Keys are matched
// without regard to case or surrounding blanks. A value is taken as written
// up to the next ';' (blanks included: they may belong to a password), unless
// its first character is a double or a single quote: then it runs to the
// matching closing quote, a doubled quote inside standing for one, and only
// blanks may follow before the ';'. So a value that holds ';' or starts with
// a quote is written quoted (QuoteConnectionValue). Unknown properties are
// kept and ignored.

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

class ConnectionProperties {
public:
    // Throws EDatabaseError(BadConnectionString) for a property without '=',
    // a quoted value left open or followed by text, or an unreadable Mode /
    // Locking Mode. The message never quotes the text.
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
    void Apply(const QString &key, const QString &value, Part &part);
    QList<Part> parts_;
};

// `value` as it must stand after "Key=" so that Parse() gives it back
// unchanged: as it is, unless it holds ';' or starts with a quote; then
// between double quotes, with each double quote inside doubled.
QString QuoteConnectionValue(const QString &value);

// How a password's characters become the bytes the cipher is keyed with.
enum class PasswordEncoding {
    Utf8,   // typed text (the catalogue's setting)
    Latin1, // 8-bit characters, one byte each, unchanged (the reader's carrier)
};

// The bytes a password keys the cipher with. The programs and makebook must
// agree on this, so both call it. Throws EDatabaseError(BadConnectionString)
// for Latin1 when a character is above U+00FF.
QByteArray DatabaseKeyBytes(const QString &password, PasswordEncoding encoding);

} // namespace platform
