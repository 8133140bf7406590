#pragma once
// The data-access check of the reader's start-up: which version of the
// data-access engine the machine has, and whether it is new enough.

#include <QString>

namespace folistra {

struct TDataAccessVersion {
    QString text;       // the version text checked
    QString majorText;  // up to the first "." (the whole text without one)
    QString minorText;  // after the first "." up to the next "." or the end
    int major = 0;
    int minor = 0;
    // Major at least 2 and minor at least 1, each by itself: 2.8 and
    // 2.81.1117.0 pass, 2.0 and 6.0.6000.16386 do not.
    bool acceptable = false;
};

// Splits a version text and converts both parts with StrToInt. Throws
// platform::EConvertError when a part is empty or not a decimal number (a text
// without a ".", an empty text).
TDataAccessVersion ParseDataAccessVersion(const QString &text);

// The version text from the settings store: HKEY_LOCAL_MACHINE
// "Software\Microsoft\DataAccess", value "Version"; when the store holds none,
// the version of the database engine actually linked. Throws
// platform::ERegistryException when the store cannot be read or the value is
// not a string.
QString InstalledDataAccessVersion();

} // namespace folistra
