#pragma once
// The reader's stored settings, keys and defaults in one place. The settings
// live in the settings store (platform/system/Registry.h).

#include <QByteArray>
#include <QString>

namespace folistra {

// Section cipher key: HKEY_CURRENT_USER "Software\folistra", value "ContentKey".
inline constexpr char kReaderSettingsKey[] = "Software\\folistra";
inline constexpr char kContentKeyValue[] = "ContentKey";
inline constexpr char kDefaultContentKey[] = "pexorun";

// The publisher's home page, opened by the About box and shown on its button:
// HKEY_CURRENT_USER "Software\folistra", value "PublisherSite". The support
// page is the home page followed by kSupportPagePath.
inline constexpr char kPublisherSiteValue[] = "PublisherSite";
inline constexpr char kDefaultPublisherSite[] = "www.example.org";
inline constexpr char kSupportPagePath[] = "/cdrom";

// Favourites: HKEY_LOCAL_MACHINE "Software\vordane\folistra\favorites", one
// string value per bookmark: the section index in decimal names it, the
// section's caption is its data.
inline constexpr char kFavoritesKey[] = "Software\\vordane\\folistra\\favorites";

// The key DecodeStream adds to stored documents and pictures: the stored
// value as UTF-8, or kDefaultContentKey when none or an empty one is stored
// (the cipher needs a key of at least one byte). Throws ERegistryException
// when the store cannot be read or the value is not a string.
QByteArray ContentKey();

// The publisher's home page: the stored value, or kDefaultPublisherSite when
// none or an empty one is stored. Throws ERegistryException when the store
// cannot be read or the value is not a string.
QString PublisherSite();

} // namespace folistra
