#pragma once
// The search text as the search core looks for it: folded once to upper case
// by the code page 1251 rules (AnsiFold.h), in UTF-16 and in UTF-8, and found
// in a stored text's UTF-8 bytes without making a string of them. The answer
// is always the one the folded UTF-16 comparison gives: bytes that are not
// plain UTF-8 (and the rare needle that cannot be compared as bytes) take
// that comparison itself. An empty needle occurs nowhere.
//
// A needle is shared read-only between threads; each thread passes its own
// TFoldScratch. Nothing throws but std::bad_alloc.

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace book {

// A thread's folding buffers.
struct TFoldScratch {
    std::string bytes;
    QString text;
};

// Appends strict UTF-8, folded as the needle is, to out; false (out left as
// it was) when a byte is not part of a well-formed sequence, or when the
// code page's folding cannot be done on bytes: such texts are compared
// decoded.
bool AppendFoldedUtf8(std::string_view utf8, std::string &out);

class TSearchNeedle {
public:
    explicit TSearchNeedle(QStringView text);

    bool Empty() const { return utf16_.isEmpty(); }
    const QString &Folded() const { return utf16_; }

    // Whether the needle occurs in the text given as UTF-8 (as stored), after
    // folding, as one contiguous run.
    bool InUtf8(std::string_view utf8, TFoldScratch &scratch) const;
    // The same for a text held as UTF-16.
    bool In(QStringView text, TFoldScratch &scratch) const;

    // False only when no text whose UTF-8 bytes lie inside `bytes` can hold
    // the needle: a quick test of a whole stored document before its items
    // are read. Each byte is compared with the bits that case never changes
    // in code page 1251's letters (in UTF-8), so case does not matter here.
    bool MayOccurIn(std::string_view bytes, TFoldScratch &scratch) const;
    // Whether the code page's folding keeps those bits (else MayOccurIn lets
    // every document through).
    static bool CaselessKeysHold();

    // The folded needle's UTF-8 bytes.
    const std::string &Utf8() const { return utf8_; }
    // Whether a text folded as bytes (AppendFoldedUtf8) compares exactly;
    // else every text is compared decoded (InDecoded).
    bool BytesComparable() const { return bytesComparable_; }
    bool InDecoded(std::string_view utf8, TFoldScratch &scratch) const;

private:
    QString utf16_;
    std::string utf8_;
    std::string key_;              // utf8_ with the bits case changes cleared
    bool bytesComparable_ = false; // false: every text is decoded first
};

} // namespace book
