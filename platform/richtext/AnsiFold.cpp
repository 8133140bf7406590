#include "platform/richtext/AnsiFold.h"

#include "platform/richtext/RtfCodePage.h"

#include <array>

namespace platform {

namespace {

// Every cased character of code page 1251 lies below this code point.
constexpr char16_t kTableEnd = 0x0500;

struct FoldTables {
    std::array<char16_t, kTableEnd> upper;
    std::array<char16_t, kTableEnd> lower;
};

// Built from the one code page converter: a character folds to its Unicode
// upper (lower) case when that case is a character of the page too.
FoldTables BuildTables()
{
    FoldTables t;
    for (char16_t u = 0; u < kTableEnd; ++u)
        t.upper[u] = t.lower[u] = u;
    const QHash<QChar, char> page = TRtfCodePages::EncodingTable(1251);
    auto inPage = [&](QChar c) { return c.unicode() < 0x80 || page.contains(c); };
    auto note = [&](QChar c) {
        if (c.unicode() >= kTableEnd)
            return; // no character of the page up there has a case
        const QChar up = c.toUpper();
        const QChar low = c.toLower();
        if (inPage(up))
            t.upper[c.unicode()] = up.unicode();
        if (inPage(low))
            t.lower[c.unicode()] = low.unicode();
    };
    for (char16_t u = 0; u < 0x80; ++u)
        note(QChar(u));
    for (auto it = page.cbegin(); it != page.cend(); ++it)
        note(it.key());
    return t;
}

const FoldTables &Tables()
{
    static const FoldTables tables = BuildTables();
    return tables;
}

void FoldInto(QStringView text, TAnsiCase mode, QString &out)
{
    const std::array<char16_t, kTableEnd> &table =
        mode == TAnsiCase::Upper ? Tables().upper : Tables().lower;
    out.resize(text.size());
    const char16_t *src = text.utf16();
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = src[i];
        dst[i] = c < kTableEnd ? table[c] : c;
    }
}

} // namespace

QString AnsiCaseFold(QStringView text, TAnsiCase mode)
{
    QString out;
    FoldInto(text, mode, out);
    return out;
}

TAnsiMatcher::TAnsiMatcher(QStringView text, TAnsiCase mode)
    : needle_(AnsiCaseFold(text, mode)), mode_(mode)
{
}

bool TAnsiMatcher::In(QStringView haystack) const
{
    if (needle_.isEmpty() || haystack.size() < needle_.size())
        return false;
    FoldInto(haystack, mode_, buffer_);
    return QStringView(buffer_).indexOf(needle_) >= 0;
}

} // namespace platform
