#include "book/SearchNeedle.h"

#include "platform/richtext/AnsiFold.h"

#include <array>
#include <cstring>

namespace book {

namespace {

// Every character that folds lies below this code point, and folds to one
// below it: the two-byte range of UTF-8 and the ASCII range.
constexpr char16_t kFoldEnd = 0x0500;

struct Utf8Fold {
    std::array<char16_t, kFoldEnd> upper;
    bool closed = true; // no character folds to one at or above kFoldEnd
};

const Utf8Fold &Fold()
{
    static const Utf8Fold table = [] {
        Utf8Fold t;
        for (char16_t u = 0; u < kFoldEnd; ++u) {
            const QString folded = platform::AnsiCaseFold(QStringView(&u, 1), platform::TAnsiCase::Upper);
            const bool inside = folded.size() == 1 && folded[0].unicode() < kFoldEnd;
            t.upper[u] = inside ? folded[0].unicode() : u;
            if (!inside)
                t.closed = false;
        }
        return t;
    }();
    return table;
}

inline bool Cont(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The bits a letter's case changes in its UTF-8 bytes within code page 1251
// (checked when the tables are built; see MayOccurIn).
constexpr unsigned char kCaselessBits = 0xCE;

// The folded pair of bytes of each two-byte sequence, by its lead byte's low
// five bits and the continuation's low six; and the folded ASCII bytes.
struct PairFold {
    std::array<quint16, 32 * 64> pair;
    std::array<unsigned char, 128> ascii;
    bool lengthKept = true; // every character folds to one of the same UTF-8 length
    bool keysKept = true;   // and to one whose bytes have the same caseless bits
};

const PairFold &Pairs()
{
    static const PairFold table = [] {
        PairFold t;
        const std::array<char16_t, kFoldEnd> &up = Fold().upper;
        // Folds the byte tables cannot hold send every text to the decoded
        // comparison.
        t.lengthKept = Fold().closed;
        for (int b = 0; b < 128; ++b) {
            t.ascii[size_t(b)] = (up[size_t(b)] < 0x80) ? (unsigned char)up[size_t(b)] : (unsigned char)b;
            if (up[size_t(b)] >= 0x80)
                t.lengthKept = false;
        }
        for (int cp = 0; cp < 32 * 64; ++cp) {
            char16_t f = cp < kFoldEnd ? up[size_t(cp)] : char16_t(cp);
            if (cp >= 0x80 && f < 0x80) {
                t.lengthKept = false;
                f = char16_t(cp);
            }
            t.pair[size_t(cp)] = quint16((0xC0 | (f >> 6)) << 8 | (0x80 | (f & 0x3F)));
            if (cp >= 0x80) {
                const unsigned lead = 0xC0 | (cp >> 6), cont = 0x80 | (cp & 0x3F);
                const unsigned flead = 0xC0 | (f >> 6), fcont = 0x80 | (f & 0x3F);
                if ((lead & kCaselessBits) != (flead & kCaselessBits) || (cont & kCaselessBits) != (fcont & kCaselessBits))
                    t.keysKept = false;
            }
        }
        for (int b = 0; b < 128; ++b)
            if ((b & kCaselessBits) != (t.ascii[size_t(b)] & kCaselessBits))
                t.keysKept = false;
        return t;
    }();
    return table;
}

bool FoldUtf8(std::string_view in, std::string &out)
{
    const PairFold &t = Pairs();
    if (!t.lengthKept)
        return false;
    const size_t base = out.size();
    out.resize(base + in.size());
    const auto *p = reinterpret_cast<const unsigned char *>(in.data());
    const size_t n = in.size();
    auto *o = reinterpret_cast<unsigned char *>(out.data() + base);
    size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            o[i] = t.ascii[b];
            ++i;
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && Cont(p[i + 1])) {
            const quint16 f = t.pair[size_t((b & 0x1F) << 6 | (p[i + 1] & 0x3F))];
            o[i] = (unsigned char)(f >> 8);
            o[i + 1] = (unsigned char)f;
            i += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (i + 2 >= n || !Cont(p[i + 1]) || !Cont(p[i + 2])
                || (b == 0xE0 && p[i + 1] < 0xA0) || (b == 0xED && p[i + 1] > 0x9F)) {
                out.resize(base);
                return false; // overlong, a surrogate, or cut short
            }
            std::memcpy(o + i, p + i, 3);
            i += 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            if (i + 3 >= n || !Cont(p[i + 1]) || !Cont(p[i + 2]) || !Cont(p[i + 3])
                || (b == 0xF0 && p[i + 1] < 0x90) || (b == 0xF4 && p[i + 1] > 0x8F)) {
                out.resize(base);
                return false;
            }
            std::memcpy(o + i, p + i, 4);
            i += 4;
        } else {
            out.resize(base);
            return false;
        }
    }
    return true;
}

// The bits case changes: 0x20 for ASCII and Cyrillic continuation bytes,
// 0x10 for Ѐ-Џ against ѐ-џ, 0x01 for the lead bytes D0/D1 and for Ґ/ґ.
// Clearing them maps a letter's two cases to one key; other characters may
// share keys, which only lets more documents through to the exact test.
constexpr unsigned char kCaseless = kCaselessBits;

void Keys(const unsigned char *in, unsigned char *out, size_t n)
{
    constexpr quint64 mask = 0x0101010101010101ULL * kCaseless;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 v;
        std::memcpy(&v, in + i, 8);
        v &= mask;
        std::memcpy(out + i, &v, 8);
    }
    for (; i < n; ++i)
        out[i] = in[i] & kCaseless;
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
    // The replacement character stands for bytes that do not decode, which
    // the bytes themselves do not show: such a needle is compared decoded.
    if (utf16_.contains(QChar(0xFFFD)))
        bytesComparable_ = false;
    key_.resize(utf8_.size());
    Keys(reinterpret_cast<const unsigned char *>(utf8_.data()), reinterpret_cast<unsigned char *>(key_.data()),
         utf8_.size());
    // The fold tables must keep every character's UTF-8 length for the keys
    // to line up with the folded bytes.
    if (!Pairs().lengthKept)
        bytesComparable_ = false;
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
    scratch.bytes.clear();
    if (!bytesComparable_ || bom || !FoldUtf8(utf8, scratch.bytes))
        return InDecoded(utf8, scratch);
    if (scratch.bytes.size() < utf8_.size())
        return false;
    return ::memmem(scratch.bytes.data(), scratch.bytes.size(), utf8_.data(), utf8_.size()) != nullptr;
}

bool AppendFoldedUtf8(std::string_view utf8, std::string &out)
{
    return FoldUtf8(utf8, out);
}

bool TSearchNeedle::CaselessKeysHold()
{
    return Pairs().lengthKept && Pairs().keysKept;
}

bool TSearchNeedle::MayOccurIn(std::string_view bytes, TFoldScratch &scratch) const
{
    if (!bytesComparable_ || !Pairs().keysKept)
        return true; // decoded texts may hold what the bytes do not show
    if (utf16_.isEmpty() || bytes.size() < key_.size())
        return false;
    scratch.bytes.resize(bytes.size());
    Keys(reinterpret_cast<const unsigned char *>(bytes.data()), reinterpret_cast<unsigned char *>(scratch.bytes.data()),
         bytes.size());
    return ::memmem(scratch.bytes.data(), scratch.bytes.size(), key_.data(), key_.size()) != nullptr;
}

} // namespace book
