/*
 * Classifies link tags by their first three characters and parses the document id of section
 * links.
 */
#include "reader/LinkTarget.h"

#include <limits>

namespace folistra {

TLinkTarget ClassifyLinkTarget(const QString &tag)
{
    if (tag.isEmpty())
        return {};
    const QStringView prefix = QStringView(tag).left(3);
    if (prefix == u"doc")
        return {TLinkTarget::Kind::Section, tag.mid(4)};
    if (prefix == u"img")
        return {TLinkTarget::Kind::Picture, tag.mid(4)};
    // A tag shorter than three characters, such as "do", gets a shorter prefix and lands here.
    return {TLinkTarget::Kind::Shell, QString()};
}

std::optional<int> ParseDocumentId(const QString &text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == QLatin1Char('-');
    if (negative)
        i = 1;
    // An empty text and a lone "-" have no digits, so they give nullopt.
    if (i >= text.size())
        return std::nullopt;
    // The negative limit is 2147483648, one more than the positive, so "-2147483648" fits.
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Checked after every digit, so value never grows past about ten times the limit and
        // cannot overflow long long.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

QString BadSectionLinkMessage(const QString &tag)
{
    // The tag comes from the document: a long one is cut for the box.
    constexpr qsizetype kShown = 80;
    const QString shown = tag.size() > kShown ? tag.left(kShown) + QStringLiteral("…") : tag;
    return QStringLiteral("Ссылка «%1» не ведёт ни к одному разделу: после «doc» и знака-разделителя "
                          "должен стоять номер документа (целое десятичное число).")
        .arg(shown);
}

} // namespace folistra
