#pragma once
// The "Windows directory" and the single-instance marker file in it.
//
// WindowsDirectory() is the user's runtime folder: $XDG_RUNTIME_DIR, else
// Qt's per-user fallback "/tmp/runtime-<user>" (created with mode 0700). It
// is refused (empty) unless it is a real folder of ours that nobody else can
// reach.
// Tests point it elsewhere with SetWindowsDirectoryOverride().
//
// TInstanceMarker::Create(path) creates the marker file without following a
// link at the last component (O_NOFOLLOW, mode 0600), requires a regular
// file, empties it and locks it exclusively (flock LOCK_EX|LOCK_NB). The lock
// lives as long as the TInstanceMarker (the reader keeps one for the life of
// the process), so a second creator, in this or another process, fails.
// Nothing here throws.

#include "platform/system/UniqueFd.h"

#include <QString>

namespace platform {

// The folder without a trailing separator; empty when no usable folder
// could be found or made.
QString WindowsDirectory();

// Overrides WindowsDirectory() (tests); an empty folder removes the override.
void SetWindowsDirectoryOverride(const QString &folder);

class TInstanceMarker {
public:
    TInstanceMarker() = default;

    // `path` may use "\" (turned into "/"). On failure the result does not
    // hold and Error() says why.
    static TInstanceMarker Create(const QString &path);
    // Create() for `fileName` ("\vordane.inf" or "vordane.inf") inside
    // WindowsDirectory(); fails when there is no usable folder, instead of
    // landing in the file system's root.
    static TInstanceMarker CreateInWindowsDirectory(const QString &fileName);

    bool Held() const { return fd_.Valid(); }
    const QString &Error() const { return error_; }
    // Releases the lock and closes the file (the file stays on disk).
    void Release();

private:
    TUniqueFd fd_; // closing it drops the flock
    QString error_;
};

} // namespace platform
