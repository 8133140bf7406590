/*
 * Only back slashes are rewritten; ResolvePath keeps absolute names and joins the others to base
 * or the working folder before cleaning.
 */
#include "platform/system/Paths.h"

#include <QDir>

namespace platform {

QString ToLocalPath(const QString &name)
{
    QString out = name;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return out;
}

QString ResolvePath(const QString &name, const QString &base)
{
    if (name.isEmpty())
        return QString();
    const QString local = ToLocalPath(name);
    if (QDir::isAbsolutePath(local))
        return QDir::cleanPath(local);
    const QString folder = base.isEmpty() ? QDir::currentPath() : ToLocalPath(base);
    // E.g. "..\a\b.txt" with base "/x/y" gives "/x/a/b.txt".
    return QDir::cleanPath(QDir(folder).absoluteFilePath(local));
}

} // namespace platform
