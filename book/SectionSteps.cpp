/*
 * Steps a tree view's selection one node forward or back in absolute order. The index helpers give
 * the neighbour or -1, and the select wrappers set a node only when the answer is 0 or above.
 */
#include "book/SectionSteps.h"

#include "platform/ui/TreeView.h"

namespace book {

namespace {

int SelectedIndex(const platform::TTreeView &tree)
{
    const platform::TTreeNode *selected = tree.Selected();
    return selected ? selected->AbsoluteIndex() : -1;
}

void SelectIndex(platform::TTreeView &tree, int index)
{
    if (index >= 0)
        tree.SetSelected(tree.Item(index));
}

} // namespace

int NextSectionIndex(int selected, int count)
{
    // With count 3, selected 2 is the last node and gives -1, while selected 1 gives 2.
    if (selected < 0 || selected >= count - 1)
        return -1;
    return selected + 1;
}

int PreviousSectionIndex(int selected, int count)
{
    if (selected <= 0 || selected >= count)
        return -1;
    return selected - 1;
}

void SelectNextSection(platform::TTreeView &tree)
{
    SelectIndex(tree, NextSectionIndex(SelectedIndex(tree), tree.Count()));
}

void SelectPreviousSection(platform::TTreeView &tree)
{
    SelectIndex(tree, PreviousSectionIndex(SelectedIndex(tree), tree.Count()));
}

} // namespace book
