/*
 * Cuts an RTF byte view into tokens one at a time. Next skips line ends and returns braces and
 * plain text runs itself. Anything after a backslash goes to ReadControl, which reads control
 * words, control symbols, \'xx escapes and \bin data. The only state is pos_, which each call
 * moves past the token it returns.
 */
#include "platform/richtext/RtfTokenizer.h"

#include <limits>

namespace platform {

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Any non-hex character gives -1, which makes a \'xx escape fail.
int TRtfTokenizer::HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

TRtfToken TRtfTokenizer::Next()
{
    TRtfToken t;
    const qsizetype n = in_.size();
    // Line ends carry no meaning in RTF; skip them between tokens.
    while (pos_ < n && (in_[pos_] == '\r' || in_[pos_] == '\n'))
        ++pos_;
    if (pos_ >= n)
        return t;
    const char c = in_[pos_];
    if (c == '{') {
        ++pos_;
        t.Kind = TRtfTokenKind::GroupStart;
        return t;
    }
    if (c == '}') {
        ++pos_;
        t.Kind = TRtfTokenKind::GroupEnd;
        return t;
    }
    if (c == '\\')
        return ReadControl();
    // A text run stops at braces, backslashes and line ends, so text broken by a line end comes
    // back as two Text tokens.
    const qsizetype start = pos_;
    while (pos_ < n) {
        const char d = in_[pos_];
        if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n')
            break;
        ++pos_;
    }
    t.Kind = TRtfTokenKind::Text;
    t.Data = in_.sliced(start, pos_ - start);
    return t;
}

TRtfToken TRtfTokenizer::ReadControl()
{
    TRtfToken t;
    const qsizetype n = in_.size();
    ++pos_; // the backslash
    if (pos_ >= n) {
        t.Kind = TRtfTokenKind::End;
        return t;
    }
    const char c = in_[pos_];
    if (!IsLetter(c)) {
        ++pos_;
        if (c == '\'') {
            // \'xx: a byte in the current code page; a bad escape yields nothing.
            const int hi = pos_ < n ? HexValue(in_[pos_]) : -1;
            const int lo = pos_ + 1 < n ? HexValue(in_[pos_ + 1]) : -1;
            // Example: for \'4g, pos_ has only passed the quote, so an empty Text is returned and
            // "4g" is read later as plain text.
            if (hi < 0 || lo < 0) {
                t.Kind = TRtfTokenKind::Text;
                t.Data = QByteArrayView();
                return t;
            }
            pos_ += 2;
            t.Kind = TRtfTokenKind::HexByte;
            t.Value = hi * 16 + lo;
            return t;
        }
        t.Kind = TRtfTokenKind::Symbol;
        // "\<CR><LF>" is a paragraph mark in old writers; report it as a line end symbol.
        t.Name = in_.sliced(pos_ - 1, 1);
        return t;
    }
    const qsizetype start = pos_;
    // Only the first MaxWordLength letters name the word: a word of 40 letters gives a 32-letter
    // Name.
    while (pos_ < n && IsLetter(in_[pos_]) && pos_ - start < MaxWordLength)
        ++pos_;
    // Overlong words: the rest of the letters belong to nothing; drop them.
    const qsizetype wordEnd = pos_;
    while (pos_ < n && IsLetter(in_[pos_]))
        ++pos_;
    t.Kind = TRtfTokenKind::Word;
    t.Name = in_.sliced(start, wordEnd - start);
    bool neg = false;
    if (pos_ < n && in_[pos_] == '-' && pos_ + 1 < n && IsDigit(in_[pos_ + 1])) {
        neg = true;
        ++pos_;
    }
    if (pos_ < n && IsDigit(in_[pos_])) {
        long long v = 0;
        while (pos_ < n && IsDigit(in_[pos_])) {
            // Past the int range, digits are still consumed but no longer added, so the long long
            // cannot overflow. The clamp below then gives the bound: \fs99999999999 gives Param
            // INT_MAX.
            if (v <= std::numeric_limits<int>::max())
                v = v * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (neg)
            v = -v;
        if (v > std::numeric_limits<int>::max())
            v = std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min())
            v = std::numeric_limits<int>::min();
        t.HasParam = true;
        t.Param = int(v);
    }
    if (pos_ < n && in_[pos_] == ' ')
        ++pos_; // the delimiting space belongs to the word
    if (t.Name == QByteArrayView("bin")) {
        // The data starts right after the delimiting space, which is already consumed. A missing
        // or non-positive parameter gives empty data.
        const qsizetype want = t.HasParam && t.Param > 0 ? qsizetype(t.Param) : 0;
        const qsizetype take = std::min(want, n - pos_);
        t.Kind = TRtfTokenKind::Binary;
        t.Data = in_.sliced(pos_, take);
        pos_ += take;
    }
    return t;
}

} // namespace platform
