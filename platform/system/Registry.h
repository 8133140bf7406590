#pragma once
// The settings store in the role of the Windows registry: keys under two
// roots, each holding named string and integer values, kept in one text file.
//
// File: $FOLISTRA_REGISTRY when set, else $XDG_CONFIG_HOME (or ~/.config)
// + "/folistra/registry.ini". Key and value names compare without regard to
// case; values enumerate in the order they were first written. Every
// operation sees the file as it is now (parsed again only when it changed since
// this process last read or wrote it, see RegistryCache.h), and every change
// rewrites it atomically (QSaveFile: a new file renamed over the old one), so
// two TRegistry objects, or two processes, see each other's writes, and a
// failed write leaves the file as it was.
//
// A file damaged or edited by hand is read as far as it is sound: a line that
// cannot be read (bad quoting, bad number, bytes that are not UTF-8, a value
// before any key) is skipped, and a key header that cannot be read hides the
// values below it up to the next sound header. Nothing of it is lost: such
// lines, comments and blank lines are written back unchanged, in their place,
// whenever the file is rewritten.
//
// As with the old registry object: OpenKey with a key starting with '\' opens
// it from the root, else below the key open now; reads and writes act on the
// open key; with no key open nothing can be read or written. ReadString of a
// missing value gives an empty string; ReadInteger of a missing value and a
// read of a value of the other type throw ERegistryException, as do writes
// that cannot be saved and a file that exists but cannot be opened.

#include "platform/system/RegistryStore.h"

#include <QString>
#include <QStringList>

#include <memory>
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
    // The file's content as last read or written (RegistryCache); throws
    // ERegistryException when the file exists but cannot be read.
    std::shared_ptr<const RegistryStore> Load() const;
    // Full path ("HKEY_CURRENT_USER\Software\x") of key as OpenKey resolves
    // it; empty for a malformed name.
    QString Resolve(const QString &key) const;
    QString RootName() const;
    QString Full(const QString &relative) const;
    const RegistryStore::Value *FindValue(const RegistryStore &store, const QString &name) const;
    void Write(const RegistryStore::Value &value);

    QString filePath_;
    HKEY root_ = HKEY_CURRENT_USER;
    bool open_ = false;
    QString current_;
};

} // namespace platform
