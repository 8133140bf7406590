#pragma once
// The settings file as TRegistry sees it: keys in the order of the file, each
// with its lines (values, and lines kept as they were read), plus the hash
// indexes that make every look-up and the whole parse linear in the file's
// size. No file access here: RegistryCache reads and writes the bytes.
//
// Paths are full ("HKEY_CURRENT_USER\Software\x"); key paths and value names
// compare without regard to case (QString::toCaseFolded, which folds exactly
// as QString::compare with Qt::CaseInsensitive does).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace platform {

class RegistryStore {
public:
    struct Value {
        QString name;
        bool isInteger = false;
        QString text;
        int number = 0;
    };
    // One line below a key header: a value, or a line kept as it was read.
    struct Entry {
        bool isValue = false;
        Value value;
        QByteArray raw;
    };
    struct Key {
        QString path; // as first written
        QList<Entry> entries;
        QHash<QString, qsizetype> names; // folded value name -> its entry
        qsizetype lastValue = -1;        // the entry of the key's last value
    };

    // Reads the file's bytes as far as they are sound (see Registry.h); never
    // fails. A value named twice in one key: the later line wins, in the
    // earlier one's place and under the earlier spelling of the name.
    static RegistryStore Parse(const QByteArray &bytes);
    // The file's bytes: every kept line in its place.
    QByteArray Serialize() const;

    // True for a root, a stored key, and a key implied by a deeper stored one.
    bool Exists(const QString &full) const;
    const Key *Find(const QString &full) const;
    const Value *FindValue(const QString &full, const QString &name) const;
    QStringList ValueNames(const QString &full) const;
    // Names of the keys directly below full, in the order of the file.
    QStringList KeyNames(const QString &full) const;

    // Adds full as a stored key unless it is one.
    void AddKey(const QString &full);
    // Replaces the value of that name (keeping the stored spelling of the
    // name), else adds it after the key's last value; adds the key if needed.
    void SetValue(const QString &full, const Value &value);
    // False when there was no such value.
    bool DeleteValue(const QString &full, const QString &name);
    // Deletes full and every key below it; lines kept from below a header
    // that could not be read move up to the nearest key that stays. False
    // when no stored key went.
    bool DeleteKey(const QString &full);

private:
    Key *FindMutable(const QString &full);
    Key &Insert(const QString &path);
    void IndexKey(qsizetype at);
    void Reindex();

    QList<QByteArray> preamble_; // lines before the first sound key header
    QList<Key> keys_;
    QHash<QString, qsizetype> keyIndex_; // folded path -> its key
    QSet<QString> implied_;              // folded paths of every key and its ancestors
};

} // namespace platform
