#pragma once
// The catalogue's stored settings, keys and defaults in one place. The
// catalogue only reads the settings store (platform/system/Registry.h).

#include <QString>

namespace vitrane {

// Database password: HKEY_CURRENT_USER "Software\vitrane", value "DatabasePassword".
inline constexpr char kCatalogSettingsKey[] = "Software\\vitrane";
inline constexpr char kDatabasePasswordValue[] = "DatabasePassword";
inline constexpr char kDefaultDatabasePassword[] = "7quilt";

// The publisher's home page, opened by the About box and shown on its button:
// HKEY_CURRENT_USER "Software\vitrane", value "PublisherSite". The support
// page is the home page followed by kSupportPagePath.
inline constexpr char kPublisherSiteValue[] = "PublisherSite";
inline constexpr char kDefaultPublisherSite[] = "www.example.org";
inline constexpr char kSupportPagePath[] = "/cdrom";

// The password of the catalogue's database: the stored value, or
// kDefaultDatabasePassword when none is stored. Throws ERegistryException
// when the store cannot be read or the value is not a string.
QString DatabasePassword();

// The publisher's home page: the stored value, or kDefaultPublisherSite when
// none or an empty one is stored. Throws ERegistryException when the store
// cannot be read or the value is not a string.
QString PublisherSite();

} // namespace vitrane
