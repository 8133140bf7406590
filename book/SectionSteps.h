#pragma once
// Next and previous section: one step in the depth-first order of the
// contents tree, the same in both programs.

namespace platform {
class TTreeView;
} // namespace platform

namespace book {

// The section after / before `selected` (an absolute index) among `count`
// nodes in depth-first order over all nodes, collapsed or not; -1 when there
// is none (the last / the first node, or no node selected: selected < 0).
int NextSectionIndex(int selected, int count);
int PreviousSectionIndex(int selected, int count);

// Selects the node after / before the selected one in `tree`, which loads
// that section; nothing at the last / first node or with no node selected
// (an empty tree). Throws what the tree's change handler throws.
void SelectNextSection(platform::TTreeView &tree);
void SelectPreviousSection(platform::TTreeView &tree);

} // namespace book
