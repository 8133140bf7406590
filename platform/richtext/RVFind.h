#pragma once
// Finding text in a laid-out document, without a window: the search runs
// over the text spans that TRVRender noted, in document order (table cells
// included, nested to any depth).
//
// A hit lies inside one text item: a string running across two items (a
// change of look, a line or a paragraph) is not found. Matching ignores case
// (Unicode case folding, which covers Cyrillic). Nothing throws.

#include "platform/richtext/RVRender.h"

#include <QString>
#include <optional>
#include <vector>

namespace platform {

class TRVFind {
public:
    struct THit {
        int Start = 0;          // position in the laid-out document
        int End = 0;
        int Span = -1;          // index of the span holding it
    };

    // The first occurrence of `text` starting at or after position `from`,
    // searching downward; nullopt for empty text or when there is none.
    static std::optional<THit> FindDown(const std::vector<TRVSpan> &spans, const QString &text,
                                        int from);
};

} // namespace platform
