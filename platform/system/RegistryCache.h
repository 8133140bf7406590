#pragma once
// The settings files this process has read or written, kept parsed, so that a
// settings access costs a stat of the file and a hash look-up, not a parse.
//
// A file is parsed again only when its stamp (device, inode, size, change and
// modification times) differs from the one it had when it was read or written
// here. A stamp cannot tell two changes within one tick of the file system's
// clock apart, so while the file's last change is that recent, a read
// compares the file's bytes (by hash) with what was parsed instead of
// trusting the stamp.

#include "platform/system/RegistryStore.h"

#include <QString>

#include <memory>

namespace platform {

class RegistryCache {
public:
    // The store of the file at path: an empty one when no file is there;
    // null when a file is there but cannot be read. Safe from any thread.
    static std::shared_ptr<const RegistryStore> Load(const QString &path);
    // Replaces the file at path atomically (a new file renamed over the old
    // one, its folder made when missing) with store's bytes and keeps store as
    // the file's content. False, with the file as it was, when that fails.
    static bool Save(const QString &path, RegistryStore store);
};

} // namespace platform
