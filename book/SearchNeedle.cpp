#include "book/SearchNeedle.h"

#include "platform/richtext/AnsiFold.h"

#include <array>
#include <cstring>
#include <functional>

namespace book {

namespace {

// Every character that folds lies below this code point, and folds to one
// below it: the two-byte range of UTF-8 and the ASCII range.
constexpr char16_t kFoldEnd = 0x0500;

struct Utf8Fold {
    std::array<char16_t, kFoldEnd> upper;
};

const Utf8Fold &Fold()
{
    static const Utf8Fold table = [] {
        Utf8Fold t;
        for (char16_t u = 0; u < kFoldEnd; ++u) {
            const QString folded = platform::AnsiCaseFold(QStringView(&u, 1), platform::TAnsiCase::Upper);
            t.upper[u] = folded.size() == 1 && folded[0].unicode() < kFoldEnd ? folded[0].unicode() : u;
        }
        return t;
    }();
    return table;
}

inline bool Cont(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Folds strict UTF-8 into out; false at the first byte that is not part of a
// well-formed sequence (those take the decoded comparison).
bool FoldUtf8(std::string_view in, std::string &out)
{
    const std::array<char16_t, kFoldEnd> &up = Fold().upper;
    out.resize(in.size());
    const auto *p = reinterpret_cast<const unsigned char *>(in.data());
    const size_t n = in.size();
    char *o = out.data();
    size_t i = 0, w = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            o[w++] = char(up[b]);
            ++i;
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (i + 1 >= n || !Cont(p[i + 1]))
                return false;
            const char16_t cp = char16_t(((b & 0x1F) << 6) | (p[i + 1] & 0x3F));
            const char16_t f = cp < kFoldEnd ? up[cp] : cp;
            if (f < 0x80) {
                o[w++] = char(f);
            } else {
                o[w++] = char(0xC0 | (f >> 6));
                o[w++] = char(0x80 | (f & 0x3F));
            }
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (i + 2 >= n || !Cont(p[i + 1]) || !Cont(p[i + 2]))
                return false;
            if ((b == 0xE0 && p[i + 1] < 0xA0) || (b == 0xED && p[i + 1] > 0x9F))
                return false; // overlong, or a surrogate
            o[w++] = char(b);
            o[w++] = char(p[i + 1]);
            o[w++] = char(p[i + 2]);
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (i + 3 >= n || !Cont(p[i + 1]) || !Cont(p[i + 2]) || !Cont(p[i + 3]))
                return false;
            if ((b == 0xF0 && p[i + 1] < 0x90) || (b == 0xF4 && p[i + 1] > 0x8F))
                return false;
            std::memcpy(o + w, p + i, 4);
            w += 4;
            i += 4;
        } else {
            return false;
        }
    }
    out.resize(w);
    return true;
}

} // namespace

TSearchNeedle::TSearchNeedle(QStringView text)
    : utf16_(platform::AnsiCaseFold(text, platform::TAnsiCase::Upper))
{
    // A lone surrogate can match half of a pair in UTF-16 but nothing in
    // UTF-8: such a needle is compared decoded.
    bool lone = false;
    for (qsizetype i = 0; i < utf16_.size(); ++i) {
        const QChar c = utf16_[i];
        if (c.isHighSurrogate() && i + 1 < utf16_.size() && utf16_[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            lone = true;
    }
    bytesComparable_ = !lone;
    const QByteArray u8 = utf16_.toUtf8();
    utf8_.assign(u8.constData(), size_t(u8.size()));
    Fold(); // built here, on the caller's thread, once
}

bool TSearchNeedle::InDecoded(std::string_view utf8, TFoldScratch &scratch) const
{
    scratch.text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return In(scratch.text, scratch);
}

bool TSearchNeedle::In(QStringView text, TFoldScratch &) const
{
    if (utf16_.isEmpty() || text.size() < utf16_.size())
        return false;
    return QStringView(platform::AnsiCaseFold(text, platform::TAnsiCase::Upper)).indexOf(utf16_) >= 0;
}

bool TSearchNeedle::InUtf8(std::string_view utf8, TFoldScratch &scratch) const
{
    if (utf16_.isEmpty() || utf8.size() < size_t(utf16_.size()))
        return false; // a UTF-16 unit takes at least one byte
    // A byte order mark at the start may be dropped by the decoder.
    const bool bom = utf8.size() >= 3 && std::memcmp(utf8.data(), "\xEF\xBB\xBF", 3) == 0;
    if (!bytesComparable_ || bom || !FoldUtf8(utf8, scratch.bytes))
        return InDecoded(utf8, scratch);
    if (scratch.bytes.size() < utf8_.size())
        return false;
    return ::memmem(scratch.bytes.data(), scratch.bytes.size(), utf8_.data(), utf8_.size()) != nullptr;
}

} // namespace book
