/*
 * Reads the reader's two stored settings from the current user's settings store. Each falls back
 * to its compiled default when the key or the value is absent or the stored text is empty.
 */
#include "reader/ReaderSettings.h"

#include "platform/system/Registry.h"

namespace folistra {

QByteArray ContentKey()
{
    platform::TRegistry registry;
    registry.SetRootKey(platform::HKEY_CURRENT_USER);
    QByteArray key;
    // OpenKey's false leaves an absent key uncreated. A missing key or value leaves `key` empty,
    // so the default below takes over. The key is closed on every path.
    if (registry.OpenKey(QLatin1String(kReaderSettingsKey), false)
        && registry.ValueExists(QLatin1String(kContentKeyValue)))
        key = registry.ReadString(QLatin1String(kContentKeyValue)).toUtf8();
    registry.CloseKey();
    if (key.isEmpty())
        key = kDefaultContentKey;
    return key;
}

QString PublisherSite()
{
    platform::TRegistry registry;
    registry.SetRootKey(platform::HKEY_CURRENT_USER);
    QString site;
    if (registry.OpenKey(QLatin1String(kReaderSettingsKey), false)
        && registry.ValueExists(QLatin1String(kPublisherSiteValue)))
        site = registry.ReadString(QLatin1String(kPublisherSiteValue));
    registry.CloseKey();
    return site.isEmpty() ? QString::fromLatin1(kDefaultPublisherSite) : site;
}

} // namespace folistra
