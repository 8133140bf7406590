// The reader's main window on books whose first sections are a long run of
// empty ones: from building the window to a usable window (the tree built,
// the first node handed over, the road walked to the first section with text,
// the window shown and its pending events done).
//
//   QT_QPA_PLATFORM=offscreen ./bench_sectionroad

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/ui/TreeView.h"
#include "reader/UnitUser.h"
#include "tools/makebook/BookWriter.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// `n` empty sections, each the only child of the one before (`chain`) or all
// top-level, then one section with a short document.
makebook::Book EmptyRunBook(int n, bool chain)
{
    makebook::Book book;
    int parent = -1;
    for (int i = 0; i < n; ++i)
        parent = book.AddSection(QStringLiteral("Пустой раздел %1").arg(i), chain ? parent : -1);
    const int shown = book.AddSection(QStringLiteral("С текстом"), chain ? parent : -1);
    book.AddDocument(1, QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Text\\par}"), shown);
    return book;
}

struct Database {
    QTemporaryDir dir;
    platform::TADOConnection connection;
};

std::unique_ptr<Database> Write(const makebook::Book &book)
{
    auto db = std::make_unique<Database>();
    qputenv("FOLISTRA_REGISTRY", QFile::encodeName(db->dir.filePath(QStringLiteral("registry.ini"))));
    const makebook::WrittenBook written = makebook::WriteBook(book, db->dir.path());
    db->connection.SetConnectionString(written.ConnectionString());
    db->connection.Open();
    return db;
}

void BM_StartOnEmptyRun(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool chain = state.range(1) != 0;
    const std::unique_ptr<Database> db = Write(EmptyRunBook(n, chain));
    for (auto _ : state) {
        folistra::TFormUser form;
        for (platform::TADOQuery *q : {form.ADOQueryTree, form.ADOQueryText, form.ADOQueryImage})
            q->SetConnection(&db->connection);
        form.FormCreate(nullptr);
        platform::TTreeView &tree = *form.TeTreeViewUser;
        tree.SetSelected(tree.Item(0));
        form.show();
        QApplication::processEvents();
        if (!tree.Selected() || tree.Selected()->AbsoluteIndex() != n) {
            state.SkipWithError("the road did not end on the section with text");
            break;
        }
        state.PauseTiming();
        form.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartOnEmptyRun)
    ->ArgNames({"sections", "chain"})
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
