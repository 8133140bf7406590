/*
 * Splits a connection string into properties and fills the public fields from the keys it knows.
 * Parse walks the text one property at a time with ScanProperty and hands each keyed property to
 * Apply. It keeps every segment's raw text in parts_ and marks the password ones, so
 * WithoutPassword can rebuild the string without them. Every failure goes through Bad, whose
 * message names the problem but never the text. QuoteConnectionValue and DatabaseKeyBytes are free
 * helpers, for writing a value back and for turning a password into key bytes.
 */
#include "platform/data/ConnectionProperties.h"

#include "platform/data/EDatabaseError.h"

namespace platform {

namespace {

// Never returns, so a caller such as ParseBool needs no value after calling it.
[[noreturn]] void Bad(const QString &what)
{
    throw EDatabaseError(EDatabaseError::Reason::BadConnectionString,
                         QStringLiteral("The connection string is not valid: %1.").arg(what));
}

bool KeyIs(const QString &key, const char *name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// After trimming, accepts True or False in any case, and -1, 1 or 0; anything else, including an
// empty value, throws.
bool ParseBool(const QString &value, const char *key)
{
    const QString v = value.trimmed();
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v == QLatin1String("-1")
        || v == QLatin1String("1"))
        return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0"))
        return false;
    Bad(QStringLiteral("%1 must be True or False").arg(QLatin1String(key)));
}

// One property: the text of its key and value, and where it ends (at the ';'
// that follows it, or at the end of the text).
struct Scanned {
    QString key;
    QString value;
    qsizetype end = 0;
    bool hasKey = false;
};

// Scans from `from` to the first ';' or '='. Reaching a ';' or the end first means a segment
// without a key, which Parse accepts only when it is blank.
Scanned ScanProperty(const QString &text, qsizetype from)
{
    Scanned s;
    qsizetype i = from;
    while (i < text.size() && text[i] != QLatin1Char(';') && text[i] != QLatin1Char('='))
        ++i;
    if (i == text.size() || text[i] == QLatin1Char(';')) {
        s.end = i;
        return s;
    }
    s.hasKey = true;
    s.key = text.mid(from, i - from).trimmed();
    const qsizetype v = i + 1;
    // Only the character right after '=' decides quoting, so in "A= 'x'" the value is unquoted and
    // keeps both the blank and the quotes.
    if (v < text.size() && (text[v] == QLatin1Char('"') || text[v] == QLatin1Char('\''))) {
        // Quoted value: a doubled quote stands for one; only blanks may follow.
        const QChar quote = text[v];
        qsizetype k = v + 1;
        for (;;) {
            if (k >= text.size())
                Bad(QStringLiteral("a quoted value is not closed"));
            if (text[k] == quote) {
                if (k + 1 < text.size() && text[k + 1] == quote) {
                    s.value += quote;
                    k += 2;
                    continue;
                }
                ++k;
                break;
            }
            s.value += text[k++];
        }
        while (k < text.size() && text[k].isSpace())
            ++k;
        if (k < text.size() && text[k] != QLatin1Char(';'))
            Bad(QStringLiteral("text follows a quoted value"));
        s.end = k;
    } else {
        // An unquoted value keeps any '=' inside it, so "A=b=c" gives "b=c".
        s.end = text.indexOf(QLatin1Char(';'), v);
        if (s.end < 0)
            s.end = text.size();
        s.value = text.mid(v, s.end - v);
    }
    return s;
}

} // namespace

ConnectionProperties ConnectionProperties::Parse(const QString &text)
{
    ConnectionProperties cs;
    qsizetype from = 0;
    for (;;) {
        const Scanned scanned = ScanProperty(text, from);
        const QString segment = text.mid(from, scanned.end - from);
        Part part{segment, false};
        if (!scanned.hasKey) {
            if (!segment.trimmed().isEmpty())
                Bad(QStringLiteral("a property has no '='"));
        } else {
            cs.Apply(scanned.key, scanned.value, part);
        }
        cs.parts_.append(part);
        if (scanned.end >= text.size())
            break;
        // Stepping past the ';' means "A=1;" ends with an empty segment, so WithoutPassword gives
        // back the trailing ';'. An empty text yields one empty segment.
        from = scanned.end + 1;
    }
    return cs;
}

void ConnectionProperties::Apply(const QString &key, const QString &value, Part &part)
{
    ConnectionProperties &cs = *this;
    // A repeated key overwrites the earlier value. Keys not named here change nothing but still
    // stay in parts_.
    if (KeyIs(key, "Provider")) {
        cs.provider = value.trimmed();
    } else if (KeyIs(key, "Data Source")) {
        cs.dataSource = value.trimmed();
    } else if (KeyIs(key, "Jet OLEDB:Database Password")) {
        // Taken exactly as written: blanks may belong to the password.
        cs.hasPassword = true;
        cs.password = value;
        // Every password property is marked, so WithoutPassword drops all of them.
        part.isPassword = true;
    } else if (KeyIs(key, "Persist Security Info")) {
        cs.persistSecurityInfo = ParseBool(value, "Persist Security Info");
    } else if (KeyIs(key, "Mode")) {
        cs.modeGiven = true;
        // Each Mode property starts from no flags, so a later Mode replaces an earlier one. Read
        // and Share Deny None add nothing.
        cs.modeWrite = cs.denyRead = cs.denyWrite = false;
        for (const QString &flagRaw : value.split(QLatin1Char('|'))) {
            const QString flag = flagRaw.simplified();
            if (KeyIs(flag, "Read") || KeyIs(flag, "Share Deny None")) {
            } else if (KeyIs(flag, "Write") || KeyIs(flag, "ReadWrite")) {
                cs.modeWrite = true;
            } else if (KeyIs(flag, "Share Deny Read")) {
                cs.denyRead = true;
            } else if (KeyIs(flag, "Share Deny Write")) {
                cs.denyWrite = true;
            } else if (KeyIs(flag, "Share Exclusive")) {
                cs.denyRead = cs.denyWrite = true;
            } else {
                Bad(QStringLiteral("unknown Mode flag"));
            }
        }
    } else if (KeyIs(key, "Jet OLEDB:Database Locking Mode")) {
        bool ok = false;
        const int mode = value.trimmed().toInt(&ok);
        // The value is trimmed first, so " 1 " reads as 1, while toInt rejects "1.0".
        if (!ok || (mode != 0 && mode != 1))
            Bad(QStringLiteral("Jet OLEDB:Database Locking Mode must be 0 or 1"));
        cs.lockingMode = mode;
    }
}

QString ConnectionProperties::WithoutPassword() const
{
    QStringList kept;
    for (const Part &p : parts_)
        if (!p.isPassword)
            kept.append(p.raw);
    return kept.join(QLatin1Char(';'));
}

QString QuoteConnectionValue(const QString &value)
{
    // Example: a;b becomes "a;b" in double quotes, and 'x becomes "'x". A value with a quote only
    // inside it, such as a"b, is returned as it is.
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"'))
        && !value.startsWith(QLatin1Char('\'')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray DatabaseKeyBytes(const QString &password, PasswordEncoding encoding)
{
    if (encoding == PasswordEncoding::Utf8)
        return password.toUtf8();
    QByteArray bytes;
    bytes.reserve(password.size());
    for (QChar c : password) {
        // Example: é (U+00E9) gives the single byte 0xE9 here but the two bytes 0xC3 0xA9 in
        // UTF-8, so both sides must pick the same encoding.
        if (c.unicode() > 0xFF)
            throw EDatabaseError(EDatabaseError::Reason::BadConnectionString,
                                 QStringLiteral("The password holds a character that is not one "
                                                "byte (U+0000 to U+00FF)."));
        bytes.append(char(c.unicode()));
    }
    return bytes;
}

} // namespace platform
