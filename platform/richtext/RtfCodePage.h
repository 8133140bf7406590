#pragma once
// Code pages of RTF text: which one a \fcharset means, decoding bytes through
// Qt's converters (ICU), and the single-byte table the writer encodes with.
// Unknown or unavailable code pages fall back to 1252, then to Latin-1.
// Nothing throws.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <map>

namespace platform {

class TRtfCodePages {
public:
    // The code page of an RTF \fcharset value; -1 for "the document's default".
    // Charset 0 (ANSI) also means the document's \ansicpg rather than strictly
    // 1252: hand-made Russian RTF often declares its fonts \fcharset0 and
    // writes Cyrillic \'xx under \ansicpg1251.
    static int FromCharset(int charset);
    // The \fcharset value that names a code page (0 when none does).
    static int ToCharset(int codePage);

    // Decodes bytes in code page cp.
    QString Decode(QByteArrayView bytes, int cp);

    // True, with the text in `out`, when the bytes hold some 8-bit byte and
    // are valid UTF-8 as a whole. Raw 8-bit bytes have no place in RTF; the
    // writers that put them there anyway (AbiWord, in link targets) write UTF-8.
    static bool DecodeRawUtf8(QByteArrayView bytes, QString &out);

    // For a single-byte code page: the byte of each character it can encode
    // (bytes 0x80-0xFF only; ASCII maps to itself).
    static QHash<QChar, char> EncodingTable(int cp);

private:
    QStringDecoder *DecoderFor(int cp);
    std::map<int, QStringDecoder> decoders_;
};

} // namespace platform
