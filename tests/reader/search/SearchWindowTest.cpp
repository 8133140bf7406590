// The reader's search window: both modes, tables to any depth, one hit per
// document, section order, the field as typed, the hit click, and a search
// that goes wrong.

#include "ReaderFixture.h"

#include "book/SearchPool.h"
#include "platform/data/ConnectionProperties.h"
#include "platform/richtext/RVNative.h"
#include "platform/system/Application.h"
#include "platform/ui/HandlerGuard.h"
#include "reader/UnitSearch.h"
#include "reader/UnitUser.h"
#include "reader/UnitWelCome.h"

#include "tools/makebook/BookWriter.h"

#include <QFile>
#include "tests/book/search/SearchFormChecks.h"

#include <QTest>

// SQLITE_HAS_CODEC is defined before the sqlcipher header so that it declares sqlite3_key, which
// BreakLastAbsindex needs to open the encrypted book.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

using namespace folistra;

namespace spine {
namespace {

// These are section indices in the order SearchBook adds the sections, and the tests compare hit
// lists against them. kHub and kGear are the two subsections under kIntro ("Глава Первая" and
// "глава вторая"), which is why the title search for "ГЛАВА" finds exactly {kHub, kGear}.
enum : int {
    kIntro = 0,    // "колесо" in a paragraph
    kHub = 1,      // "ступица" only in a table cell
    kGear = 2,     // "шестерня" only in a nested cell
    kBrakes = 3,   // "Тормоз" bold, then " колодки" plain
    kTwoDocs = 4,  // two documents, both with "колесо"
    kBroken = 5,   // a damaged and an empty document
    kRepeat = 6,   // "колесо" in three paragraphs
    kBlanks = 7,   // caption with two blanks in a row
};

// Serialises a document into the stored native form with a default style sheet.
QByteArray Native(const platform::TRVDocument &doc)
{
    return platform::TRVNative::Save(doc, platform::TRVStyle());
}

// Each line becomes its own paragraph in style 0, so a list of three lines gives three paragraphs.
QByteArray Paragraphs(const QStringList &lines)
{
    platform::TRVDocument doc;
    for (const QString &line : lines)
        doc.AddTextNL(line, 0, 0);
    return Native(doc);
}

// Keeps SmallBook's about rows but replaces all of its sections and documents. Each document added
// through the lambda is flagged native to match the bytes that Native produces.
makebook::Book SearchBook()
{
    makebook::Book book = SmallBook();
    book.sections.clear();
    book.docs.clear();
    const int intro = book.AddSection(QStringLiteral("Введение"));
    book.AddSection(QStringLiteral("Глава Первая"), intro);
    book.AddSection(QStringLiteral("глава вторая"), intro);
    book.AddSection(QStringLiteral("Тормоза"));
    book.AddSection(QStringLiteral("Два документа"));
    book.AddSection(QStringLiteral("Повреждённый"));
    book.AddSection(QStringLiteral("Повторы"));
    book.AddSection(QStringLiteral("Раздел  с пробелами"));

    // Ids 1 to 10 give ten document links in all. The Enter test expects exactly this number as
    // the progress bar maximum.
    auto add = [&](qint64 id, const QByteArray &bytes, int section) {
        book.AddDocument(id, bytes, section);
        book.docs.last().native = true;
    };
    add(1, Paragraphs({QStringLiteral("Запасное колесо лежит в багажнике.")}), kIntro);
    {
        platform::TRVDocument doc;
        doc.AddTextNL(QStringLiteral("Ходовая часть"), 0, 0);
        // The only text inside the table is in cell (1,1) of the 2x2 grid. The hit can therefore
        // only come from reading table cells.
        platform::TRVTable &t = doc.AddTable(2, 2);
        t.Cell(1, 1)->Document().AddTextNL(QStringLiteral("ступица"), 0, 0);
        add(2, Native(doc), kHub);
    }
    {
        platform::TRVDocument doc;
        doc.AddTextNL(QStringLiteral("Коробка передач"), 0, 0);
        platform::TRVTable &t = doc.AddTable(1, 2);
        // The word sits in a table inside cell (0,1) of the outer table, two levels deep. This
        // tests that the search reaches tables nested to any depth.
        platform::TRVTable &inner = t.Cell(0, 1)->Document().AddTable(2, 1);
        inner.Cell(1, 0)->Document().AddTextNL(QStringLiteral("Шестерня"), 0, 0);
        add(3, Native(doc), kGear);
    }
    {
        platform::TRVDocument doc;
        // The first run uses style 1 and the second uses style 0 in the same paragraph. The two
        // words are therefore separate runs, and the case "Тормоз колодки" expects no hit.
        doc.AddTextNL(QStringLiteral("Тормоз"), 1, 0);
        doc.AddText(QStringLiteral(" колодки"), 0);
        add(4, Native(doc), kBrakes);
    }
    add(5, Paragraphs({QStringLiteral("Первое колесо.")}), kTwoDocs);
    add(6, Paragraphs({QStringLiteral("Второе КОЛЕСО.")}), kTwoDocs);
    // A damaged stream and an empty byte array share one section. A text search must pass both
    // without a hit or a message box.
    add(7, QByteArray("FRVF\x01\x00garbage колесо"), kBroken);
    add(8, QByteArray(), kBroken);
    // Three occurrences in three paragraphs, each in a different case. They still give one hit,
    // and the click test steps through them top to bottom.
    add(9,
        Paragraphs({QStringLiteral("колесо раз"), QStringLiteral("Колесо два"),
                    QStringLiteral("КОЛЕСО три")}),
        kRepeat);
    // The body contains no blanks, so the title search for two blanks can only match the caption
    // "Раздел  с пробелами".
    add(10, Paragraphs({QStringLiteral("Пусто.")}), kBlanks);
    return book;
}

class SearchWindow : public ReaderTest {
protected:
    // Starts the reader on the book and runs body inside its message loop,
    // the first section shown and the search window open.
    void Start(const std::function<void()> &body, const makebook::Book &book = SearchBook())
    {
        // Each call rewrites the book; the default argument builds a fresh SearchBook. ASSERT_TRUE
        // fails the test if the start-up never reached the message loop, in which case body has
        // not run.
        WriteBook(book);
        ASSERT_TRUE(RunStartup([&] {
            FormWelcome->Go(nullptr);
            FormUser->Show();
            FormSearch->Show();
            body();
        }));
    }
    // Setting the field, then the mode, then clicking the button means a running search guards the
    // click exactly as it guards a user's click. Passing titles=true picks the caption search and
    // false picks the text search.
    static void Run(const QString &text, bool titles = false)
    {
        FormSearch->TeEditSearch->SetText(text);
        (titles ? FormSearch->TeRadioButtonTree : FormSearch->TeRadioButtonText)->SetChecked(true);
        FormSearch->TeButtonSearch->click(); // as the user does: guarded
    }
    // Hits are read back as section indices, one per result row, in row order.
    static std::vector<int> Hits() { return searchtest::SearchHits(*FormSearch); }
    static void ExpectIdle() { searchtest::ExpectSearchIdle(*FormSearch); }
    static void ClickHit(int row) { searchtest::ClickSearchHit(*FormSearch, row); }
    static QString Selection() { return FormUser->DBRichViewText->GetSelText(); }
};

// The text is stored as UTF-8 bytes and converted with QString::fromUtf8 when the case runs.
struct SearchCase {
    const char *text;
    bool titles;
    std::vector<int> hits;
};

class SearchModes : public SearchWindow, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchModes, ListsOneHitPerDocumentInSectionOrder)
{
    const SearchCase &c = GetParam();
    Start([&] {
        Run(QString::fromUtf8(c.text), c.titles);
        EXPECT_EQ(Hits(), c.hits) << c.text;
        ExpectIdle();
        EXPECT_TRUE(boxes_.Calls().empty());
    });
}

// Each case asserts the hit list, that the window returns to idle and that no message box
// appeared. For "КОЛЕСО", kTwoDocs appears twice (two documents) but kRepeat only once (one
// document with three occurrences).
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchModes,
    ::testing::Values(
        // capitals find lower case and capitalised text; the damaged and the
        // empty document are passed over without a word
        SearchCase{"КОЛЕСО", false, {kIntro, kTwoDocs, kTwoDocs, kRepeat}},
        SearchCase{"СТУПИЦА", false, {kHub}},           // a table cell
        SearchCase{"шестерня", false, {kGear}},         // a nested cell
        SearchCase{"Тормоз колодки", false, {}},        // across two looks
        SearchCase{"ТОРМОЗ", false, {kBrakes}},
        SearchCase{"ГЛАВА", true, {kHub, kGear}},       // titles, each at most once
        SearchCase{"колесо", true, {}},
        SearchCase{"  ", true, {kBlanks}},              // blanks as typed
        SearchCase{"нет такого слова", false, {}}));

