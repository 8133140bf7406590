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
// keyed with `password` (its UTF-8 bytes):
//   "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "\daseav.mdm;Mode=Read|Share Deny
//   Read|Share Deny Write;Persist Security Info=False;Jet OLEDB:Database Password=" + password +
//   ";Jet OLEDB:Database Locking Mode=0"
// The password is quoted where the string needs it (a ';' or a leading quote:
// platform::QuoteConnectionValue). A folder holding ';' would split into
// other properties (another Data Source among them): it is refused, with
// platform::EDatabaseError (BadConnectionString).
QString CatalogConnectionString(const QString &folder, const QString &password);

} // namespace vitrane
