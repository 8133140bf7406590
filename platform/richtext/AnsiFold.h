#pragma once
// Case folding by the "ANSI" mapping of the old system (code page 1251), for
// the search windows: the characters of the code page (Latin and Cyrillic
// letters, Ё/ё, the other Slavic letters of the page) fold to their upper or
// lower case there; every other character compares as itself.
//
// The old system converted texts to the code page first, so that characters
// outside it all became "?" and matched one another; here they stay distinct.
// Nothing throws but std::bad_alloc.

#include <QString>
#include <QStringView>

namespace platform {

enum class TAnsiCase { Upper, Lower };

// The text with each character of code page 1251 mapped to its upper (lower)
// case within the page.
QString AnsiCaseFold(QStringView text, TAnsiCase mode);

// A search text folded once and looked for in many texts. Not thread-safe:
// it keeps one folding buffer.
class TAnsiMatcher {
public:
    explicit TAnsiMatcher(QStringView text, TAnsiCase mode = TAnsiCase::Upper);

    // The folded search text.
    const QString &Folded() const { return needle_; }
    // Whether the folded search text occurs in the folded haystack as one
    // contiguous substring. An empty search text occurs nowhere.
    bool In(QStringView haystack) const;

private:
    QString needle_;
    TAnsiCase mode_;
    mutable QString buffer_;
};

} // namespace platform