TEST_F(SearchWindow, HitLinesAre16PixelsHigh)
{
    Start([&] {
        Run(QStringLiteral("КОЛЕСО"), false);
        platform::TTeListBox *list = FormSearch->TeListBoxResultSearch;
        ASSERT_GT(list->Count(), 1);
        // With "КОЛЕСО" there are four rows, so row 3 must span y 48 to 64 at the full viewport
        // width. ASSERT_GT makes sure more than the first row is checked.
        for (int row = 0; row < list->Count(); ++row)
            EXPECT_EQ(list->visualItemRect(list->item(row)),
                      QRect(0, 16 * row, list->viewport()->width(), 16));
    });
}

TEST_F(SearchWindow, EmptyFieldChangesNothing)
{
    Start([&] {
        Run(QStringLiteral("колесо"));
        const std::vector<int> before = Hits();
        ASSERT_FALSE(before.empty());
        // An empty field goes through both the button and the Enter handler. Neither may clear or
        // change the earlier hits.
        Run(QString());
        int enter = platform::VK_RETURN;
        FormSearch->TeEditSearchKeyDown(nullptr, enter, {});
        EXPECT_EQ(Hits(), before);
        ExpectIdle();
    });
}

TEST_F(SearchWindow, EnterSearchesAndTheBarRunsWithButtonsDisabled)
{
    Start([&] {
        FormSearch->TeEditSearch->SetText(QStringLiteral("колесо"));
        int maxSeen = 0;
        bool disabledMeanwhile = true;
        int rows = 0;
        // The slot only records changes made while a search runs. It tracks the bar's maximum, the
        // highest position reached, and whether both buttons stayed disabled for every such
        // change.
        QObject::connect(FormSearch->TeProgressBarSearch, &QProgressBar::valueChanged,
                         FormSearch, [&] {
                             // the bar going back to 0 at the end comes after the buttons
                             if (!FormSearch->Searching() || FormSearch->TeProgressBarSearch->Position() == 0)
                                 return;
                             rows = FormSearch->TeProgressBarSearch->Max();
                             maxSeen = std::max(maxSeen, FormSearch->TeProgressBarSearch->Position());
                             disabledMeanwhile = disabledMeanwhile && !FormSearch->TeButtonSearch->Enabled()
                                 && !FormSearch->TeButtonCancel->Enabled();
                         });
        QTest::keyClick(FormSearch->TeEditSearch, Qt::Key_Return);
        EXPECT_EQ(Hits().size(), 4u);
        EXPECT_EQ(rows, 10); // one row per link to a document
        // A highest position equal to the maximum shows the bar was stepped through every one of
        // the ten links.
        EXPECT_EQ(maxSeen, rows);
        EXPECT_TRUE(disabledMeanwhile);
        ExpectIdle();
    });
}

