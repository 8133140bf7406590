/*
 * Reads the data-access version from the settings store, falling back to the linked engine's
 * version, and splits such a text into major and minor numbers to decide whether it is new enough.
 */
#include "reader/DataAccessCheck.h"

#include "platform/data/DataAccessVersion.h"
#include "platform/system/Registry.h"
#include "platform/system/SysUtils.h"

namespace folistra {

TDataAccessVersion ParseDataAccessVersion(const QString &text)
{
    TDataAccessVersion v;
    v.text = text;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // Without a dot, minorText stays empty and goes to StrToInt as it is.
    if (dot < 0) {
        v.majorText = text;
    } else {
        v.majorText = text.left(dot);
        const qsizetype next = text.indexOf(QLatin1Char('.'), dot + 1);
        v.minorText = next < 0 ? text.mid(dot + 1) : text.mid(dot + 1, next - dot - 1);
    }
    v.major = platform::StrToInt(v.majorText);
    v.minor = platform::StrToInt(v.minorText);
    // Each part is tested by itself: 2.81 passes, 6.0 fails on its minor 0, and 1.5 fails on its
    // major.
    v.acceptable = v.major >= 2 && v.minor >= 1;
    return v;
}

QString InstalledDataAccessVersion()
{
    platform::TRegistry registry;
    registry.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    QString text;
    bool found = false;
    if (registry.OpenKey(QStringLiteral("Software\\Microsoft\\DataAccess"), false)
        && registry.ValueExists(QStringLiteral("Version"))) {
        text = registry.ReadString(QStringLiteral("Version"));
        found = true;
    }
    // CloseKey runs whether or not the key was opened.
    registry.CloseKey();
    // No data-access components are installed apart from the engine this
    // program carries: that engine's version stands for them.
    return found ? text : platform::LinkedDataAccessVersion();
}

} // namespace folistra
