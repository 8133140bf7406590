#pragma once
// The reader's stored settings, keys and defaults in one place. The settings
// live in the settings store (platform/system/Registry.h).

#include <QByteArray>

namespace folistra {

// Section cipher key: HKEY_CURRENT_USER "Software\folistra", value "ContentKey".
inline constexpr char kReaderSettingsKey[] = "Software\\folistra";
inline constexpr char kContentKeyValue[] = "ContentKey";
inline constexpr char kDefaultContentKey[] = "pexorun";

// The key DecodeStream adds to stored documents and pictures: the stored
// value as UTF-8, or kDefaultContentKey when none or an empty one is stored
// (the cipher needs a key of at least one byte). Throws ERegistryException
// when the store cannot be read or the value is not a string.
QByteArray ContentKey();

} // namespace folistra
