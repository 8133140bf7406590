/*
 * Scans the select once, tracking parenthesis depth and skipping comments, quoted strings and
 * quoted names, to find where the first top-level statement ends and where its top-level ORDER BY
 * and any LIMIT after it begin. It then wraps the text before ORDER, plus the LIMIT tail, in a
 * count(*) subquery. The helpers classify bytes and compare a word case-insensitively against an
 * upper-case keyword.
 */
#include "platform/data/RowCountText.h"

namespace platform {

namespace {

bool IsWordByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above count as word bytes, so UTF-8 letters stay inside one word.
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
           || u == '$' || u >= 0x80;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool WordIs(const char *word, qsizetype length, const char *keyword)
{
    qsizetype i = 0;
    for (; i < length && keyword[i]; ++i) {
        char c = word[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != keyword[i])
            return false;
    }
    // A match needs the word and the keyword to end together: "ORDERS" against "ORDER" stops with
    // i at 5 while length is 6, so it fails.
    return i == length && keyword[i] == '\0';
}

} // namespace

QByteArray RowCountText(const QByteArray &select)
{
    const char *p = select.constData();
    const qsizetype n = select.size();
    qsizetype end = n;
    qsizetype orderAt = -1; // the top-level ORDER of ORDER BY
    qsizetype limitAt = -1; // the top-level LIMIT after it
    qsizetype lastWordAt = -1;
    bool lastWasOrder = false; // the last token was the top-level word ORDER
    int depth = 0;
    for (qsizetype i = 0; i < n;) {
        const char c = p[i];
        if (c == ';' && depth == 0) {
            end = i;
            break;
        }
        // The newline that ends a line comment is left for the next pass, where it counts as a
        // blank.
        if (c == '-' && i + 1 < n && p[i + 1] == '-') {
            while (i < n && p[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && p[i + 1] == '*') {
            const qsizetype close = select.indexOf("*/", i + 2);
            if (close < 0)
                return QByteArray();
            i = close + 2;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            // A doubled closing quote stands for itself; brackets have no escape.
            const char closing = c == '[' ? ']' : c;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    return QByteArray();
                if (p[j] == closing) {
                    if (c != '[' && j + 1 < n && p[j + 1] == closing) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j + 1;
            lastWasOrder = false;
            continue;
        }
        if (IsWordByte(c)) {
            qsizetype j = i;
            while (j < n && IsWordByte(p[j]))
                ++j;
            if (depth == 0) {
                // ORDER counts only when BY follows it with nothing but blanks or comments
                // between; a quote or any other punctuation clears lastWasOrder, while a skipped
                // comment leaves it set.
                if (lastWasOrder && orderAt < 0 && WordIs(p + i, j - i, "BY"))
                    orderAt = lastWordAt;
                else if (orderAt >= 0 && limitAt < 0 && WordIs(p + i, j - i, "LIMIT"))
                    limitAt = i;
                lastWasOrder = WordIs(p + i, j - i, "ORDER");
                lastWordAt = i;
            }
            i = j;
            continue;
        }
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth < 0)
                return QByteArray();
        }
        if (!IsBlank(c))
            lastWasOrder = false;
        ++i;
    }
    if (depth != 0)
        return QByteArray();

    // Line breaks end a line comment the kept text may close on.
    QByteArray text("SELECT count(*) FROM (\n");
    // For "SELECT a FROM t ORDER BY a LIMIT 5;" the kept parts are "SELECT a FROM t " and "LIMIT
    // 5", giving "SELECT count(*) FROM (\nSELECT a FROM t \nLIMIT 5\n)".
    if (orderAt < 0) {
        text += select.mid(0, end);
    } else {
        text += select.mid(0, orderAt);
        if (limitAt >= 0)
            text += '\n' + select.mid(limitAt, end - limitAt);
    }
    text += "\n)";
    return text;
}

} // namespace platform
