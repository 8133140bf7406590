#pragma once
// How every connection of ours opens a book file, the main one and the read
// connections beside it: read-only, keyed, and set up for a file that is
// outside input. One place, so the two never drift apart.

#include "platform/data/SqliteHandles.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Opens `file` read-only (`extraFlags` are added to the open flags), keyed
// with `key` when it is not empty, with cell sizes checked, never mapped,
// query only, no automatic indexes and, when `cacheKiB` > 0, a page cache of
// that size; then reads the schema to prove the key. Throws EDatabaseError:
// MissingFile when the engine cannot open it, WrongPassword when keying fails
// or the key does not read it, NotADatabase for any other failed read.
SqliteDatabase OpenBookFile(const QString &file, const QByteArray &key, int extraFlags = 0,
                            int cacheKiB = 0);

// Overwrites a buffer that held key material and empties it.
void WipeKey(QByteArray &bytes);

} // namespace platform
