#pragma once
// Text and number conversions of the old run time.

#include <QString>

namespace platform {

// Decimal text to a 32-bit integer: optional leading blanks, an optional
// sign, then decimal digits only. Throws EConvertError "'<text>' is not a
// valid integer value" for anything else: empty, other characters,
// overflow.
int StrToInt(const QString &text);

// Upper case by Unicode rules (covers Cyrillic), as the old locale-aware
// upper-casing did.
QString AnsiUpperCase(const QString &text);

} // namespace platform
