// A stored document beyond the view's budget is replaced by a message; one
// within it is shown whole, whatever the form it is stored in.

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVNative.h"
#include "platform/system/MemoryStream.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The three forms a stored field is fed in: RTF, the native stream and plain text.
enum class Form { Rtf, Native, Plain };

// Builds `paragraphs` paragraphs of `charsEach` x's each; with `runs`, each paragraph is instead
// four one-character formatted runs and `charsEach` is unused. For example, Stored(Form::Plain, 2,
// 3) gives "xxx\nxxx".
QByteArray Stored(Form form, int paragraphs, int charsEach, bool runs = false)
{
    const QString line(charsEach, QLatin1Char('x'));
    if (form == Form::Plain) {
        QStringList lines;
        for (int i = 0; i < paragraphs; ++i)
            lines << line;
        return lines.join(QLatin1Char('\n')).toUtf8();
    }
    if (form == Form::Rtf) {
        QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
        for (int i = 0; i < paragraphs; ++i)
            rtf += (runs ? QByteArray("{\\b x}{\\i x}{\\b x}{\\i x}") : line.toLatin1()) + "\\par\n";
        return rtf + "}";
    }
    // Native runs: an "x" in style 0, then three more in styles 1, 2, 1 (k % 2 + 1 for k = 0, 1,
    // 2), four items a paragraph, so 100 paragraphs give 400 items.
    TRVDocument doc;
    TRVStyle sheet;
    for (int i = 0; i < paragraphs; ++i) {
        doc.AddTextNL(runs ? QStringLiteral("x") : line, 0, 0);
        if (runs)
            for (int k = 0; k < 3; ++k)
                doc.AddText(QStringLiteral("x"), k % 2 + 1);
    }
    return TRVNative::Save(doc, sheet);
}

struct BudgetCase {
    const char *name;
    Form form;
    int paragraphs, charsEach;
    bool runs;
    TRVBudget budget;
    bool tooLarge;
};

// Makes gtest print the case name instead of the struct's raw bytes.
void PrintTo(const BudgetCase &c, std::ostream *os)
{
    *os << c.name;
}

TRVBudget Budget(qint64 bytes, int paragraphs, qint64 characters, qint64 items)
{
    TRVBudget b;
    b.MaxBytes = bytes;
    b.MaxParagraphs = paragraphs;
    b.MaxCharacters = characters;
    b.MaxItems = items;
    return b;
}

class OverBudget : public testing::TestWithParam<BudgetCase> {};

TEST_P(OverBudget, ShowsTheMessageInPlaceOfTheText)
{
    const BudgetCase &c = GetParam();
    TDBRichView view;
    view.Budget = c.budget;
    const QByteArray bytes = Stored(c.form, c.paragraphs, c.charsEach, c.runs);
    // Loading still succeeds when over budget: the text is replaced by the message rather than
    // refused.
    EXPECT_TRUE(view.LoadFieldBytes(bytes));
    EXPECT_EQ(view.TooLarge(), c.tooLarge);
    if (c.tooLarge) {
        // The message is the only item, both in the model and in the shown text.
        ASSERT_EQ(view.ItemCount(), 1);
        EXPECT_EQ(view.GetItemText(0), TRVBudget::Message());
        EXPECT_EQ(view.document()->toPlainText(), TRVBudget::Message());
    } else {
        EXPECT_TRUE(view.Document().PlainText().startsWith(QStringLiteral("x")));
        EXPECT_FALSE(view.document()->toPlainText().contains(TRVBudget::Message()));
    }
    // The next document is judged on its own.
    view.LoadFieldBytes(Stored(c.form, 2, 3));
    EXPECT_FALSE(view.TooLarge());
    EXPECT_TRUE(view.Document().PlainText().startsWith(QStringLiteral("xxx")));
}

// 2^30, used for the limits a case is not meant to reach.
constexpr qint64 kLots = 1 << 30;

// The within cases sit exactly on every limit (100 paragraphs, 100 x 10 = 1000 characters, 100
// items), so the limits are inclusive; each over case passes just one: 101 paragraphs, 100 x 11 =
// 1100 characters, 400 runs or items against 399, or more than 1000 bytes (plain: 1000 x's plus 99
// newlines = 1099).
INSTANTIATE_TEST_SUITE_P(
    Cases, OverBudget,
    testing::Values(
        BudgetCase{"rtfWithin", Form::Rtf, 100, 10, false, Budget(kLots, 100, 1000, 100), false},
        BudgetCase{"rtfParagraphs", Form::Rtf, 101, 10, false, Budget(kLots, 100, kLots, kLots), true},
        BudgetCase{"rtfCharacters", Form::Rtf, 100, 11, false, Budget(kLots, kLots, 1000, kLots), true},
        BudgetCase{"rtfRuns", Form::Rtf, 100, 0, true, Budget(kLots, kLots, kLots, 399), true},
        BudgetCase{"rtfBytes", Form::Rtf, 100, 10, false, Budget(1000, kLots, kLots, kLots), true},
        BudgetCase{"nativeWithin", Form::Native, 100, 10, false, Budget(kLots, 100, 1000, 100), false},
        BudgetCase{"nativeParagraphs", Form::Native, 101, 10, false, Budget(kLots, 100, kLots, kLots), true},
        BudgetCase{"nativeCharacters", Form::Native, 100, 11, false, Budget(kLots, kLots, 1000, kLots), true},
        BudgetCase{"nativeItems", Form::Native, 100, 0, true, Budget(kLots, kLots, kLots, 399), true},
        BudgetCase{"nativeBytes", Form::Native, 100, 10, false, Budget(1000, kLots, kLots, kLots), true},
        BudgetCase{"plainCharacters", Form::Plain, 100, 11, false, Budget(kLots, kLots, 1000, kLots), true},
        BudgetCase{"plainBytes", Form::Plain, 100, 10, false, Budget(1000, kLots, kLots, kLots), true}),
    [](const testing::TestParamInfo<BudgetCase> &info) { return info.param.name; });

// With a limit of 10 paragraphs against 1000 stored, the reader must report TooLarge and not Ok,
// and hold at most 11 items, so it stopped near the limit rather than reading all 1000.
TEST(Budget, TheRtfReaderStopsAtItsLimitInsteadOfReadingOn)
{
    TRVStyle sheet;
    TRtfReadOptions options;
    options.MaxParagraphs = 10;
    const TRtfReadResult r = TRtfReader::Read(Stored(Form::Rtf, 1000, 5), sheet, options);
    EXPECT_TRUE(r.TooLarge);
    EXPECT_FALSE(r.Ok);
    EXPECT_LE(r.Document.ItemCount(), 11);
}

} // namespace
