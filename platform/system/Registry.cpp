/*
 * Gives key and value access over a settings file shared through RegistryCache. Each call loads
 * the cached store, and each change copies it, edits the copy and saves the copy, so no store is
 * edited in place. The open key is kept in current_ as a path without its root name, and Full()
 * puts the root name back for every lookup. Opening, testing and deleting report failure as false,
 * while an unreadable file or a failed value read or write throws ERegistryException.
 */
#include "platform/system/Registry.h"

#include "platform/system/RegistryCache.h"

#include <QDir>

namespace platform {

namespace {

// Indexed by RootName(): any root other than HKEY_LOCAL_MACHINE is named HKEY_CURRENT_USER.
const QLatin1String kRootNames[] = {QLatin1String("HKEY_CURRENT_USER"),
                                    QLatin1String("HKEY_LOCAL_MACHINE")};

} // namespace

TRegistry::TRegistry() : TRegistry(DefaultFilePath()) {}

TRegistry::TRegistry(const QString &filePath) : filePath_(filePath) {}

QString TRegistry::DefaultFilePath()
{
    // The environment variable, when set, names the file outright; otherwise an empty or relative
    // XDG_CONFIG_HOME falls back to ~/.config.
    const QString moved = qEnvironmentVariable("FOLISTRA_REGISTRY");
    if (!moved.isEmpty())
        return moved;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/folistra/registry.ini");
}

void TRegistry::SetRootKey(HKEY root)
{
    // Changing roots drops the open key, since current_ is relative to the old root.
    CloseKey();
    root_ = root;
}

void TRegistry::CloseKey()
{
    open_ = false;
    current_.clear();
}

QString TRegistry::RootName() const
{
    return kRootNames[root_ == HKEY_LOCAL_MACHINE ? 1 : 0];
}

QString TRegistry::Full(const QString &relative) const
{
    return relative.isEmpty() ? RootName() : RootName() + QLatin1Char('\\') + relative;
}

QString TRegistry::Resolve(const QString &key) const
{
    QString k = key;
    // A leading back slash starts the key from the root and ignores the open key; trailing back
    // slashes are dropped.
    const bool absolute = k.startsWith(QLatin1Char('\\'));
    if (absolute)
        k.remove(0, 1);
    while (k.endsWith(QLatin1Char('\\')))
        k.chop(1);
    QString path = k;
    // E.g. with "Software\A" open under the current-user root, "B" resolves to
    // "HKEY_CURRENT_USER\Software\A\B" and "\B" to "HKEY_CURRENT_USER\B".
    if (!absolute && open_ && !current_.isEmpty())
        path = k.isEmpty() ? current_ : current_ + QLatin1Char('\\') + k;
    if (path.isEmpty())
        return RootName();
    // Empty parts, as in "A\\B", and parts holding control characters make the key invalid, which
    // the callers see as an empty result.
    for (const QString &part : path.split(QLatin1Char('\\'))) {
        if (part.isEmpty())
            return QString();
        for (QChar c : part)
            if (c.unicode() < 0x20)
                return QString();
    }
    return Full(path);
}

std::shared_ptr<const RegistryStore> TRegistry::Load() const
{
    std::shared_ptr<const RegistryStore> store = RegistryCache::Load(filePath_);
    // A null store from the cache means the file could not be read.
    if (!store)
        throw ERegistryException(QStringLiteral("Cannot read the settings file %1").arg(filePath_));
    return store;
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QString full = Resolve(key);
    if (full.isEmpty())
        return false;
    const std::shared_ptr<const RegistryStore> store = Load();
    if (!store->Exists(full)) {
        if (!canCreate)
            return false;
        // The cached store is shared and const, so the new key goes into a copy that is then
        // saved.
        RegistryStore changed = *store;
        changed.AddKey(full);
        if (!RegistryCache::Save(filePath_, std::move(changed)))
            return false;
    }
    open_ = true;
    // section() strips the root name, e.g. "HKEY_CURRENT_USER\Software\A" becomes "Software\A";
    // opening a root itself leaves current_ empty.
    current_ = full.section(QLatin1Char('\\'), 1);
    return true;
}

bool TRegistry::KeyExists(const QString &key) const
{
    const QString full = Resolve(key);
    return !full.isEmpty() && Load()->Exists(full);
}

bool TRegistry::DeleteKey(const QString &key)
{
    const QString full = Resolve(key);
    if (full.isEmpty() || !full.contains(QLatin1Char('\\')))
        return false; // a root cannot be deleted
    const std::shared_ptr<const RegistryStore> store = Load();
    if (!store->Exists(full))
        return false;
    RegistryStore changed = *store;
    if (!changed.DeleteKey(full))
        return true; // only sub-keys implied by deeper paths: nothing stored
    return RegistryCache::Save(filePath_, std::move(changed));
}

QStringList TRegistry::GetKeyNames() const
{
    if (!open_)
        return QStringList();
    return Load()->KeyNames(Full(current_));
}

// Values are looked up only under the open key; with no key open every value counts as missing.
const RegistryStore::Value *TRegistry::FindValue(const RegistryStore &store, const QString &name) const
{
    return open_ ? store.FindValue(Full(current_), name) : nullptr;
}

bool TRegistry::ValueExists(const QString &name) const
{
    return FindValue(*Load(), name) != nullptr;
}

QStringList TRegistry::GetValueNames() const
{
    if (!open_)
        return QStringList();
    return Load()->ValueNames(Full(current_));
}

QString TRegistry::ReadString(const QString &name) const
{
    // The shared_ptr is held in a local so the store outlives the Value pointer taken from it.
    const std::shared_ptr<const RegistryStore> store = Load();
    const RegistryStore::Value *v = FindValue(*store, name);
    if (!v)
        return QString();
    // A missing value gives an empty string here, while ReadInteger throws for it.
    if (v->isInteger)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v->text;
}

int TRegistry::ReadInteger(const QString &name) const
{
    const std::shared_ptr<const RegistryStore> store = Load();
    const RegistryStore::Value *v = FindValue(*store, name);
    if (!v)
        throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
    if (!v->isInteger)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v->number;
}

void TRegistry::Write(const RegistryStore::Value &value)
{
    // Builds the exception on demand so every failure path throws the same message.
    const auto failed = [&] {
        return ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(value.name));
    };
    if (!open_)
        throw failed();
    const std::shared_ptr<const RegistryStore> store = Load();
    const QString full = Full(current_);
    if (!store->Exists(full))
        throw failed(); // deleted since it was opened
    RegistryStore changed = *store;
    changed.SetValue(full, value);
    if (!RegistryCache::Save(filePath_, std::move(changed)))
        throw failed();
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    RegistryStore::Value v;
    v.name = name;
    v.text = value;
    Write(v);
}

void TRegistry::WriteInteger(const QString &name, int value)
{
    RegistryStore::Value v;
    v.name = name;
    v.isInteger = true;
    v.number = value;
    Write(v);
}

bool TRegistry::DeleteValue(const QString &name)
{
    if (!open_)
        return false;
    const std::shared_ptr<const RegistryStore> store = Load();
    const QString full = Full(current_);
    if (!store->Find(full))
        return false;
    RegistryStore changed = *store;
    // A missing key and a missing value both return false without saving.
    if (!changed.DeleteValue(full, name))
        return false;
    return RegistryCache::Save(filePath_, std::move(changed));
}

} // namespace platform
