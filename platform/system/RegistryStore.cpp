/*
 * Turns the settings file's bytes into keys and their entries, writes them back, and keeps the
 * indexes that look-ups use. Parse walks the file line by line: each sound header opens or reopens
 * a key through Insert, each sound value line becomes an entry of that key, and any other line is
 * kept raw, either in the preamble or under the current key. Insert and IndexKey maintain
 * keyIndex_, implied_ and each key's names and lastValue. Changes that remove entries or keys
 * rebuild those indexes through IndexKey or Reindex, because positions shift.
 */
#include "platform/system/RegistryStore.h"

#include <QStringDecoder>

namespace platform {

namespace {

const QLatin1String kRootNames[] = {QLatin1String("HKEY_CURRENT_USER"),
                                    QLatin1String("HKEY_LOCAL_MACHINE")};

QString Fold(const QString &s)
{
    // Used as the hash key so that index look-ups match the case-insensitive comparison of Same.
    return s.toCaseFolded();
}

bool Same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when path lies below prefix (component-wise, case-insensitive).
bool Below(const QString &path, const QString &prefix)
{
    // Example: prefix "HKEY_CURRENT_USER\Software" has 26 characters, so
    // "HKEY_CURRENT_USER\Software\x" is below it because its character 26 is a backslash, while
    // "HKEY_CURRENT_USER\SoftwareX" is not; the +1 demands at least one character after the
    // separator.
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
        // Escaping the backslash and the quote lets Unescape find the closing quote, and escaping
        // line breaks keeps the value on one line, since Parse splits the file at '\n'.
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
    // Most strings hold no escape: taken whole up to their closing quote.
    const qsizetype quote = text.indexOf(QLatin1Char('"'), pos);
    // The fast path is sound only when no backslash comes before the next quote; for "a\"b" the
    // first quote found is an escaped one, so the loop below reads it.
    if (quote >= 0 && QStringView(text).mid(pos, quote - pos).indexOf(QLatin1Char('\\')) < 0) {
        out = text.mid(pos, quote - pos);
        pos = quote + 1;
        return true;
    }
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (c == QLatin1Char('"'))
            return true;
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A backslash as the last character escapes nothing and makes the string malformed.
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
    // The text ended without a closing quote.
    return false;
}

// The path of a sound key header "[HKEY_...\path]", else an empty string.
QString HeaderPath(const QString &line)
{
    // The size check rejects "[]", which has an empty path.
    if (!line.startsWith(QLatin1Char('[')) || !line.endsWith(QLatin1Char(']')) || line.size() < 3)
        return QString();
    const QString path = line.mid(1, line.size() - 2);
    const QString root = path.section(QLatin1Char('\\'), 0, 0);
    // The first component must name one of the two roots, in any case.
    if (!Same(root, kRootNames[0]) && !Same(root, kRootNames[1]))
        return QString();
    // An empty part rejects a doubled or trailing backslash, e.g. "[HKEY_CURRENT_USER\]".
    for (const QString &part : path.split(QLatin1Char('\\')))
        if (part.isEmpty())
            return QString();
    return path;
}

// Reads a value line ("name"="text" or "name"=int:N); false when it is not sound.
bool ParseValue(const QString &line, RegistryStore::Value &v)
{
    qsizetype pos = 0;
    // The quoted name must be followed at once by '='; since only the line's ends were trimmed,
    // "name" = "x" with spaces is not sound.
    if (!Unescape(line, pos, v.name) || pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return false;
    ++pos;
    if (QStringView(line).mid(pos).startsWith(QLatin1String("int:"))) {
        bool ok = false;
        v.isInteger = true;
        // Everything after "int:" must be a number, so "int:12" gives 12, while "int:1x" and
        // numbers beyond int's range fail.
        v.number = QStringView(line).mid(pos + 4).toInt(&ok, 10);
        return ok;
    }
    v.isInteger = false;
    // Text after the closing quote makes the line unsound.
    return Unescape(line, pos, v.text) && pos == line.size();
}

// A kept line that begins a header which could not be read: the values below
// it, up to the next sound header, are hidden from every reader.
bool HidesWhatFollows(const QByteArray &raw)
{
    // Only the raw bytes are stored for a kept line; trimming them matches the trimmed text on
    // which Parse tested for '['.
    return raw.trimmed().startsWith('[');
}

} // namespace

RegistryStore RegistryStore::Parse(const QByteArray &bytes)
{
    RegistryStore store;
    // A UTF-8 byte order mark at the start is skipped.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;

    qsizetype current = -1; // the key the lines below belong to
    bool hidden = false;    // below a header that could not be read
    // Raw bytes are kept so that Serialize writes the line back exactly as it was read.
    auto keep = [&](QByteArrayView raw) {
        if (current >= 0)
            store.keys_[current].entries.append(Entry{false, Value{}, raw.toByteArray()});
        else
            store.preamble_.append(raw.toByteArray());
    };
    // Line by line, without a copy of the file cut into lines: a final line
    // break ends the last line rather than starting an empty one.
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView raw(bytes.constData() + start, end - start);
        // With a final line break, start lands on bytes.size() and the loop ends; for "a\n", end
        // is 1 and start becomes 2.
        start = end + 1;
        // A fresh decoder for each line makes hasError refer to this line alone.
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
                // Everything up to the next sound header is kept raw, not read as values.
                hidden = true;
                continue;
            }
            hidden = false;
            store.Insert(path);
            // An index is kept rather than a reference, because appending to keys_ can move its
            // elements; a header seen twice reopens the same key, since Insert finds it.
            current = store.keyIndex_.value(Fold(path));
            continue;
        }
        Value v;
        if (hidden || current < 0 || !ParseValue(line, v)) {
            keep(raw);
            continue;
        }
        Key &key = store.keys_[current];
        const QString folded = Fold(v.name);
        const auto known = key.names.constFind(folded);
        // The later line gets no entry of its own, so Serialize writes the value once, in the
        // earlier line's place.
        if (known != key.names.cend()) {
            Value &earlier = key.entries[*known].value;
            v.name = earlier.name;
            earlier = v;
            continue;
        }
        // names maps the folded name to the entry's position, and lastValue marks where SetValue
        // inserts next.
        key.names.insert(folded, key.entries.size());
        key.lastValue = key.entries.size();
        key.entries.append(Entry{true, v, {}});
    }
    return store;
}

