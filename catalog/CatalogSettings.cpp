/*
 * Reads the catalogue's two stored settings under the current user's root. Each call opens the key
 * without creating it (the false argument) and keeps the default when the key or the value is
 * absent.
 */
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

QString PublisherSite()
{
    platform::TRegistry registry;
    registry.SetRootKey(platform::HKEY_CURRENT_USER);
    QString site;
    if (registry.OpenKey(QLatin1String(kCatalogSettingsKey), false)
        && registry.ValueExists(QLatin1String(kPublisherSiteValue)))
        site = registry.ReadString(QLatin1String(kPublisherSiteValue));
    registry.CloseKey();
    // Unlike the password, a stored but empty site also falls back to the default.
    return site.isEmpty() ? QString::fromLatin1(kDefaultPublisherSite) : site;
}

} // namespace vitrane
