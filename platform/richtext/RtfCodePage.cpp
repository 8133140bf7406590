/*
 * Maps RTF \fcharset values to code pages and back, and turns bytes into text through Qt decoders
 * cached per code page in decoders_. Decode gets its decoder from DecoderFor, which builds one on
 * first use and falls back to windows-1252 for unknown or unavailable names. If no valid decoder
 * results, Decode uses Latin-1. EncodingTable reverses one code page by decoding each high byte
 * through its own fresh instance.
 */
#include "platform/richtext/RtfCodePage.h"

#include <algorithm>

namespace platform {

namespace {

// Any code page not listed and outside 1250-1258 gets an empty name, which DecoderFor treats as
// 1252; for example, 1251 yields "windows-1251".
QByteArray CodePageName(int cp)
{
    switch (cp) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 20866: return "KOI8-R";
    case 28591: return "ISO-8859-1";
    case 65001: return "UTF-8";
    default:
        if (cp >= 1250 && cp <= 1258)
            return "windows-" + QByteArray::number(cp);
        return QByteArray();
    }
}

} // namespace

int TRtfCodePages::FromCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return -1; // 0 ANSI, 1 default, 2 symbol and the rest: the document's code page
    }
}

int TRtfCodePages::ToCharset(int codePage)
{
    switch (codePage) {
    case 1250: return 238;
    case 1251: return 204;
    case 1253: return 161;
    case 1254: return 162;
    case 1255: return 177;
    case 1256: return 178;
    case 1257: return 186;
    case 1258: return 163;
    // Code pages without a charset of their own, 1252 included, give 0, which FromCharset turns
    // back into -1, the document's default.
    default: return 0;
    }
}

QStringDecoder *TRtfCodePages::DecoderFor(int cp)
{
    auto it = decoders_.find(cp);
    if (it == decoders_.end()) {
        const QByteArray name = CodePageName(cp);
        QStringDecoder d(name.isEmpty() ? "windows-1252" : name.constData());
        if (!d.isValid())
            d = QStringDecoder("windows-1252");
        // The result is cached even when invalid, so a failed code page is looked up only once.
        it = decoders_.emplace(cp, std::move(d)).first;
    }
    return it->second.isValid() ? &it->second : nullptr;
}

QString TRtfCodePages::Decode(QByteArrayView bytes, int cp)
{
    QStringDecoder *d = DecoderFor(cp);
    if (!d)
        return QString::fromLatin1(bytes);
    // Clears state left by the previous call, so a partial sequence from other bytes cannot run
    // into this text.
    d->resetState();
    return d->decode(bytes);
}

bool TRtfCodePages::DecodeRawUtf8(QByteArrayView bytes, QString &out)
{
    // Pure ASCII returns false and leaves `out` untouched, as does any invalid sequence below.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return false;
    out = std::move(text);
    return true;
}

QHash<QChar, char> TRtfCodePages::EncodingTable(int cp)
{
    QHash<QChar, char> table;
    TRtfCodePages pages;
    // Walks the high bytes upward, so when two bytes decode to the same character the lower byte
    // is kept.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char c = char(b);
        const QString s = pages.Decode(QByteArrayView(&c, 1), cp);
        // Bytes the code page leaves undefined decode to U+FFFD; skip them.
        if (s.size() == 1 && s[0] != QChar(0xFFFD) && !table.contains(s[0]))
            table.insert(s[0], c);
    }
    return table;
}

} // namespace platform
