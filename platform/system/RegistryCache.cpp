#include "platform/system/RegistryCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>

#include <sys/stat.h>
#include <time.h>

namespace platform {

namespace {

struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0; // ns since the epoch
    qint64 changed = 0;

    bool operator==(const Stamp &) const = default;
};

constexpr qint64 kSecond = 1000000000;

qint64 Nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * kSecond + t.tv_nsec;
}

// A file that cannot be looked at counts as missing, as QFile::exists has it.
Stamp StampOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Stamp{};
    return Stamp{true, st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim),
                 Nanoseconds(st.st_ctim)};
}

qint64 Now()
{
    timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return Nanoseconds(t);
}

// The longest a second change can keep the file's times: a tick of the kernel's
// coarse clock (at most 10 ms) where the file system keeps nanoseconds, two
// seconds where it keeps whole ones (FAT).
qint64 Granularity(const Stamp &stamp)
{
    const bool wholeSeconds = stamp.modified % kSecond == 0 && stamp.changed % kSecond == 0;
    return wholeSeconds ? 2 * kSecond : 20 * 1000000;
}

size_t HashOf(const QByteArray &bytes)
{
    return qHash(bytes, size_t(0x5e771465));
}

struct Cached {
    Stamp stamp;
    size_t hash = 0;      // of the bytes the store stands for
    bool settled = false; // read so long after its last change that the stamp tells all
    std::shared_ptr<const RegistryStore> store;
};

QMutex mutex;
QHash<QString, Cached> &Files()
{
    static QHash<QString, Cached> files;
    return files;
}

} // namespace

std::shared_ptr<const RegistryStore> RegistryCache::Load(const QString &path)
{
    QMutexLocker lock(&mutex);
    const Stamp stamp = StampOf(path);
    Cached &cached = Files()[path];
    const bool sameStamp = cached.store && cached.stamp == stamp;
    if (sameStamp && cached.settled)
        return cached.store;
    if (!stamp.exists) {
        cached = Cached{stamp, 0, true, std::make_shared<const RegistryStore>()};
        return cached.store;
    }
    const qint64 readAt = Now();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Files().remove(path);
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Files().remove(path);
        return nullptr;
    }
    const size_t hash = HashOf(bytes);
    // The stamp was taken before the read: a change after it gives a new one
    // once the clock has moved past the file's last change.
    const bool settled = std::max(stamp.modified, stamp.changed) < readAt - Granularity(stamp);
    if (sameStamp && cached.hash == hash) {
        cached.settled = settled;
        return cached.store;
    }
    cached = Cached{stamp, hash, settled,
                    std::make_shared<const RegistryStore>(RegistryStore::Parse(bytes))};
    return cached.store;
}

bool RegistryCache::Save(const QString &path, RegistryStore store)
{
    const QByteArray bytes = store.Serialize();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    QMutexLocker lock(&mutex);
    // Never settled: another writer may have replaced the file since the
    // commit, and only the bytes tell.
    Files()[path] = Cached{StampOf(path), HashOf(bytes), false,
                           std::make_shared<const RegistryStore>(std::move(store))};
    return true;
}

} // namespace platform