TEST_F(SearchWindow, NoSecondSearchStartsInsideARunningOne)
{
    Start([&] {
        FormSearch->TeEditSearch->SetText(QStringLiteral("колесо"));
        int nested = 0;
        QObject::connect(FormSearch->TeProgressBarSearch, &QProgressBar::valueChanged, FormSearch,
                         [&] {
                             // The nested counter makes only the first progress change press
                             // Enter. Any later changes, including those from a nested search that
                             // did start, press nothing.
                             if (!FormSearch->Searching() || nested++ > 0)
                                 return;
                             // Enter while the search runs: ignored
                             QTest::keyClick(FormSearch->TeEditSearch, Qt::Key_Return);
                         });
        FormSearch->TeButtonSearch->click();
        EXPECT_GT(nested, 0);
        // Exactly the four hits of one run show the second Enter neither restarted the search nor
        // added duplicate rows.
        EXPECT_EQ(Hits(), (std::vector<int>{kIntro, kTwoDocs, kTwoDocs, kRepeat}));
        ExpectIdle();
    });
}

TEST_F(SearchWindow, ClickShowsTheSectionAndStepsThroughItsOccurrences)
{
    Start([&] {
        Run(QStringLiteral("КОЛЕСО"));
        ASSERT_EQ(Hits().back(), kRepeat);
        // The last row is kRepeat; the first click loads that section and selects the lowest-case
        // occurrence at the top.
        const int row = int(Hits().size()) - 1;
        ClickHit(row);
        EXPECT_EQ(FormUser->TeTreeViewUser->Selected()->AbsoluteIndex(), kRepeat);
        EXPECT_EQ(Selection(), QStringLiteral("колесо"));
        const int first = FormUser->DBRichViewText->textCursor().selectionStart();
        ClickHit(row); // the section shown: no reload, the next occurrence
        EXPECT_EQ(Selection(), QStringLiteral("Колесо"));
        ClickHit(row);
        EXPECT_EQ(Selection(), QStringLiteral("КОЛЕСО"));
        const int last = FormUser->DBRichViewText->textCursor().selectionStart();
        ClickHit(row); // none left below: the selection stays
        EXPECT_EQ(FormUser->DBRichViewText->textCursor().selectionStart(), last);
        // first below last confirms the selection moved forward through the text rather than
        // staying put.
        EXPECT_GT(last, first);
        EXPECT_TRUE(boxes_.Calls().empty());
    });
}

