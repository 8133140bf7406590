/*
 * Checks integer colours both ways: 7100243 is 83 + 87·256 + 108·65536, with red in the lowest
 * byte.
 */
#include "platform/ui/Colors.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Colors, OldLayoutIsBlueGreenRed)
{
    EXPECT_EQ(ToQColor(7100243), QColor(83, 87, 108));
    EXPECT_EQ(ToQColor(2130677), QColor(245, 130, 32));
    EXPECT_EQ(FromQColor(QColor(244, 244, 244)), 16053492);
}
