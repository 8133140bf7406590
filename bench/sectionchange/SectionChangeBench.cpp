// A section change as the data layer sees it: the queries the programs run
// when a tree node is selected (the section's row, its documents, its
// pictures and, in the catalogue, its characteristics rows) and the bytes of
// the document shown, on a book of 2,000 sections of 20 KB each.
//
// Arguments: kind (0 reader, 1 catalogue), layout (0 makebook's: row keys and
// indexes; 1 bare: no indexes, `id` not the row key), and whether one more
// section links a 50 MB document that the changes never show. Beside it, the
// walk over all documents in section order, on both layouts.
//
//   ./bench_sectionchange            (goal: well within a 16.7 ms frame)

#include "book/BookSql.h"
#include "catalog/CatalogSql.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "reader/ReaderSql.h"
#include "tools/makebook/BookWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <tuple>

namespace {

constexpr int kSections = 2000;
constexpr int kDocumentBytes = 20 * 1024;
constexpr qsizetype kHugeDocumentBytes = qsizetype(50) << 20;

struct Book {
    QTemporaryDir dir;
    platform::TADOConnection connection;
};

QByteArray Document(int n, qsizetype size)
{
    QByteArray b = "{\\rtf1 Section " + QByteArray::number(n) + " ";
    b.reserve(size);
    while (b.size() < size - 1)
        b += "lorem ipsum dolor sit amet ";
    b.truncate(size - 1);
    b += '}';
    return b;
}

Book &OpenBook(bool catalog, bool bare, bool huge)
{
    static std::map<std::tuple<bool, bool, bool>, std::unique_ptr<Book>> books;
    auto &slot = books[{catalog, bare, huge}];
    if (slot)
        return *slot;
    slot = std::make_unique<Book>();
    makebook::Book book;
    book.kind = catalog ? makebook::BookKind::Catalog : makebook::BookKind::Reader;
    for (int i = 0; i < kSections; ++i) {
        const int s = book.AddSection(QStringLiteral("Раздел %1").arg(i), i % 20 == 0 ? -1 : i - i % 20);
        book.AddDocument(i + 1, Document(i, kDocumentBytes), s);
        book.docs.last().native = true; // stored as given: the bytes are what counts here
    }
    if (huge) {
        const int s = book.AddSection(QStringLiteral("Большой документ"));
        book.AddDocument(kSections + 1, Document(kSections, kHugeDocumentBytes), s);
        book.docs.last().native = true;
    }
    if (catalog)
        book.catalogAbout = QByteArray("{\\rtf1 about}");
    makebook::WriteOptions options;
    options.bareLayout = bare;
    const makebook::WrittenBook out = makebook::WriteBook(book, slot->dir.path(), options);
    slot->connection.SetKeyEncoding(catalog ? platform::PasswordEncoding::Utf8
                                            : platform::PasswordEncoding::Latin1);
    slot->connection.SetConnectionString(out.ConnectionString());
    slot->connection.Open();
    return *slot;
}

void BM_SectionChange(benchmark::State &state)
{
    const bool catalog = state.range(0) != 0;
    const bool bare = state.range(1) != 0;
    const bool huge = state.range(2) != 0;
    Book &book = OpenBook(catalog, bare, huge);
    platform::TADOQuery tree, text, image, table;
    for (platform::TADOQuery *q : {&tree, &text, &image, &table})
        q->SetConnection(&book.connection);

    int section = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        section = (section + 7919) % kSections; // never the big document's section
        tree.Reopen(book::SectionRowSql(section));
        const int id = tree.FieldByName(QStringLiteral("id")).AsInteger();
        text.Reopen(book::SectionDocumentsSql(id));
        if (catalog) {
            image.Reopen(vitrane::SectionPicturesSql(id));
            table.Reopen(vitrane::SectionTableSql(id));
        } else {
            image.Reopen(folistra::SectionPicturesSql(id));
        }
        if (text.RecordCount() != 1) {
            state.SkipWithError("the section's document is missing");
            break;
        }
        bytes += text.FieldByName(QStringLiteral("doc")).AsBytes().size();
    }
    state.SetBytesProcessed(bytes);
}

// The walk over all documents in section order (what a search over the book
// runs), one document at a time.
void BM_AllDocuments(benchmark::State &state)
{
    const bool catalog = state.range(0) != 0;
    Book &book = OpenBook(catalog, state.range(1) != 0, false);
    platform::TADOQuery all;
    all.SetConnection(&book.connection);
    for (auto _ : state) {
        all.Reopen(QStringLiteral("select * from data,conn,doc where data.id=conn.id_data and "
                                  "conn.id_doc=doc.id order by data.absindex;"));
        qint64 bytes = 0;
        for (; !all.Eof(); all.Next())
            bytes += all.FieldByName(QStringLiteral("doc")).AsBytes().size();
        if (all.RecordCount() != kSections) {
            state.SkipWithError("documents missing");
            break;
        }
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

BENCHMARK(BM_AllDocuments)
    ->ArgNames({"catalog", "bare"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionChange)
    ->ArgNames({"catalog", "bare", "huge"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
