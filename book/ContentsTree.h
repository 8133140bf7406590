#pragma once
// The contents tree built from the table `data`, the same for both programs.

namespace platform {
class TADOQuery;
class TTreeView;
} // namespace platform

namespace book {

// Empties `tree` and rebuilds it through `query` (closed, given the text
// "select parent,caption from data order by absindex" and opened; it stays
// open): one node per row, in row order, captioned with `caption`; a row with
// parent -1 becomes the last top-level node, any other the last child of the
// node whose absolute index is its parent. Rows listed parents first give
// every node the absolute index of its row's absindex.
//
// Throws platform::EInvalidIndex ("Invalid index") for a parent that names no
// node built so far (or is below -1), platform::EConvertError for a NULL
// parent, and platform::EDatabaseError for a query the database refuses.
void BuildContentsTree(platform::TTreeView &tree, platform::TADOQuery &query);

} // namespace book
