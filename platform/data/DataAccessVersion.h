#pragma once
// The version of the data-access engine this program is linked with.

#include <QString>

namespace platform {

// SQLCipher's version as "major.minor.patch" (PRAGMA cipher_version), or the
// SQLite library version when the cipher does not say. Never throws.
QString LinkedDataAccessVersion();

} // namespace platform
