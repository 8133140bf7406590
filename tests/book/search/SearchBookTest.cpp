// The search core over whole books: with its workers, and row by row, the
// hits are those of the old walk over the program's query, in the same
// order, for reader and catalogue books made at random. The workers' read
// connections share the program's exclusive lock, and a search stops when
// asked.

#include "RandomDocuments.h"
#include "SearchReference.h"

#include "book/SearchPool.h"
#include "book/SearchTexts.h"
#include "platform/data/EDatabaseError.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/data/TReadConnection.h"
#include "platform/richtext/RVNative.h"
#include "platform/richtext/RtfWriter.h"
#include "tools/makebook/BookWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace searchtest {
namespace {

using namespace platform;

// Opens the book with its password in a mode that denies other readers and writers. The lock test
// relies on this.
QString ConnectionString(const makebook::WrittenBook &written)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Mode=Read|Share Deny "
                          "Read|Share Deny Write;Jet OLEDB:Database Password=%2")
        .arg(written.database, written.password);
}

// A book of random sections: some without documents, some with two, one
// document linked from two sections, damaged and empty documents.
makebook::Book RandomBook(TRandomDocuments &random, makebook::BookKind kind, QStringList &queries)
{
    makebook::Book book;
    book.kind = kind;
    // 12 to 41 sections.
    const int sections = 12 + random.Rng().bounded(30);
    qint64 id = 1;
    int parent = -1;
    for (int s = 0; s < sections; ++s) {
        // Sections 0, 7, 14, … are top-level and become the parent of the next six, so the tree is
        // two levels deep.
        const int node = book.AddSection(QStringLiteral("Раздел %1").arg(s), s % 7 == 0 ? -1 : parent);
        if (s % 7 == 0)
            parent = node;
        // Zero to three documents, one fewer for sections 0, 5, 10, …. A count of -1 adds none.
        const int docs = int(random.Rng().bounded(4)) - (s % 5 == 0 ? 1 : 0);
        for (int k = 0; k < docs; ++k) {
            const TRVDocument doc = random.Document();
            // The limit is checked before adding two, so the list stops growing at 40 or 41
            // queries.
            if (queries.size() < 40)
                queries << random.Queries(doc).mid(0, 2);
            // Reader books store the native stream and catalogue books RTF, both made with the
            // window sheet. One document in six is then damaged and one in twenty emptied.
            QByteArray bytes = kind == makebook::BookKind::Reader ? TRVNative::Save(doc, WindowSheet())
                                                                  : TRtfWriter::Write(doc, WindowSheet());
            if (random.Rng().bounded(6) == 0)
                bytes = random.Damaged(bytes);
            if (random.Rng().bounded(20) == 0)
                bytes.clear();
            book.AddDocument(id, bytes, node);
            book.docs.last().native = kind == makebook::BookKind::Reader;
            ++id;
        }
    }
    if (book.docs.size() > 1) // one document linked from two sections
        book.sections.last().docs.append(book.docs.first().id);
    return book;
}

// Collects hits in the order the report gives them. rows starts at -1, so a search that never
// reports its row count fails the last check. Visited must never fall and must end equal to Rows.
Hits CoreHits(book::TSearchPool *pool, TADOConnection &connection, makebook::BookKind kind, const QString &text)
{
    TADOQuery query;
    query.SetConnection(&connection);
    Hits hits;
    int rows = -1, visited = 0;
    book::TSearchReport report;
    report.Rows = [&](int n) { rows = n; };
    report.Visited = [&](int n) {
        EXPECT_GE(n, visited); // the bar only goes forward
        visited = n;
    };
    report.Hit = [&](const QString &caption, int section) { hits.emplace_back(caption, section); };
    if (kind == makebook::BookKind::Reader)
        book::SearchTexts(pool, query, kReaderTextsSql, ReaderRules(), text, report);
    else
        book::SearchTexts(pool, query, kCatalogTextsSql, CatalogRules(), text, report);
    EXPECT_EQ(visited, rows);
    return hits;
}

struct BookCase {
    makebook::BookKind kind;
    bool bare; // no indexes: the walk row by row
};

class RandomBooks : public ::testing::TestWithParam<BookCase> {};

