/*
 * Parses decimal text into an int by hand, throwing EConvertError that quotes the whole original
 * text on any rejection, and upper-cases text through QString.
 */
#include "platform/system/SysUtils.h"

#include "platform/system/EConvertError.h"

#include <limits>

namespace platform {

namespace {

[[noreturn]] void NotAnInteger(const QString &text)
{
    throw EConvertError(
        QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
}

} // namespace

int StrToInt(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // A lone sign or blanks only reach this point with nothing left to parse; trailing blanks are
    // later rejected as non-digits.
    if (i >= n)
        NotAnInteger(text);
    // The negative limit is 2147483648, one more than the positive, so "-2147483648" passes;
    // checking after each digit keeps value inside long long.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            NotAnInteger(text);
        value = value * 10 + (c - u'0');
        if (value > limit)
            NotAnInteger(text);
    }
    return static_cast<int>(negative ? -value : value);
}

QString AnsiUpperCase(const QString &text)
{
    return text.toUpper();
}

} // namespace platform
