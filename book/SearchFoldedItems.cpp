/*
 * Collects one document's folded item texts into a single buffer for one byte search. Texts that
 * cannot be folded as bytes are instead tested on their own, decoded, as they are added.
 */
#include "book/SearchFoldedItems.h"

#include <cstring>

namespace book {

void TFoldedItems::Add(std::string_view utf8, const TSearchNeedle &needle, TFoldScratch &scratch)
{
    if (found_ || needle.Empty())
        return;
    const bool bom = utf8.size() >= 3 && std::memcmp(utf8.data(), "\xEF\xBB\xBF", 3) == 0;
    // A needle that cannot be compared as bytes, a leading byte-order mark or a text that fails to
    // fold is tested alone, and its result settles found_.
    if (!needle.BytesComparable() || bom || !AppendFoldedUtf8(utf8, bytes_)) {
        found_ = needle.InDecoded(utf8, scratch);
        return;
    }
    bytes_.push_back(char(0xFF)); // never in UTF-8: no match runs across items
}

bool TFoldedItems::Found(const TSearchNeedle &needle, bool search) const
{
    // Once an item alone has matched, no byte search is needed.
    if (found_ || !search)
        return found_;
    if (needle.Empty() || bytes_.size() < needle.Utf8().size())
        return false;
    return ::memmem(bytes_.data(), bytes_.size(), needle.Utf8().data(), needle.Utf8().size()) != nullptr;
}

} // namespace book
