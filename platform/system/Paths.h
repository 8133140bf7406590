#pragma once
// File names written the old system's way ("info\vitrane.exe") made usable
// here: back slashes become slashes, relative names resolve against a folder
// (the working folder unless given). Nothing here throws.

#include <QString>

namespace platform {

// "info\x.exe" -> "info/x.exe"; nothing else changes.
QString ToLocalPath(const QString &name);

// ToLocalPath(name), made absolute against base (the current working folder
// when base is empty) and cleaned. An empty name stays empty.
QString ResolvePath(const QString &name, const QString &base = QString());

} // namespace platform
