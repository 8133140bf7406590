#pragma once
// The folded texts of one document's items, each followed by a byte that no
// UTF-8 text holds, so that one search over them all finds exactly a match
// inside one item. Items that cannot be folded as bytes are decided on their
// own when added. Nothing throws but std::bad_alloc.

#include "book/SearchNeedle.h"

#include <string>
#include <string_view>

namespace book {

class TFoldedItems {
public:
    void Clear()
    {
        bytes_.clear();
        found_ = false;
    }
    // Adds one item's UTF-8 text.
    void Add(std::string_view utf8, const TSearchNeedle &needle, TFoldScratch &scratch);
    // Whether an item added so far holds the needle; without `search`, only
    // what the items decided on their own says.
    bool Found(const TSearchNeedle &needle, bool search) const;

private:
    std::string bytes_;
    bool found_ = false;
};

} // namespace book
