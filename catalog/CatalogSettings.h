#pragma once
// The catalogue's stored settings, keys and defaults in one place. The
// catalogue only reads the settings store (platform/system/Registry.h).

#include <QString>

namespace vitrane {

// Database password: HKEY_CURRENT_USER "Software\vitrane", value "DatabasePassword".
inline constexpr char kCatalogSettingsKey[] = "Software\\vitrane";
inline constexpr char kDatabasePasswordValue[] = "DatabasePassword";
inline constexpr char kDefaultDatabasePassword[] = "7quilt";

// The password of the catalogue's database: the stored value, or
// kDefaultDatabasePassword when none is stored. Throws ERegistryException
// when the store cannot be read or the value is not a string.
QString DatabasePassword();

} // namespace vitrane
