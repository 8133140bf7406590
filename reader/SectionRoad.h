#pragma once
// The walk of the section road over a run of empty sections.
//
// A section with neither a document nor a picture is passed over to the next
// node in depth-first order. The road walks the whole run in one loop, running
// only the section's three queries for each node, and shows the node it ends
// on once: no heading, document or tree scroll of a passed section is ever
// drawn, and the handler does not nest once per passed section.

#include <vector>

namespace platform {
class TADOQuery;
class TTreeNode;
class TTreeView;
} // namespace platform

namespace folistra {

// The section's three queries, as the main window names them.
struct TSectionQueries {
    platform::TADOQuery &tree;  // the section's `data` row
    platform::TADOQuery &text;  // its documents
    platform::TADOQuery &image; // its pictures
};

// Opens the three queries for `node`.
void OpenSectionQueries(const TSectionQueries &q, const platform::TTreeNode &node);

// Opens the queries for `start`, then for each next node while the section
// holds no document and no picture and is not the last node. Returns the node
// it stopped at, whose rows the queries then hold; `passed` receives the nodes
// passed over, in order. Throws what the queries throw (the queries then hold
// the node that failed).
platform::TTreeNode *WalkEmptySections(platform::TTreeView &tree, platform::TTreeNode &start,
                                       const TSectionQueries &q,
                                       std::vector<platform::TTreeNode *> &passed);

// Opens passed nodes as the nested road did (each one expanded one level),
// all in one batch that the tree lays out once.
void ExpandPassedSections(platform::TTreeView &tree, const std::vector<platform::TTreeNode *> &passed);

// True while the road is selecting the node it walked to: the tree's change
// event that this raises must not start the road again.
class TSectionWalkSelect {
public:
    TSectionWalkSelect() { ++depth_; }
    ~TSectionWalkSelect() { --depth_; }
    TSectionWalkSelect(const TSectionWalkSelect &) = delete;
    TSectionWalkSelect &operator=(const TSectionWalkSelect &) = delete;
    static bool Active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

} // namespace folistra
