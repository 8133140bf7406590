/*
 * Parses a field instruction into a link target. After the HYPERLINK word it walks the arguments
 * left to right, and a switch marks only the argument right after it. The first unmarked argument
 * becomes the target, and the last one after \l is appended as an anchor.
 */
#include "platform/richtext/RtfHyperlink.h"

namespace platform {

QString RtfHyperlinkTarget(const QString &inst)
{
    const QString s = inst.trimmed();
    static const QString kWord = QStringLiteral("HYPERLINK");
    // The word must be followed by a space, a quote or nothing, so an instruction such as
    // HYPERLINKX gives an empty result.
    if (!s.startsWith(kWord, Qt::CaseInsensitive)
        || (s.size() > kWord.size() && !s[kWord.size()].isSpace() && s[kWord.size()] != u'"'))
        return QString();
    qsizetype i = kWord.size();
    QString target, anchor;
    bool haveTarget = false;
    bool nextIsAnchor = false, nextIsSkipped = false;
    while (i < s.size()) {
        while (i < s.size() && s[i].isSpace())
            ++i;
        if (i >= s.size())
            break;
        if (s[i] == u'\\' && i + 1 < s.size() && s[i + 1].isLetter()) {
            const QChar sw = s[i + 1].toLower();
            nextIsAnchor = sw == u'l';
            nextIsSkipped = sw == u'o' || sw == u't';
            i += 2;
            continue;
        }
        QString arg;
        if (s[i] == u'"') {
            ++i;
            while (i < s.size() && s[i] != u'"') {
                if (s[i] == u'\\' && i + 1 < s.size() && (s[i + 1] == u'"' || s[i + 1] == u'\\'))
                    ++i;
                arg += s[i++];
            }
            // Steps over the closing quote; with an unclosed quote i passes the end and the loop
            // stops.
            ++i; // closing quote
        } else {
            while (i < s.size() && !s[i].isSpace())
                arg += s[i++];
        }
        if (nextIsAnchor)
            anchor = arg;
        else if (!nextIsSkipped && !haveTarget) {
            target = arg;
            haveTarget = true;
        }
        nextIsAnchor = nextIsSkipped = false;
    }
    // With only \l, as in HYPERLINK \l "a", the result is "#a".
    if (!anchor.isEmpty())
        target += QLatin1Char('#') + anchor;
    return target;
}

} // namespace platform
