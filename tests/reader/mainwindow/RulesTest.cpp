// The window-free rules: the tree column's restore width, the keys by focus,
// and reading link targets.

#include "platform/system/VirtualKeys.h"
#include "reader/LinkTarget.h"
#include "reader/ReaderSql.h"
#include "reader/SectionSteps.h"

#include <gtest/gtest.h>

#include <limits>

using namespace folistra;

namespace {

// The width never falls below the floor: 0 and 60 both come back as kMinTreeWidth, while 100 and
// 237 pass through, so the floor lies above 60 and at most 100.
TEST(SectionSteps, RestoreNeverGivesLessThanTheFloor)
{
    EXPECT_EQ(RestoredTreeWidth(0), kMinTreeWidth);
    EXPECT_EQ(RestoredTreeWidth(60), kMinTreeWidth);
    EXPECT_EQ(RestoredTreeWidth(100), 100);
    EXPECT_EQ(RestoredTreeWidth(237), 237);
}

// Up and Down step to the previous or next section only when neither the tree nor the text has
// focus; with either focused, or for any other key such as Left or F1, the step is None.
TEST(SectionSteps, KeysByFocus)
{
    using platform::VK_DOWN;
    using platform::VK_UP;
    struct Case {
        int key;
        bool tree, text;
        TKeyStep step;
    };
    const Case cases[] = {
        {VK_UP, false, false, TKeyStep::Previous}, {VK_DOWN, false, false, TKeyStep::Next},
        {VK_UP, true, false, TKeyStep::None},      {VK_DOWN, true, false, TKeyStep::None},
        {VK_UP, false, true, TKeyStep::None},      {VK_DOWN, false, true, TKeyStep::None},
        {platform::VK_LEFT, false, false, TKeyStep::None},
        {platform::VK_F1, false, false, TKeyStep::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " tree " << c.tree << " text " << c.text);
        EXPECT_EQ(KeyStep(c.key, c.tree, c.text), c.step);
    }
}

// Only the lowercase prefixes "doc" and "img" choose a section or picture, and the one character
// after them is skipped whatever it is, so "doc3" gives an empty id. Any other non-empty tag goes
// to the shell; only the empty tag gives None.
TEST(LinkTarget, PrefixComparedExactlySeparatorSkippedUnread)
{
    using K = TLinkTarget::Kind;
    struct Case {
        const char *tag;
        K kind;
        const char *id;
    };
    const Case cases[] = {
        {"doc:3", K::Section, "3"},  {"doc 3", K::Section, "3"},   {"docX3", K::Section, "3"},
        {"doc3", K::Section, ""},    {"doc", K::Section, ""},      {"doc:", K::Section, ""},
        {"img:2", K::Picture, "2"},  {"img#2", K::Picture, "2"},   {"DOC:3", K::Shell, ""},
        {"Img:2", K::Shell, ""},     {"do", K::Shell, ""},         {"d", K::Shell, ""},
        {"http://example.org/a b", K::Shell, ""},                  {"", K::None, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const TLinkTarget target = ClassifyLinkTarget(QString::fromUtf8(c.tag));
        EXPECT_EQ(target.kind, c.kind);
        EXPECT_EQ(target.id, QString::fromUtf8(c.id));
    }
}

// Only an optional minus and decimal digits within int range parse, leading zeros allowed ("007"
// is 7); one past either end, blanks, a plus sign, hex, trailing text and full-width digits all
// give nullopt.
TEST(LinkTarget, DocumentIdIsADecimal32BitIntegerOnly)
{
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"3", 3},
        {"007", 7},
        {"-1", -1},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"x", std::nullopt},
        {"3;drop table data", std::nullopt},
        {"3 or 1=1", std::nullopt},
        {" 3", std::nullopt},
        {"+3", std::nullopt},
        {"0x10", std::nullopt},
        {"３", std::nullopt}, // a full-width digit
    };
    for (const auto &[text, id] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseDocumentId(QString::fromUtf8(text)), id);
    }
}

// The id goes into the query text as a bare integer, a negative one as "-12".
TEST(LinkTarget, LookupSqlCarriesTheNumberOnly)
{
    EXPECT_EQ(SectionOfDocumentSql(-12),
              QStringLiteral("select absindex from data,conn where data.id=conn.id_data and "
                             "conn.id_doc=-12 ORDER by absindex;"));
}

// A 5004-character tag still gives a message under 400 characters, so the tag is shortened before
// it is quoted in «».
TEST(LinkTarget, MessageQuotesTheTagCutToAReadableLength)
{
    EXPECT_TRUE(BadSectionLinkMessage(QStringLiteral("doc:x")).contains(QStringLiteral("«doc:x»")));
    const QString longTag = QStringLiteral("doc:") + QString(5000, QLatin1Char('9'));
    EXPECT_LT(BadSectionLinkMessage(longTag).size(), 400);
}

} // namespace
