#include "catalog/CatalogSettings.h"

#include "platform/system/Registry.h"

namespace vitrane {

QString DatabasePassword()
{
    platform::TRegistry registry;
    registry.SetRootKey(platform::HKEY_CURRENT_USER);
    QString password = QLatin1String(kDefaultDatabasePassword);
    if (registry.OpenKey(QLatin1String(kCatalogSettingsKey), false)
        && registry.ValueExists(QLatin1String(kDatabasePasswordValue)))
        password = registry.ReadString(QLatin1String(kDatabasePasswordValue));
    registry.CloseKey();
    return password;
}

} // namespace vitrane
