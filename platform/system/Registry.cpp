#include "platform/system/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform {

namespace {

const QLatin1String kRootNames[] = {QLatin1String("HKEY_CURRENT_USER"),
                                    QLatin1String("HKEY_LOCAL_MACHINE")};

bool Same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when path lies below prefix (component-wise, case-insensitive).
bool Below(const QString &path, const QString &prefix)
{
    return path.size() > prefix.size() + 1 && path.at(prefix.size()) == QLatin1Char('\\')
           && Same(path.left(prefix.size()), prefix);
}

QString Escape(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reads a quoted string at text[pos]; pos moves past it. False when malformed.
bool Unescape(const QString &text, qsizetype &pos, QString &out)
{
    if (pos >= text.size() || text.at(pos) != QLatin1Char('"'))
        return false;
    ++pos;
    out.clear();
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (c == QLatin1Char('"'))
            return true;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (pos >= text.size())
            return false;
        const QChar e = text.at(pos++);
        if (e == QLatin1Char('\\') || e == QLatin1Char('"'))
            out += e;
        else if (e == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (e == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else
            return false;
    }
    return false;
}

} // namespace

TRegistry::TRegistry() : TRegistry(DefaultFilePath()) {}

TRegistry::TRegistry(const QString &filePath) : filePath_(filePath) {}

QString TRegistry::DefaultFilePath()
{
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
    const bool absolute = k.startsWith(QLatin1Char('\\'));
    if (absolute)
        k.remove(0, 1);
    while (k.endsWith(QLatin1Char('\\')))
        k.chop(1);
    QString path = k;
    if (!absolute && open_ && !current_.isEmpty())
        path = k.isEmpty() ? current_ : current_ + QLatin1Char('\\') + k;
    if (path.isEmpty())
        return RootName();
    for (const QString &part : path.split(QLatin1Char('\\'))) {
        if (part.isEmpty())
            return QString();
        for (QChar c : part)
            if (c.unicode() < 0x20)
                return QString();
    }
    return Full(path);
}

bool TRegistry::Exists(const Store &store, const QString &full)
{
    for (QLatin1String root : kRootNames)
        if (Same(full, root))
            return true;
    for (const Key &k : store.keys)
        if (Same(k.path, full) || Below(k.path, full))
            return true;
    return false;
}

const TRegistry::Key *TRegistry::Find(const Store &store, const QString &full)
{
    for (const Key &k : store.keys)
        if (Same(k.path, full))
            return &k;
    return nullptr;
}

TRegistry::Key *TRegistry::FindMutable(Store &store, const QString &full)
{
    for (Key &k : store.keys)
        if (Same(k.path, full))
            return &k;
    return nullptr;
}

namespace {

// The path of a sound key header "[HKEY_...\path]", else an empty string.
QString HeaderPath(const QString &line)
{
    if (!line.startsWith(QLatin1Char('[')) || !line.endsWith(QLatin1Char(']')) || line.size() < 3)
        return QString();
    const QString path = line.mid(1, line.size() - 2);
    const QString root = path.section(QLatin1Char('\\'), 0, 0);
    if (!Same(root, kRootNames[0]) && !Same(root, kRootNames[1]))
        return QString();
    for (const QString &part : path.split(QLatin1Char('\\')))
        if (part.isEmpty())
            return QString();
    return path;
}

// Reads a value line ("name"="text" or "name"=int:N); false when it is not sound.
bool ParseValue(const QString &line, QString &name, bool &isInteger, QString &text, int &number)
{
    qsizetype pos = 0;
    if (!Unescape(line, pos, name) || pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return false;
    ++pos;
    if (line.mid(pos).startsWith(QLatin1String("int:"))) {
        bool ok = false;
        isInteger = true;
        number = line.mid(pos + 4).toInt(&ok, 10);
        return ok;
    }
    isInteger = false;
    return Unescape(line, pos, text) && pos == line.size();
}

// A kept line that begins a header which could not be read: the values below
// it, up to the next sound header, are hidden from every reader.
bool HidesWhatFollows(const QByteArray &raw)
{
    return raw.trimmed().startsWith('[');
}

} // namespace

TRegistry::Store TRegistry::Load() const
{
    Store store;
    QFile file(filePath_);
    if (!file.exists())
        return store;
    if (!file.open(QIODevice::ReadOnly))
        throw ERegistryException(QStringLiteral("Cannot read the settings file %1").arg(filePath_));
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line break

    Key *current = nullptr;
    bool hidden = false; // below a header that could not be read
    auto keep = [&](const QByteArray &raw) {
        if (current)
            current->entries.append(Entry{false, Value{}, raw});
        else
            store.preamble.append(raw);
    };
    for (const QByteArray &raw : lines) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = QString(decoder(raw)).trimmed();
        if (decoder.hasError() || line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            keep(raw);
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            const QString path = HeaderPath(line);
            if (path.isEmpty()) {
                keep(raw);
                hidden = true;
                continue;
            }
            hidden = false;
            current = FindMutable(store, path);
            if (!current) {
                store.keys.append(Key{path, {}});
                current = &store.keys.last();
            }
            continue;
        }
        Value v;
        if (hidden || !current || !ParseValue(line, v.name, v.isInteger, v.text, v.number)) {
            keep(raw);
            continue;
        }
        // A name given twice: the later line wins, in the earlier one's place.
        bool replaced = false;
        for (Entry &e : current->entries)
            if (e.isValue && Same(e.value.name, v.name)) {
                const QString keptName = e.value.name;
                e.value = v;
                e.value.name = keptName;
                replaced = true;
                break;
            }
        if (!replaced)
            current->entries.append(Entry{true, v, {}});
    }
    return store;
}

bool TRegistry::Save(const Store &store) const
{
    QByteArray out;
    if (store.preamble.isEmpty())
        out += "; settings store of folistra and vitrane\n";
    for (const QByteArray &raw : store.preamble)
        out += raw + '\n';
    for (const Key &k : store.keys) {
        const QByteArray header = (QLatin1Char('[') + k.path + QLatin1Char(']')).toUtf8() + '\n';
        out += header;
        bool hidden = false;
        for (const Entry &e : k.entries) {
            if (!e.isValue) {
                out += e.raw + '\n';
                hidden = hidden || HidesWhatFollows(e.raw);
                continue;
            }
            if (hidden) {
                // A value below a kept broken header: open the key again so
                // that the value is read back where it belongs.
                out += header;
                hidden = false;
            }
            const Value &v = e.value;
            out += (Escape(v.name) + QLatin1Char('=')
                    + (v.isInteger ? QStringLiteral("int:") + QString::number(v.number)
                                   : Escape(v.text)))
                       .toUtf8()
                   + '\n';
        }
    }
    if (!QDir().mkpath(QFileInfo(filePath_).absolutePath()))
        return false;
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(out) == out.size() && file.commit();
}

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QString full = Resolve(key);
    if (full.isEmpty())
        return false;
    Store store = Load();
    if (!Exists(store, full)) {
        if (!canCreate)
            return false;
        store.keys.append(Key{full, {}});
        if (!Save(store))
            return false;
    }
    open_ = true;
    current_ = full.section(QLatin1Char('\\'), 1);
    return true;
}

bool TRegistry::KeyExists(const QString &key) const
{
    const QString full = Resolve(key);
    return !full.isEmpty() && Exists(Load(), full);
}

bool TRegistry::DeleteKey(const QString &key)
{
    const QString full = Resolve(key);
    if (full.isEmpty() || !full.contains(QLatin1Char('\\')))
        return false; // a root cannot be deleted
    Store store = Load();
    if (!Exists(store, full))
        return false;
    // The deleted keys' values and comments go; lines kept from below a
    // header that could not be read belong to no key and move up to the
    // nearest key that stays (or the top of the file).
    Store kept;
    kept.preamble = store.preamble;
    for (Key &k : store.keys) {
        if (!Same(k.path, full) && !Below(k.path, full)) {
            kept.keys.append(k);
            continue;
        }
        bool hidden = false;
        for (const Entry &e : k.entries) {
            hidden = hidden || (!e.isValue && HidesWhatFollows(e.raw));
            if (hidden && !e.isValue) {
                if (kept.keys.isEmpty())
                    kept.preamble.append(e.raw);
                else
                    kept.keys.last().entries.append(e);
            }
        }
    }
    if (kept.keys.size() == store.keys.size())
        return true; // only sub-keys implied by deeper paths: nothing stored
    return Save(kept);
}

QStringList TRegistry::GetKeyNames() const
{
    QStringList names;
    if (!open_)
        return names;
    const QString full = Full(current_);
    for (const Key &k : Load().keys) {
        if (!Below(k.path, full))
            continue;
        const QString child = k.path.mid(full.size() + 1).section(QLatin1Char('\\'), 0, 0);
        if (!names.contains(child, Qt::CaseInsensitive))
            names.append(child);
    }
    return names;
}

const TRegistry::Value *TRegistry::FindValue(const Store &store, const QString &name) const
{
    if (!open_)
        return nullptr;
    const Key *k = Find(store, Full(current_));
    if (!k)
        return nullptr;
    for (const Entry &e : k->entries)
        if (e.isValue && Same(e.value.name, name))
            return &e.value;
    return nullptr;
}

bool TRegistry::ValueExists(const QString &name) const
{
    return FindValue(Load(), name) != nullptr;
}

QStringList TRegistry::GetValueNames() const
{
    QStringList names;
    if (!open_)
        return names;
    const Store store = Load();
    if (const Key *k = Find(store, Full(current_)))
        for (const Entry &e : k->entries)
            if (e.isValue)
                names.append(e.value.name);
    return names;
}

QString TRegistry::ReadString(const QString &name) const
{
    const Store store = Load();
    const Value *v = FindValue(store, name);
    if (!v)
        return QString();
    if (v->isInteger)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v->text;
}

int TRegistry::ReadInteger(const QString &name) const
{
    const Store store = Load();
    const Value *v = FindValue(store, name);
    if (!v)
        throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
    if (!v->isInteger)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v->number;
}

void TRegistry::Write(const QString &name, const Value &value)
{
    const auto failed = [&] {
        return ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
    };
    if (!open_)
        throw failed();
    Store store = Load();
    const QString full = Full(current_);
    if (!Exists(store, full))
        throw failed(); // deleted since it was opened
    Key *key = FindMutable(store, full);
    if (!key) {
        store.keys.append(Key{full, {}});
        key = &store.keys.last();
    }
    qsizetype after = -1; // the last value of the key
    bool replaced = false;
    for (qsizetype i = 0; i < key->entries.size() && !replaced; ++i) {
        Entry &e = key->entries[i];
        if (!e.isValue)
            continue;
        after = i;
        if (Same(e.value.name, name)) {
            const QString keptName = e.value.name;
            e.value = value;
            e.value.name = keptName;
            replaced = true;
        }
    }
    // A new value follows the key's last one, ahead of kept lines after it.
    if (!replaced)
        key->entries.insert(after + 1, Entry{true, value, {}});
    if (!Save(store))
        throw failed();
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    Value v;
    v.name = name;
    v.text = value;
    Write(name, v);
}

void TRegistry::WriteInteger(const QString &name, int value)
{
    Value v;
    v.name = name;
    v.isInteger = true;
    v.number = value;
    Write(name, v);
}

bool TRegistry::DeleteValue(const QString &name)
{
    if (!open_)
        return false;
    Store store = Load();
    Key *k = FindMutable(store, Full(current_));
    if (!k)
        return false;
    const qsizetype before = k->entries.size();
    k->entries.removeIf([&](const Entry &e) { return e.isValue && Same(e.value.name, name); });
    if (k->entries.size() == before)
        return false;
    return Save(store);
}

} // namespace platform
