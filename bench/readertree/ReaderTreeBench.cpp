// The reader's contents tree of a large book, built the way the main window
// builds it at start-up: through the query on the book database.
//
//   QT_QPA_PLATFORM=offscreen ./bench_readertree

#include "book/ContentsTree.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/ui/TreeView.h"
#include "tools/makebook/BookWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// n sections three levels deep, in depth-first order: chapters of 10
// sections, each of 9 subsections.
makebook::Book LargeBook(int n)
{
    makebook::Book book;
    int chapter = -1, section = -1;
    for (int i = 0; i < n; ++i) {
        const int k = i % 100;
        const QString caption = QStringLiteral("Раздел %1").arg(i);
        if (k == 0)
            chapter = book.AddSection(caption);
        else if ((k - 1) % 10 == 0)
            section = book.AddSection(caption, chapter);
        else
            book.AddSection(caption, section);
    }
    return book;
}

struct Database {
    QTemporaryDir dir;
    platform::TADOConnection connection;
};

std::unique_ptr<Database> WriteLargeBook(int n)
{
    auto db = std::make_unique<Database>();
    const makebook::WrittenBook written = makebook::WriteBook(LargeBook(n), db->dir.path());
    db->connection.SetConnectionString(written.ConnectionString());
    db->connection.Open();
    return db;
}

void BM_BuildContentsTree(benchmark::State &state)
{
    const int n = int(state.range(0));
    const std::unique_ptr<Database> db = WriteLargeBook(n);
    platform::TADOQuery query;
    query.SetConnection(&db->connection);
    for (auto _ : state) {
        platform::TTreeView tree;
        book::BuildContentsTree(tree, query);
        if (tree.Count() != n) {
            state.SkipWithError("wrong node count");
            break;
        }
        benchmark::DoNotOptimize(tree.Item(n - 1));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BuildContentsTree)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Node at an index and a node's index, both ways across a built tree.
void BM_NodeLookups(benchmark::State &state)
{
    const int n = 10000;
    const std::unique_ptr<Database> db = WriteLargeBook(n);
    platform::TADOQuery query;
    query.SetConnection(&db->connection);
    platform::TTreeView tree;
    book::BuildContentsTree(tree, query);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tree.Item(i)->AbsoluteIndex());
        i = (i + 7919) % n;
    }
}
BENCHMARK(BM_NodeLookups);

} // namespace
