/*
 * Finds the per-user runtime folder and creates the single-instance marker file in it.
 * WindowsDirectory() returns the test override when one is set, else the cleaned runtime location
 * if it passes IsPrivateFolder(). CreateInWindowsDirectory() strips leading slashes from the name
 * and refuses any name that still holds one, then hands the joined path to Create(). Create()
 * opens, checks, locks and empties the file in that order. Any failure returns a marker that does
 * not hold, with Error() set.
 */
#include "platform/system/InstanceMarker.h"

#include "platform/system/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Set by SetWindowsDirectoryOverride(); an empty value means no override.
QString g_override;

QString ErrnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// The runtime folder must be a real folder (not a link), owned by us and
// reachable by nobody else.
bool IsPrivateFolder(const QString &folder)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0)
        return false;
    // lstat does not follow a link, so a link to a folder fails S_ISDIR; 0077 selects the group
    // and other permission bits, and any of them set refuses the folder.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 0077) == 0;
}

} // namespace

QString WindowsDirectory()
{
    if (!g_override.isEmpty())
        return ToLocalPath(g_override);
    // $XDG_RUNTIME_DIR, else Qt's per-user fallback under /tmp (made 0700).
    const QString folder =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    // Both an empty location and "." count as no folder, as does one that fails the privacy check.
    if (folder.isEmpty() || folder == QLatin1String(".") || !IsPrivateFolder(folder))
        return QString();
    return folder;
}

void SetWindowsDirectoryOverride(const QString &folder)
{
    g_override = folder;
}

void TInstanceMarker::Release()
{
    fd_.Reset();
}

TInstanceMarker TInstanceMarker::CreateInWindowsDirectory(const QString &fileName)
{
    const QString folder = WindowsDirectory();
    QString name = ToLocalPath(fileName);
    // E.g. "\vordane.inf" becomes "/vordane.inf" and then "vordane.inf", while "a\b.inf" keeps a
    // slash and is refused below.
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/'))) {
        TInstanceMarker marker;
        marker.error_ = QStringLiteral("no usable folder for %1").arg(fileName);
        return marker;
    }
    return Create(folder + QLatin1Char('/') + name);
}

TInstanceMarker TInstanceMarker::Create(const QString &path)
{
    TInstanceMarker marker;
    const QString local = ToLocalPath(path);
    if (local.isEmpty()) {
        marker.error_ = QStringLiteral("no marker file name");
        return marker;
    }
    const QByteArray native = QFile::encodeName(local);
    // O_NONBLOCK: a FIFO planted at the name must not stall the start-up.
    TUniqueFd fd(::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    if (!fd.Valid()) {
        marker.error_ = QStringLiteral("%1: %2").arg(local, ErrnoText(errno));
        return marker;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        marker.error_ = QStringLiteral("%1: not a regular file").arg(local);
        return marker;
    }
    // LOCK_NB makes a lock already held elsewhere fail at once instead of waiting for it.
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        marker.error_ = QStringLiteral("%1: %2").arg(local, ErrnoText(err));
        return marker;
    }
    // Emptied only once we hold it, so a running copy's file is left alone.
    if (::ftruncate(fd.Get(), 0) != 0) {
        const int err = errno;
        marker.error_ = QStringLiteral("%1: %2").arg(local, ErrnoText(err));
        return marker;
    }
    marker.fd_ = std::move(fd);
    return marker;
}

} // namespace platform
