#pragma once
// The settings store in the role of the Windows registry: keys under two
// roots, each holding named string and integer values, kept in one text file.
//
// File: $FOLISTRA_REGISTRY when set, else $XDG_CONFIG_HOME (or ~/.config)
// + "/folistra/registry.ini". Key and value names compare without regard to
// case; values enumerate in the order they were first written. Every
// operation reads the file afresh, and every change rewrites it atomically
// (QSaveFile), so two TRegistry objects, or two processes, see each other's
// writes.
//
// As with the old registry object: OpenKey with a key starting with '\' opens
// it from the root, else below the key open now; reads and writes act on the
// open key; with no key open nothing can be read or written. ReadString of a
// missing value gives an empty string; ReadInteger of a missing value and a
// read of a value of the other type throw ERegistryException, as do writes
// that cannot be saved and a file that cannot be read or parsed.

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace platform {

class ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

enum HKEY { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

class TRegistry {
public:
    // Root HKEY_CURRENT_USER, the default file.
    TRegistry();
    explicit TRegistry(const QString &filePath);

    static QString DefaultFilePath();
    QString FilePath() const { return filePath_; }

    HKEY RootKey() const { return root_; }
    // Closes the open key.
    void SetRootKey(HKEY root);

    // Opens key (relative to the open key unless it starts with '\'), creating
    // it when canCreate. False when it does not exist (and may not be created),
    // when the name is malformed, or when creating it cannot be saved.
    bool OpenKey(const QString &key, bool canCreate);
    void CloseKey();
    bool HasCurrentKey() const { return open_; }
    // The open key's path below the root, e.g. "Software\folistra".
    QString CurrentPath() const { return current_; }

    bool KeyExists(const QString &key) const;
    // Deletes key and everything below it; false when it did not exist.
    bool DeleteKey(const QString &key);
    // Names of the keys directly below the open key.
    QStringList GetKeyNames() const;

    bool ValueExists(const QString &name) const;
    QStringList GetValueNames() const;
    QString ReadString(const QString &name) const;
    int ReadInteger(const QString &name) const;
    void WriteString(const QString &name, const QString &value);
    void WriteInteger(const QString &name, int value);
    // False when there was no such value.
    bool DeleteValue(const QString &name);

private:
    struct Value {
        QString name;
        bool isInteger = false;
        QString text;
        int number = 0;
    };
    struct Key {
        QString path; // root name + '\' + path, as first written
        QList<Value> values;
    };
    using Store = QList<Key>;

    Store Load() const;
    bool Save(const Store &store) const;
    // Full path ("HKEY_CURRENT_USER\Software\x") of key as OpenKey resolves
    // it; empty for a malformed name.
    QString Resolve(const QString &key) const;
    QString RootName() const;
    QString Full(const QString &relative) const;
    static bool Exists(const Store &store, const QString &full);
    static const Key *Find(const Store &store, const QString &full);
    const Value *FindValue(const Store &store, const QString &name) const;
    void Write(const QString &name, const Value &value);

    QString filePath_;
    HKEY root_ = HKEY_CURRENT_USER;
    bool open_ = false;
    QString current_;
};

} // namespace platform