TEST_F(SearchWindow, ClickFindsTheWordInANestedCell)
{
    Start([&] {
        Run(QStringLiteral("ШЕСТЕРНЯ"));
        ASSERT_EQ(Hits(), std::vector<int>{kGear});
        // Clicking must both show the section and select the word found two tables deep, in its
        // stored case.
        ClickHit(0);
        EXPECT_EQ(FormUser->TeTreeViewUser->Selected()->AbsoluteIndex(), kGear);
        EXPECT_EQ(Selection(), QStringLiteral("Шестерня"));
    });
}

TEST_F(SearchWindow, TheTextsAreReadByWorkersOpenedOnceAndKept)
{
    Start([&] {
        // The pool exists only after the first text search. Later text and title searches keep the
        // same object rather than opening a new one.
        EXPECT_EQ(FormSearch->SearchPool(), nullptr);
        Run(QStringLiteral("колесо"));
        book::TSearchPool *pool = FormSearch->SearchPool();
        ASSERT_NE(pool, nullptr);
        EXPECT_GE(pool->Workers(), 1);
        EXPECT_TRUE(pool->RangesServed());
        Run(QStringLiteral("ступица"));
        EXPECT_EQ(Hits(), std::vector<int>{kHub});
        EXPECT_EQ(FormSearch->SearchPool(), pool);
        Run(QStringLiteral("ГЛАВА"), true); // titles need no workers
        EXPECT_EQ(FormSearch->SearchPool(), pool);
    });
}

TEST_F(SearchWindow, ASearchStopsWhenTheProgramIsEnding)
{
    Start([&] {
        Run(QStringLiteral("колесо")); // the workers are up
        ASSERT_FALSE(Hits().empty());
        // After Terminate a new search returns with no hits. The window still goes back to idle.
        platform::Application().Terminate(); // as closing the main window does
        Run(QStringLiteral("колесо"));
        EXPECT_TRUE(Hits().empty());
        ExpectIdle();
    });
}

TEST_F(SearchWindow, CancelHidesAndKeepsTheState)
{
    Start([&] {
        Run(QStringLiteral("ГЛАВА"), true);
        // Cancel only hides the window; showing it again finds the text, the chosen mode and the
        // hit list unchanged.
        FormSearch->TeButtonCancel->click();
        EXPECT_FALSE(FormSearch->isVisible());
        FormSearch->Show();
        EXPECT_EQ(FormSearch->TeEditSearch->Text(), QStringLiteral("ГЛАВА"));
        EXPECT_TRUE(FormSearch->TeRadioButtonTree->Checked());
        EXPECT_EQ(Hits(), (std::vector<int>{kHub, kGear}));
    });
}

// Stores a text where the last section's absindex should be: reading it as
// an integer fails in the middle of a search.
void BreakLastAbsindex(const QString &database, const QString &password)
{
    // Opens the written book with sqlcipher and derives the key from the password in Latin1. It
    // then rewrites section 7's absindex, kBlanks and the last section, as text.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(database).constData(), &db), SQLITE_OK);
    const QByteArray key = platform::DatabaseKeyBytes(password, platform::PasswordEncoding::Latin1);
    ASSERT_EQ(sqlite3_key(db, key.constData(), int(key.size())), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, "UPDATE data SET absindex='zz' WHERE absindex=7;", nullptr,
                                nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST_F(SearchWindow, DatabaseErrorShowsOneBoxAndLeavesTheWindowUsable)
{
    makebook::Book book = SearchBook();
    // The last document is given "колесо" so that the search reaches the broken row only after the
    // four earlier hits.
    book.docs.last().bytes = Paragraphs({QStringLiteral("И здесь колесо.")});
    makebook::WriteOptions options;
    options.validate = false;
    const makebook::WrittenBook written = makebook::WriteBook(book, work_.path(), options);
    BreakLastAbsindex(written.database, written.password);
    // The window is opened right after start-up, without the welcome hand-over. After the one
    // error box, a second search must still work and raise no further box.
    ASSERT_TRUE(RunStartup([&] {
        FormSearch->Show();
        Run(QStringLiteral("колесо"));
        ASSERT_EQ(boxes_.Calls().size(), 1u);
        // the hits before the failing row stay
        EXPECT_EQ(Hits(), (std::vector<int>{kIntro, kTwoDocs, kTwoDocs, kRepeat}));
        ExpectIdle();
        Run(QStringLiteral("ступица"));
        EXPECT_EQ(Hits(), std::vector<int>{kHub});
        EXPECT_EQ(boxes_.Calls().size(), 1u);
    }));
}

} // namespace
} // namespace spine
