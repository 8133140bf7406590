/*
 * Tests three platform helpers. StrToInt runs over a table of texts: each text either converts to
 * its int or is refused with an EConvertError whose message quotes the text. AnsiUpperCase is
 * checked on Cyrillic text, and VirtualKeyFromQt on a few Qt keys.
 */
#include "platform/system/EConvertError.h"
#include "platform/system/SysUtils.h"
#include "platform/system/VirtualKeys.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

struct IntCase {
    const char *text;
    // Empty means the text must be refused rather than converted.
    std::optional<int> value;
};

class StrToIntCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(StrToIntCases, ConvertsOrRefuses)
{
    const IntCase c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    if (c.value) {
        EXPECT_EQ(StrToInt(text), *c.value);
        return;
    }
    try {
        StrToInt(text);
        // Reached only when nothing was thrown, so a text that should be refused but converts
        // fails the case.
        ADD_FAILURE() << "accepted " << c.text;
    } catch (const EConvertError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

// Leading spaces and a sign are accepted; trailing spaces, decimals, hex, non-ASCII digits and
// values past the int range are not. The lowest int is written as -2147483647 - 1 because the
// literal 2147483648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToIntCases,
    ::testing::Values(IntCase{"2", 2}, IntCase{"81", 81}, IntCase{"007", 7}, IntCase{"-1", -1},
                      IntCase{"+5", 5}, IntCase{"  12", 12}, IntCase{"2147483647", 2147483647},
                      IntCase{"-2147483648", -2147483647 - 1}, IntCase{"", std::nullopt},
                      IntCase{"abc", std::nullopt}, IntCase{"12 ", std::nullopt},
                      IntCase{"2.8", std::nullopt}, IntCase{"-", std::nullopt},
                      IntCase{"2147483648", std::nullopt}, IntCase{"١٢", std::nullopt},
                      IntCase{"0x10", std::nullopt}));

TEST(SysUtils, UpperCaseCoversCyrillic)
{
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("уход за кузовом")), "УХОД ЗА КУЗОВОМ");
}

TEST(VirtualKeys, ProgramsKeys)
{
    // A letter maps to its own uppercase character code.
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Up), 38);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Down), 40);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_F1), 112);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Enter), 13);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Escape), 27);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_A), 'A');
}
