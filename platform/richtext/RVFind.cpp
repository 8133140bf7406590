/*
 * Case-insensitively finds text among spans from a document position, returning the first hit in
 * span order with its span index. A hit never crosses two spans.
 */
#include "platform/richtext/RVFind.h"

namespace platform {

std::optional<TRVFind::THit> TRVFind::FindDown(const std::vector<TRVSpan> &spans, const QString &text,
                                               int from)
{
    if (text.isEmpty())
        return std::nullopt;
    for (size_t i = 0; i < spans.size(); ++i) {
        const TRVSpan &s = spans[i];
        // A span is skipped when it is shorter than the text or ends before from+length. For Start
        // 10 and 5 characters (end 15), "ab" from 14 needs 16 and is skipped.
        if (s.Text.size() < text.size() || s.Start + s.Text.size() < from + text.size())
            continue;
        const qsizetype offset = from > s.Start ? from - s.Start : 0;
        const qsizetype at = s.Text.indexOf(text, offset, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const int start = s.Start + int(at);
        // End is exclusive, and the span index tells the caller where the hit lies.
        return THit{start, start + int(text.size()), int(i)};
    }
    return std::nullopt;
}

} // namespace platform
