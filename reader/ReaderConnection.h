#pragma once
// The reader's database password, hidden in the carrier picture, and the
// connection string it goes into.

#include <QByteArray>
#include <QString>

namespace folistra {

// The reader's database password, built from the carrier picture "direct.bmp"
// in the working folder as book/CarrierLayout.h describes: 8-bit
// characters, at most carrier::kRecordCount of them. The start-up puts it into
// the connection string with ReaderConnectionString(), and the connection
// keys the database with those bytes unchanged (PasswordEncoding::Latin1).
//
// A carrier that cannot be opened or is shorter than the records gives an
// empty string, which no book is keyed with, so connecting fails. Never throws.
QByteArray ReadCarrierPassword();
// The same from a given file.
QByteArray ReadCarrierPasswordFrom(const QString &path);

// The reader's connection string for `password` (bytes 1 to 255 as the
// carrier gives them, each one character U+0001 to U+00FF): the database
// "daseav.mdm" in the working folder, read-only, sharing denied. The password
// stands as it is, quoted only where the string needs it (a ';' or a leading
// quote). Connect with PasswordEncoding::Latin1 so that each character keys
// as its one byte.
QString ReaderConnectionString(const QByteArray &password);

} // namespace folistra