// The seed depends only on the kind, so each run makes the same four books. Every query is checked
// twice against the reference walk: once with the pool, once with a null pool that walks the rows
// itself. found must exceed 20 so that the comparisons are not only of empty hit lists.
TEST_P(RandomBooks, HitsAreTheOldWalksWithWorkersAndRowByRow)
{
    const BookCase c = GetParam();
    TRandomDocuments random(c.kind == makebook::BookKind::Reader ? 7 : 8);
    int found = 0;
    for (int b = 0; b < 4; ++b) {
        QTemporaryDir dir;
        QStringList queries;
        const makebook::Book book = RandomBook(random, c.kind, queries);
        makebook::WriteOptions options;
        options.validate = false; // damaged documents on purpose
        options.bareLayout = c.bare;
        const makebook::WrittenBook written = makebook::WriteBook(book, dir.path(), options);
        TADOConnection connection;
        connection.SetConnectionString(ConnectionString(written));
        connection.Open();
        book::TSearchPool pool(connection, 3);
        // Compared with WorkerCount(3) rather than with 3.
        ASSERT_EQ(pool.Workers(), book::TSearchPool::WorkerCount(3));
        // Ranges are expected for books with indexes and not for bare ones.
        EXPECT_EQ(pool.RangesServed(), !c.bare);
        // Two words from the word list are searched in every book.
        queries << QStringLiteral("Раздел") << QStringLiteral("КОЛЕСО");
        for (const QString &text : queries) {
            const Hits expected = c.kind == makebook::BookKind::Reader ? ReaderBookHits(connection, text)
                                                                       : CatalogBookHits(connection, text);
            ASSERT_EQ(CoreHits(&pool, connection, c.kind, text), expected) << "book " << b << ", "
                                                                           << text.toStdString();
            ASSERT_EQ(CoreHits(nullptr, connection, c.kind, text), expected);
            found += int(expected.size());
        }
    }
    EXPECT_GT(found, 20);
}

// The bare layout is run for reader books only.
INSTANTIATE_TEST_SUITE_P(Books, RandomBooks,
                         ::testing::Values(BookCase{makebook::BookKind::Reader, false},
                                           BookCase{makebook::BookKind::Catalog, false},
                                           BookCase{makebook::BookKind::Reader, true}));

class Workers : public ::testing::Test {
protected:
    // 200 native sections, each document ending with a paragraph holding колесо. A whole search
    // for that word must give 200 hits. This book is written with validation on.
    void SetUp() override
    {
        TRandomDocuments random(9);
        makebook::Book book;
        for (int s = 0; s < 200; ++s) {
            const int node = book.AddSection(QStringLiteral("Раздел %1").arg(s));
            TRVDocument doc = random.Document();
            doc.AddTextNL(QStringLiteral("колесо %1").arg(s), 0, 0);
            book.AddDocument(s + 1, TRVNative::Save(doc, WindowSheet()), node);
            book.docs.last().native = true;
        }
        written_ = makebook::WriteBook(book, dir_.path());
        connection_.SetConnectionString(ConnectionString(written_));
        connection_.Open();
    }

    QTemporaryDir dir_;
    makebook::WrittenBook written_;
    TADOConnection connection_;
};

// Stopped answers true from the start, so the first search must report nothing. Clearing it and
// searching again on the same pool must give all 200, so a stop leaves the pool usable.
TEST_F(Workers, AStoppedSearchEndsAtOnceAndTheNextOneIsWhole)
{
    book::TSearchPool pool(connection_, 4);
    TADOQuery query;
    query.SetConnection(&connection_);
    int hits = 0;
    book::TSearchReport report;
    report.Hit = [&](const QString &, int) { ++hits; };
    report.Stopped = [] { return true; }; // the program ends as the search starts
    const book::TSearchRules rules = ReaderRules();
    book::SearchTexts(&pool, query, kReaderTextsSql, rules, QStringLiteral("колесо"), report);
    EXPECT_EQ(hits, 0);
    report.Stopped = {};
    hits = 0;
    book::SearchTexts(&pool, query, kReaderTextsSql, rules, QStringLiteral("колесо"), report);
    EXPECT_EQ(hits, 200);
}

// The order matters. The pool is made while the program's connection is open, then that connection
// is closed. The other opener stays refused with LockedFile until the pool is destroyed at the end
// of the block.
TEST_F(Workers, ReadConnectionsShareTheExclusiveLockAndKeepIt)
{
    // Another opener is refused while the program's connection is open...
    TADOConnection other;
    other.SetConnectionString(ConnectionString(written_));
    EXPECT_THROW(other.Open(), EDatabaseError);
    {
        auto pool = std::make_unique<book::TSearchPool>(connection_, 2);
        ASSERT_EQ(pool->Workers(), book::TSearchPool::WorkerCount(2)); // ...but our own readers are not
        connection_.Close();
        // The readers keep the lock while they live.
        try {
            other.Open();
            ADD_FAILURE() << "opened while the readers hold the file";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.reason(), EDatabaseError::Reason::LockedFile);
        }
    }
    other.Open(); // gone with them
    EXPECT_TRUE(other.Connected());
}

// Beside throws for a connection that is not open. From an open one it gives a reader that opens
// on the same file.
TEST_F(Workers, AReadConnectionNeedsItsConnectionOpenAndTheRightKey)
{
    TADOConnection closed;
    EXPECT_THROW(TReadConnection::Beside(closed), EDatabaseError);
    std::unique_ptr<TReadConnection> reader = TReadConnection::Beside(connection_);
    reader->Open();
    EXPECT_TRUE(reader->Connected());
    EXPECT_EQ(reader->FileName(), connection_.FileName());
}

} // namespace
} // namespace searchtest
