// The catalogue's search window: top-level items only, the first matching
// item per document, section order, the hit click into a table cell, the
// modal showing ended by "Отмена", and a search that goes wrong.

#include "CatalogFixture.h"

#include "catalog/UnitSearch.h"
#include "catalog/UnitUser.h"

#include "platform/data/ConnectionProperties.h"
#include "tools/makebook/BookWriter.h"

#include <QFile>
#include "tests/book/search/SearchFormChecks.h"

#include <QTest>
#include <QTimer>

// Defined before the SQLCipher header so that the header declares sqlite3_key, which the
// database-error test needs to open the encrypted catalogue.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace spine {
namespace {

using vitrane::FormSearch;
using vitrane::FormUser;

// Absolute indexes of the tree nodes, in the order SearchCatalog adds its sections. Прицепы is 0,
// its two children are 1 and 2, then three top-level sections follow as 3 to 5. Hit lists are
// compared as lists of these indexes.
enum : int {
    kGroup = 0,     // "рессора" in a paragraph
    kCellOnly = 1,  // "домкрат" only in a table cell
    kCellAndText = 2, // "лебёдка" in a cell and in a paragraph after the table
    kTwoDocs = 3,   // two documents with "рессора"
    kSplit = 4,     // "Мощный" bold, " мотор" plain; a damaged document
    kLast = 5,      // "рессора" (broken by one test)
};

// Builds one RTF table row of two cells whose right edges lie at 3000 and 6000 twips. It then
// reopens a plain paragraph, so text appended after it lies outside the table.
QByteArray Table(const QString &left, const QString &right)
{
    auto cell = [](const QString &text) {
        QByteArray out;
        for (const QChar c : text)
            out += c.unicode() < 128 ? QByteArray(1, char(c.unicode()))
                                     : "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
        return "\\pard\\intbl " + out + "\\cell ";
    };
    return "\\trowd\\cellx3000\\cellx6000 " + cell(left) + cell(right) + "\\row \\pard ";
}

// Six sections, the first with two children, and nine documents. The kSplit section holds a plain
// document, one whose RTF stops before its groups close, and one with no bytes at all; the cases
// expect no message box from any of them.
makebook::Book SearchCatalog()
{
    makebook::Book book;
    book.kind = makebook::BookKind::Catalog;
    book.catalogAbout = Rtf(QStringLiteral("О каталоге"), {});
    const int group = book.AddSection(QStringLiteral("Прицепы"));
    book.AddSection(QStringLiteral("Домкраты"), group);
    book.AddSection(QStringLiteral("Лебёдки"), group);
    book.AddSection(QStringLiteral("Два документа"));
    book.AddSection(QStringLiteral("Двигатели"));
    book.AddSection(QStringLiteral("Последний"));
    book.AddDocument(1, Rtf(QStringLiteral("Прицепы"), {QStringLiteral("Листовая рессора.")}), kGroup);
    book.AddDocument(2, Rtf(QStringLiteral("Домкраты"), {}, Table(QStringLiteral("домкрат"), QStringLiteral("2 т"))),
                     kCellOnly);
    // The cell holds the word capitalised and the paragraph after the table holds it in lower
    // case, so the click test can tell the two selections apart by their case.
    book.AddDocument(3,
                     Rtf(QStringLiteral("Лебёдки"), {},
                         Table(QStringLiteral("Лебёдка ручная"), QStringLiteral("1 т"))
                             + "\\pard Электрическая \\u1083?\\u1077?\\u1073?\\u1105?\\u1076?\\u1082?\\u1072?.\\par "),
                     kCellAndText);
    // Two documents in one section give one hit each, so kTwoDocs appears twice in the expected
    // list, even though the second document holds the word in two paragraphs.
    book.AddDocument(4, Rtf(QStringLiteral("Первый"), {QStringLiteral("РЕССОРА")}), kTwoDocs);
    book.AddDocument(5, Rtf(QStringLiteral("Второй"), {QStringLiteral("рессора"), QStringLiteral("рессора")}),
                     kTwoDocs);
    book.AddDocument(6, Rtf(QStringLiteral("Мощный"), {QStringLiteral(" мотор")}), kSplit);
    book.AddDocument(7, QByteArray("{\\rtf1 {\\b \\u1088?\\u1077?\\u1089?"), kSplit); // damaged
    book.AddDocument(8, QByteArray(), kSplit);                                             // empty
    book.AddDocument(9, Rtf(QStringLiteral("Последний"), {QStringLiteral("рессора")}), kLast);
    return book;
}

class CatalogSearch : public CatalogTest {
protected:
    // Writes without validation, because SearchCatalog holds a damaged and an empty document. It
    // then shows the main window before the search window.
    void StartOn(const makebook::Book &book)
    {
        WriteCatalog(book, dir_.path(), false);
        Start(dir_.path());
        FormUser->Show();
        FormSearch->Show();
    }
    // Fills the search field and clicks the search button; the results are read back afterwards
    // through Hits.
    static void Run(const QString &text)
    {
        FormSearch->TeEditSearch->SetText(text);
        FormSearch->TeButtonSearch->click();
    }
    static std::vector<int> Hits() { return searchtest::SearchHits(*FormSearch); }
    static void ExpectIdle() { searchtest::ExpectSearchIdle(*FormSearch); }
    static void ClickHit(int row) { searchtest::ClickSearchHit(*FormSearch, row); }
};

struct Case {
    const char *text;
    std::vector<int> hits;
};

class CatalogSearchCases : public CatalogSearch, public ::testing::WithParamInterface<Case> {};

// Each case runs on a freshly written catalogue. It checks the hit list, checks that the window is
// back to idle, and checks that no message box was shown.
TEST_P(CatalogSearchCases, TopLevelItemsOnlyOneHitPerDocument)
{
    const Case &c = GetParam();
    StartOn(SearchCatalog());
    Run(QString::fromUtf8(c.text));
    EXPECT_EQ(Hits(), c.hits) << c.text;
    ExpectIdle();
    EXPECT_TRUE(boxes_->Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogSearchCases,
    ::testing::Values(Case{"РЕССОРА", {kGroup, kTwoDocs, kTwoDocs, kLast}},
                      Case{"Домкрат", {kCellOnly}}, // the heading, not the cell
                      Case{"ДОМКРАТ ", {}},          // the trailing blank counts
                      Case{"лебёдка", {kCellAndText}},
                      Case{"Мощный мотор", {}},      // across two looks
                      Case{"нет такого", {}}));

// Row r of the result list must span the viewport's width at y = 16 * r with height 16. With the
// four hits of "РЕССОРА", row 3 lies at y = 48.
TEST_F(CatalogSearch, HitLinesAre16PixelsHigh)
{
    StartOn(SearchCatalog());
    Run(QStringLiteral("РЕССОРА"));
    platform::TTeListBox *list = FormSearch->TeListBoxResultSearch;
    ASSERT_GT(list->Count(), 1);
    for (int row = 0; row < list->Count(); ++row)
        EXPECT_EQ(list->visualItemRect(list->item(row)), QRect(0, 16 * row, list->viewport()->width(), 16));
}

// The heading of the kCellOnly document is replaced, so the word stands only in a table cell.
// Expecting no hit shows that cell text is not searched.
TEST_F(CatalogSearch, WordOnlyInACellIsNotFound)
{
    makebook::Book book = SearchCatalog();
    book.docs[1].bytes = Rtf(QStringLiteral("Подъём"), {}, Table(QStringLiteral("домкрат"), QStringLiteral("2 т")));
    StartOn(book);
    Run(QStringLiteral("ДОМКРАТ"));
    EXPECT_TRUE(Hits().empty());
    ExpectIdle();
}

// The hit comes from the paragraph after the table, since the heading's word differs in its last
// letter. Yet the first click selects the occurrence in the cell, and a second click on the same
// hit, with the section already shown, moves on to the next occurrence.
TEST_F(CatalogSearch, ClickHighlightsTheOccurrenceInTheCellFirst)
{
    StartOn(SearchCatalog());
    Run(QStringLiteral("ЛЕБЁДКА"));
    ASSERT_EQ(Hits(), std::vector<int>{kCellAndText});
    ClickHit(0);
    EXPECT_EQ(FormUser->TeTreeViewUser->Selected()->AbsoluteIndex(), kCellAndText);
    EXPECT_EQ(FormUser->DBRichViewText->GetSelText(), QStringLiteral("Лебёдка")); // the cell
    ClickHit(0); // the section shown: the next occurrence
    EXPECT_EQ(FormUser->DBRichViewText->GetSelText(), QStringLiteral("лебёдка"));
    EXPECT_TRUE(boxes_->Calls().empty());
}

// An empty search must keep the previous result list exactly as it was.
TEST_F(CatalogSearch, EmptyFieldChangesNothing)
{
    StartOn(SearchCatalog());
    Run(QStringLiteral("рессора"));
    const std::vector<int> before = Hits();
    Run(QString());
    EXPECT_EQ(Hits(), before);
    ExpectIdle();
}

// The window is hidden first so that ShowModal can show it. The zero-delay timer then runs inside
// the modal loop: Return starts the search and Cancel ends the loop.
TEST_F(CatalogSearch, CancelEndsTheModalShowingAndKeepsTheState)
{
    StartOn(SearchCatalog());
    FormSearch->Hide();
    int result = -1;
    QTimer::singleShot(0, FormSearch, [] {
        FormSearch->TeEditSearch->SetText(QStringLiteral("рессора"));
        QTest::keyClick(FormSearch->TeEditSearch, Qt::Key_Return);
        FormSearch->TeButtonCancel->click();
    });
    result = FormSearch->ShowModal();
    EXPECT_EQ(result, platform::mrAbort);
    EXPECT_FALSE(FormSearch->isVisible());
    EXPECT_EQ(FormSearch->TeEditSearch->Text(), QStringLiteral("рессора"));
    EXPECT_EQ(Hits(), (std::vector<int>{kGroup, kTwoDocs, kTwoDocs, kLast}));
}

// Writes the book without validation. Then, over a direct SQLCipher connection keyed with the
// catalogue's password as UTF-8 bytes, it gives the kLast document's row a non-numeric absindex.
TEST_F(CatalogSearch, DatabaseErrorShowsOneBoxAndLeavesTheWindowUsable)
{
    const makebook::WrittenBook written = [&] {
        makebook::WriteOptions options;
        options.validate = false;
        return makebook::WriteBook(SearchCatalog(), dir_.path(), options);
    }();
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(written.database).constData(), &db), SQLITE_OK);
        const QByteArray key = platform::DatabaseKeyBytes(written.password, platform::PasswordEncoding::Utf8);
        ASSERT_EQ(sqlite3_key(db, key.constData(), int(key.size())), SQLITE_OK);
        // Only document 9 lies in section 5, so this changes exactly one row.
        ASSERT_EQ(sqlite3_exec(db, "UPDATE data SET absindex='zz' WHERE absindex=5;", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    Start(dir_.path());
    // Drops any boxes recorded during start-up, so the counts below cover the searches only.
    boxes_->Clear();
    FormSearch->Show();
    Run(QStringLiteral("рессора"));
    ASSERT_EQ(boxes_->Calls().size(), 1u);
    // The hits found before the broken row are kept, and kLast is missing.
    EXPECT_EQ(Hits(), (std::vector<int>{kGroup, kTwoDocs, kTwoDocs}));
    ExpectIdle();
    // A second search must still work and must add no further box.
    Run(QStringLiteral("лебёдка"));
    EXPECT_EQ(Hits(), std::vector<int>{kCellAndText});
    EXPECT_EQ(boxes_->Calls().size(), 1u);
}

} // namespace
} // namespace spine
