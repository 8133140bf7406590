// Pictures whose decoding would take seconds and hundreds of megabytes: the
// strip refuses them from their headers with the decoder's message, at once.

#include "StripFixture.h"

#include "catalog/UnitUser.h"

#include "platform/jpeg/JPEGEncoder.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/platform/jpeg/JPEGFixtures.h"

namespace {

using namespace strip;
using vitrane::FormUser;

// A small progressive picture declaring 10000 x 10000, padded to bytes enough
// for that size. The refusal comes from the header, before any data.
QByteArray Progressive100M()
{
    const QByteArray small =
        platform::EncodeJPEG(platform::testing::TestPicture(64, 64), {85, true, false});
    return platform::testing::PaddedTo(platform::testing::WithDeclaredSize(small, 10000, 10000),
                                       100'000);
}

TEST_F(StripTest, ASectionOfHugeProgressivePicturesGivesOneBoxAndNoSlot)
{
    const QByteArray huge = Progressive100M();
    StartWith({SolidPictures(3), {huge, huge, huge}});
    ASSERT_EQ(Shown(), QList<int>({1, 2, 3}));
    platform::RunGuarded([this] { Select(2); });
    ASSERT_EQ(boxes_->Calls().size(), 1u);
    EXPECT_EQ(boxes_->Calls()[0].text,
              QStringLiteral("JPEG picture too large to decode: 10000 x 10000 pixels in several "
                             "scans need 287 MB of decoder memory (at most 80 MB accepted)"));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(FormUser->Panel11->Visible());
    // The program goes on.
    Select(1);
    EXPECT_EQ(Shown(), QList<int>({1, 2, 3}));
    EXPECT_EQ(boxes_->Calls().size(), 1u);
}

} // namespace
