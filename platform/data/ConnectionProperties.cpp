#include "platform/data/ConnectionProperties.h"

#include "platform/data/EDatabaseError.h"

namespace platform {

namespace {

[[noreturn]] void Bad(const QString &what)
{
    throw EDatabaseError(EDatabaseError::Reason::BadConnectionString,
                         QStringLiteral("The connection string is not valid: %1.").arg(what));
}

bool KeyIs(const QString &key, const char *name)
{
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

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

} // namespace

ConnectionProperties ConnectionProperties::Parse(const QString &text)
{
    ConnectionProperties cs;
    const QStringList segments = text.split(QLatin1Char(';'));
    for (const QString &segment : segments) {
        Part part{segment, false};
        if (segment.trimmed().isEmpty()) {
            cs.parts_.append(part);
            continue;
        }
        const qsizetype eq = segment.indexOf(QLatin1Char('='));
        if (eq < 0)
            Bad(QStringLiteral("a property has no '='"));
        const QString key = segment.left(eq).trimmed();
        const QString value = segment.mid(eq + 1);
        if (KeyIs(key, "Provider")) {
            cs.provider = value.trimmed();
        } else if (KeyIs(key, "Data Source")) {
            cs.dataSource = value.trimmed();
        } else if (KeyIs(key, "Jet OLEDB:Database Password")) {
            // Taken exactly as written: blanks may belong to the password.
            cs.hasPassword = true;
            cs.password = value;
            part.isPassword = true;
        } else if (KeyIs(key, "Persist Security Info")) {
            cs.persistSecurityInfo = ParseBool(value, "Persist Security Info");
        } else if (KeyIs(key, "Mode")) {
            cs.modeGiven = true;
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
            if (!ok || (mode != 0 && mode != 1))
                Bad(QStringLiteral("Jet OLEDB:Database Locking Mode must be 0 or 1"));
            cs.lockingMode = mode;
        }
        cs.parts_.append(part);
    }
    return cs;
}

QString ConnectionProperties::WithoutPassword() const
{
    QStringList kept;
    for (const Part &p : parts_)
        if (!p.isPassword)
            kept.append(p.raw);
    return kept.join(QLatin1Char(';'));
}

QByteArray DatabaseKeyBytes(const QString &password)
{
    return password.toUtf8();
}

} // namespace platform
