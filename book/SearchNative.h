#pragma once
// The search's reading of a native stream (RVNative.h) without building its
// document: the stream is walked item by item with exactly the checks the
// native reader makes, and each text item that reader would keep is tested
// for the needle as soon as it is complete. So the answer is the one a walk
// over the loaded document gives: a damaged stream counts the items before
// the damage; a string that runs across two items is not found; places
// covered by a merged cell hold nothing. Nothing is allocated per item; memory
// is the scratch plus one bit per place of the current tables.
// Nothing throws but std::bad_alloc.

#include "book/SearchFoldedItems.h"
#include "book/SearchNeedle.h"

#include <string_view>
#include <vector>

namespace book {

// Which text items a search reads.
enum class TItemScope {
    ItemsAndCells, // every text item, table cells at any depth included
    TopLevelItems, // the document's own text items; cells are not read
};

struct TNativeScratch {
    TFoldScratch fold;
    TFoldedItems items;
    std::vector<std::vector<unsigned char>> covered; // one grid per nesting depth
};

// Whether a text item in scope holds the needle.
bool NativeStreamHolds(std::string_view plain, const TSearchNeedle &needle, TItemScope scope,
                       TNativeScratch &scratch);

} // namespace book
