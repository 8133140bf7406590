#pragma once
// Splits RTF bytes into tokens: group braces, control words with their
// optional parameter, control symbols, \'xx bytes, runs of plain text and
// \bin data. It knows nothing of what the words mean (RtfReader does).
// It never reads past the end: a \binN longer than the rest of the input is
// clamped to what remains. Nothing throws.

#include <QByteArray>
#include <QByteArrayView>

namespace platform {

enum class TRtfTokenKind {
    End,            // no more input
    GroupStart,     // {
    GroupEnd,       // }
    Word,           // \name or \name-123
    Symbol,         // \ followed by one non-letter (not '): Name holds the character
    HexByte,        // \'xx: Value holds the byte
    Text,           // plain bytes (line ends removed)
    Binary,         // data of \binN: Data holds the bytes
};

struct TRtfToken {
    TRtfTokenKind Kind = TRtfTokenKind::End;
    QByteArrayView Name;        // Word: the letters; Symbol: the one character
    bool HasParam = false;
    int Param = 0;              // clamped to the int range
    int Value = 0;              // HexByte
    QByteArrayView Data;        // Text / Binary: a view into the input
};

class TRtfTokenizer {
public:
    // The input must outlive the tokenizer and the tokens it returns.
    explicit TRtfTokenizer(QByteArrayView input) : in_(input) {}

    // The next token; Kind End at the end of the input.
    TRtfToken Next();
    qsizetype Position() const { return pos_; }

    static constexpr int MaxWordLength = 32;

    // The value of a hexadecimal digit, or -1.
    static int HexValue(char c);

private:
    TRtfToken ReadControl();

    QByteArrayView in_;
    qsizetype pos_ = 0;
};

} // namespace platform
