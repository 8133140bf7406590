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
    for (const Key &k : store)
        if (Same(k.path, full) || Below(k.path, full))
            return true;
    return false;
}

const TRegistry::Key *TRegistry::Find(const Store &store, const QString &full)
{
    for (const Key &k : store)
        if (Same(k.path, full))
            return &k;
    return nullptr;
}

TRegistry::Store TRegistry::Load() const
{
    Store store;
    QFile file(filePath_);
    if (!file.exists())
        return store;
    if (!file.open(QIODevice::ReadOnly))
        throw ERegistryException(QStringLiteral("Cannot read the settings file %1").arg(filePath_));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(file.readAll());
    auto damaged = [&](qsizetype line) {
        return ERegistryException(
            QStringLiteral("The settings file %1 is damaged at line %2").arg(filePath_).arg(line));
    };
    if (decoder.hasError())
        throw damaged(0);
    const QStringList lines = text.split(QLatin1Char('\n'));
    Key *current = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                throw damaged(i + 1);
            const QString path = line.mid(1, line.size() - 2);
            const QString root = path.section(QLatin1Char('\\'), 0, 0);
            if (!Same(root, kRootNames[0]) && !Same(root, kRootNames[1]))
                throw damaged(i + 1);
            current = nullptr;
            for (Key &k : store)
                if (Same(k.path, path))
                    current = &k;
            if (!current) {
                store.append(Key{path, {}});
                current = &store.last();
            }
            continue;
        }
        if (!current)
            throw damaged(i + 1);
        Value v;
        qsizetype pos = 0;
        if (!Unescape(line, pos, v.name) || pos >= line.size() || line.at(pos) != QLatin1Char('='))
            throw damaged(i + 1);
        ++pos;
        if (line.mid(pos).startsWith(QLatin1String("int:"))) {
            bool ok = false;
            v.isInteger = true;
            v.number = line.mid(pos + 4).toInt(&ok, 10);
            if (!ok)
                throw damaged(i + 1);
        } else if (!Unescape(line, pos, v.text) || pos != line.size()) {
            throw damaged(i + 1);
        }
        bool replaced = false;
        for (Value &old : current->values)
            if (Same(old.name, v.name)) {
                old = v;
                replaced = true;
            }
        if (!replaced)
            current->values.append(v);
    }
    return store;
}

bool TRegistry::Save(const Store &store) const
{
    QString text = QStringLiteral("; settings store of folistra and vitrane\n");
    for (const Key &k : store) {
        text += QLatin1Char('[') + k.path + QStringLiteral("]\n");
        for (const Value &v : k.values)
            text += Escape(v.name) + QLatin1Char('=')
                    + (v.isInteger ? QStringLiteral("int:") + QString::number(v.number) : Escape(v.text))
                    + QLatin1Char('\n');
    }
    if (!QDir().mkpath(QFileInfo(filePath_).absolutePath()))
        return false;
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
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
        store.append(Key{full, {}});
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
    const qsizetype before = store.size();
    bool existed = Exists(store, full);
    store.removeIf([&](const Key &k) { return Same(k.path, full) || Below(k.path, full); });
    if (!existed)
        return false;
    return store.size() == before || Save(store);
}

QStringList TRegistry::GetKeyNames() const
{
    QStringList names;
    if (!open_)
        return names;
    const QString full = Full(current_);
    for (const Key &k : Load()) {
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
    for (const Value &v : k->values)
        if (Same(v.name, name))
            return &v;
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
        for (const Value &v : k->values)
            names.append(v.name);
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
    Key *key = nullptr;
    for (Key &k : store)
        if (Same(k.path, full))
            key = &k;
    if (!key) {
        store.append(Key{full, {}});
        key = &store.last();
    }
    bool replaced = false;
    for (Value &v : key->values)
        if (Same(v.name, name)) {
            const QString keptName = v.name;
            v = value;
            v.name = keptName;
            replaced = true;
        }
    if (!replaced)
        key->values.append(value);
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
    const QString full = Full(current_);
    for (Key &k : store) {
        if (!Same(k.path, full))
            continue;
        const qsizetype before = k.values.size();
        k.values.removeIf([&](const Value &v) { return Same(v.name, name); });
        if (k.values.size() == before)
            return false;
        return Save(store);
    }
    return false;
}

} // namespace platform
