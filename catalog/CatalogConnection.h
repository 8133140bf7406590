#pragma once
// Where the catalogue finds its database and how it connects: the file
// "daseav.mdm" in the folder of the program's own executable, whatever the
// working folder, opened read-only with sharing denied to others.

#include <QString>

namespace vitrane {

// The folder of the running executable, without a trailing separator
// (QCoreApplication::applicationDirPath()), unless a test has set one with
// SetProgramFolder(). Needs a QCoreApplication. Never throws.
QString ProgramFolder();
// Test seam: makes ProgramFolder() return `folder`; an empty one restores the
// executable's folder.
void SetProgramFolder(const QString &folder);

// The connection string for the database beside the program in `folder`,
// keyed with `password`:
//   "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "\daseav.mdm;Mode=Read|Share Deny
//   Read|Share Deny Write;Persist Security Info=False;Jet OLEDB:Database Password=" + password +
//   ";Jet OLEDB:Database Locking Mode=0"
// Properties are separated by ';' and have no quoting, so a folder or a
// password holding ';' would split into other properties (another Data Source
// among them): such a value is refused. Throws platform::EDatabaseError
// (BadConnectionString) then.
QString CatalogConnectionString(const QString &folder, const QString &password);

} // namespace vitrane