QByteArray RegistryStore::Serialize() const
{
    QByteArray out;
    // After one write and read, this line sits in the preamble, so it is not added a second time.
    if (preamble_.isEmpty())
        out += "; settings store of folistra and vitrane\n";
    for (const QByteArray &raw : preamble_)
        out += raw + '\n';
    for (const Key &k : keys_) {
        const QByteArray header = (QLatin1Char('[') + k.path + QLatin1Char(']')).toUtf8() + '\n';
        out += header;
        bool hidden = false;
        for (const Entry &e : k.entries) {
            if (!e.isValue) {
                out += e.raw + '\n';
                // Example: key A with entries x, the kept line "[bad" and then y is written as
                // "[A]", x, "[bad", "[A]", y, so that y is read back under A.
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
    return out;
}

bool RegistryStore::Exists(const QString &full) const
{
    // The roots exist even when nothing is stored.
    for (QLatin1String root : kRootNames)
        if (Same(full, root))
            return true;
    // Storing "HKEY_CURRENT_USER\Software\x" makes "HKEY_CURRENT_USER\Software" exist as well,
    // though it has no header.
    return implied_.contains(Fold(full));
}

const RegistryStore::Key *RegistryStore::Find(const QString &full) const
{
    // Only stored keys are found here; implied ones give null.
    const auto it = keyIndex_.constFind(Fold(full));
    return it == keyIndex_.cend() ? nullptr : &keys_[*it];
}

RegistryStore::Key *RegistryStore::FindMutable(const QString &full)
{
    const auto it = keyIndex_.constFind(Fold(full));
    return it == keyIndex_.cend() ? nullptr : &keys_[*it];
}

const RegistryStore::Value *RegistryStore::FindValue(const QString &full, const QString &name) const
{
    const Key *k = Find(full);
    if (!k)
        return nullptr;
    const auto it = k->names.constFind(Fold(name));
    // The pointer points into keys_, so it stays valid only until the store is changed.
    return it == k->names.cend() ? nullptr : &k->entries[*it].value;
}

QStringList RegistryStore::ValueNames(const QString &full) const
{
    QStringList names;
    if (const Key *k = Find(full)) {
        names.reserve(k->names.size());
        // The entries are walked rather than the hash, so that names come in file order.
        for (const Entry &e : k->entries)
            if (e.isValue)
                names.append(e.value.name);
    }
    return names;
}

QStringList RegistryStore::KeyNames(const QString &full) const
{
    QStringList names;
    QSet<QString> seen;
    for (const Key &k : keys_) {
        if (!Below(k.path, full))
            continue;
        // Implied keys count too: a stored "…\Software\X\Y" names X below "…\Software" even when
        // "…\Software\X" is not stored, and each child is listed once, under its first spelling.
        const QString child = k.path.mid(full.size() + 1).section(QLatin1Char('\\'), 0, 0);
        if (!seen.contains(Fold(child))) {
            seen.insert(Fold(child));
            names.append(child);
        }
    }
    return names;
}

RegistryStore::Key &RegistryStore::Insert(const QString &path)
{
    if (Key *k = FindMutable(path))
        return *k;
    // A lastValue of -1 makes the key's first SetValue insert at position 0.
    keys_.append(Key{path, {}, {}, -1});
    IndexKey(keys_.size() - 1);
    return keys_.last();
}

void RegistryStore::IndexKey(qsizetype at)
{
    Key &key = keys_[at];
    QString folded = Fold(key.path);
    keyIndex_.insert(folded, at);
    // The key and its ancestors exist; once one is known, so are those above it.
    while (!implied_.contains(folded)) {
        implied_.insert(folded);
        const qsizetype cut = folded.lastIndexOf(QLatin1Char('\\'));
        if (cut < 0)
            break;
        folded.truncate(cut);
    }
    // names and lastValue are rebuilt from the entries, which is needed after a removal has
    // shifted positions.
    key.names.clear();
    key.lastValue = -1;
    for (qsizetype i = 0; i < key.entries.size(); ++i)
        if (key.entries[i].isValue) {
            key.names.insert(Fold(key.entries[i].value.name), i);
            key.lastValue = i;
        }
}

void RegistryStore::Reindex()
{
    keyIndex_.clear();
    implied_.clear();
    for (qsizetype i = 0; i < keys_.size(); ++i)
        IndexKey(i);
}

void RegistryStore::AddKey(const QString &full)
{
    Insert(full);
}

void RegistryStore::SetValue(const QString &full, const Value &value)
{
    Key &key = Insert(full);
    const QString folded = Fold(value.name);
    const auto known = key.names.constFind(folded);
    if (known != key.names.cend()) {
        Value &stored = key.entries[*known].value;
        // The whole value is replaced, so a string value written as an integer changes its type.
        const QString keptName = stored.name;
        stored = value;
        stored.name = keptName;
        return;
    }
    // A new value follows the key's last one, ahead of kept lines after it;
    // only kept lines move, so the name index stays as it is.
    const qsizetype at = key.lastValue + 1;
    key.entries.insert(at, Entry{true, value, {}});
    key.names.insert(folded, at);
    key.lastValue = at;
}

bool RegistryStore::DeleteValue(const QString &full, const QString &name)
{
    Key *key = FindMutable(full);
    if (!key)
        return false;
    const auto it = key->names.constFind(Fold(name));
    if (it == key->names.cend())
        return false;
    // removeAt shifts the later entries, so this key's names and lastValue are rebuilt.
    key->entries.removeAt(*it);
    IndexKey(keyIndex_.value(Fold(full)));
    return true;
}

bool RegistryStore::DeleteKey(const QString &full)
{
    QList<Key> kept;
    for (Key &k : keys_) {
        if (!Same(k.path, full) && !Below(k.path, full)) {
            kept.append(k);
            continue;
        }
        // From a deleted key, only kept lines from its first broken header onward are carried
        // over, either into the preamble or to the end of the kept key before it in the file; its
        // values and its other kept lines go with it.
        bool hidden = false;
        for (const Entry &e : k.entries) {
            hidden = hidden || (!e.isValue && HidesWhatFollows(e.raw));
            if (hidden && !e.isValue) {
                if (kept.isEmpty())
                    preamble_.append(e.raw);
                else
                    kept.last().entries.append(e);
            }
        }
    }
    // A key that is only implied removes no stored key, so the result is false.
    if (kept.size() == keys_.size())
        return false;
    keys_ = kept;
    // Key positions changed, so every index is rebuilt.
    Reindex();
    return true;
}

} // namespace platform
