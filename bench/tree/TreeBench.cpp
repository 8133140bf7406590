// Building the contents tree of a large book the way the programs do (rows
// in depth-first order, each naming its parent's absolute index), and
// looking nodes up by absolute index.
#include "platform/ui/TreeView.h"


#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Parents of n sections three levels deep: chapters of 10 sections of 9
// subsections, in depth-first order.
std::vector<int> BookParents(int n)
{
    std::vector<int> parents;
    parents.reserve(static_cast<size_t>(n));
    int chapter = -1, section = -1;
    for (int i = 0; i < n; ++i) {
        const int k = i % 100;
        if (k == 0) {
            parents.push_back(-1);
            chapter = i;
        } else if ((k - 1) % 10 == 0) {
            parents.push_back(chapter);
            section = i;
        } else {
            parents.push_back(section);
        }
    }
    return parents;
}

void Build(platform::TTreeView &tree, const std::vector<int> &parents)
{
    tree.Clear();
    for (size_t i = 0; i < parents.size(); ++i) {
        const QString caption = QStringLiteral("Раздел %1").arg(i);
        if (parents[i] == -1)
            tree.AddTop(caption);
        else
            tree.AddChild(tree.Item(parents[i]), caption);
    }
}

void BM_BuildTree(benchmark::State &state)
{
    const std::vector<int> parents = BookParents(static_cast<int>(state.range(0)));
    platform::TTreeView tree;
    tree.resize(300, 600);
    if (state.range(1))
        tree.show();
    for (auto _ : state) {
        Build(tree, parents);
        benchmark::DoNotOptimize(tree.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildTree)->ArgNames({"nodes", "shown"})->Args({10000, 0})->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_LookupByAbsoluteIndex(benchmark::State &state)
{
    const std::vector<int> parents = BookParents(10000);
    platform::TTreeView tree;
    Build(tree, parents);
    int i = 0;
    for (auto _ : state) {
        platform::TTreeNode *node = tree.Item(i);
        benchmark::DoNotOptimize(node->AbsoluteIndex());
        i = (i + 7919) % 10000;
    }
}
BENCHMARK(BM_LookupByAbsoluteIndex);

void BM_SelectNext(benchmark::State &state)
{
    const std::vector<int> parents = BookParents(10000);
    platform::TTreeView tree;
    Build(tree, parents);
    tree.SetSelected(tree.Item(0));
    for (auto _ : state) {
        platform::TTreeNode *next = tree.Selected()->GetNext();
        tree.SetSelected(next ? next : tree.Item(0));
    }
}
BENCHMARK(BM_SelectNext);

} // namespace
