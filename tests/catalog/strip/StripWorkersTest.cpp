// The strip's pictures read and decoded ahead on worker threads: with the
// workers' connections open, a fill shows exactly the pixels the strip makes
// on its own, and a picture that fails gives the same error box and leaves
// the other slots as the strip alone leaves them. Runs under ThreadSanitizer.

#include "StripFixture.h"

#include "catalog/StripLayout.h"
#include "catalog/StripPictureLoader.h"
#include "catalog/UnitUser.h"
#include "catalog/tmcolors.h"

#include "platform/data/TADOQuery.h"
#include "platform/jpeg/JPEGEncoder.h"
#include "platform/jpeg/TJPEGImage.h"
#include "platform/ui/HandlerGuard.h"
#include "tests/platform/jpeg/JPEGFixtures.h"

#include <algorithm>

namespace {

using namespace strip;
using vitrane::FormUser;

QByteArray Photo(int width, int height, bool grey = false)
{
    return platform::EncodeJPEG(platform::testing::TestPicture(width, height), {85, false, grey});
}

// What the strip makes of `bytes` for an image control of `control`, by the
// JPEG layer and the resampler directly: the smooth copy, or the decoded
// picture when the resampling fails.
QImage Expected(const QByteArray &bytes, int panelWidth, QSize control)
{
    platform::TJPEGImage jpeg;
    jpeg.LoadFromBytes(bytes);
    jpeg.SetScale(vitrane::DecodeScaleFor(jpeg.Width(), panelWidth));
    const QImage decoded = jpeg.Bitmap();
    const QImage smooth = vitrane::ResampleBitmap(decoded, control.width(), control.height());
    return smooth.isNull() ? decoded : smooth;
}

class StripWorkers : public StripTest {
protected:
    // Waits for the workers' connections, then fills again: the fill the
    // workers serve.
    void Warm()
    {
        ASSERT_NE(FormUser->StripPictures, nullptr);
        ASSERT_TRUE(FormUser->StripPictures->WaitReady());
        FormUser->ImageView();
    }

    // The shown slots hold the pictures of the records the fill walked over,
    // made as the strip alone makes them; `shown` slots are shown (-1: any).
    void ExpectPixels(const QList<QByteArray> &pictures, int shown)
    {
        const int v = FormUser->PanelImageView->Width();
        const std::vector<int> rows = vitrane::StripRows(
            std::clamp(vitrane::TopImageNo, 1, int(pictures.size())), int(pictures.size()),
            vitrane::WalkBackward);
        int slot = 0;
        for (const platform::TImage *image : FormUser->SlotImages()) {
            const bool visible = image->parentWidget()->isVisibleTo(FormUser);
            if (shown >= 0) {
                EXPECT_EQ(visible, slot < shown) << "slot " << slot + 1;
            }
            if (visible) {
                ASSERT_LT(size_t(slot), rows.size());
                const QSize control(image->Width(), image->Height());
                EXPECT_EQ(image->Picture(),
                          Expected(pictures[rows[size_t(slot)] - 1], v, control))
                    << "slot " << slot + 1;
            }
            ++slot;
        }
    }
};

struct PixelCase {
    const char *name;
    QList<QByteArray> pictures;
    int panelWidth;
    int shown;
};

void PrintTo(const PixelCase &c, std::ostream *os)
{
    *os << c.name;
}

class WorkerPixels : public StripWorkers, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(WorkerPixels, AreThePixelsTheStripMakesAlone)
{
    const PixelCase &c = GetParam();
    StartWith({c.pictures});
    SetPanelWidth(c.panelWidth);
    Warm();
    EXPECT_TRUE(boxes_->Calls().empty());
    ExpectPixels(c.pictures, c.shown);
    // Paging and back again, served the same way.
    if (NextEnabled()) {
        FormUser->NextImage(nullptr);
        FormUser->PrevImage(nullptr);
        FormUser->NextImage(nullptr);
        ExpectPixels(c.pictures, -1);
        EXPECT_TRUE(FormUser->Panel11->Visible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strip, WorkerPixels,
    ::testing::Values(
        // 1/4 scale, 1/2 scale and full size in a 178 px panel, greyscale too.
        PixelCase{"ThreeScales", {Photo(1600, 1200), Photo(800, 600, true), Photo(300, 200)}, 178, 3},
        // A first picture taller than the panel: fitted to the panel's height.
        PixelCase{"TallFirst", {Photo(300, 1400), Photo(400, 300)}, 178, 1},
        // A second picture too tall for the space left: only the first shows.
        PixelCase{"TallSecond", {Photo(400, 300), Photo(200, 1200), Photo(400, 300)}, 178, 1},
        // Too small to resample in a wide panel: the stretched picture stays.
        PixelCase{"TooSmallToResample", {Photo(100, 75), Photo(100, 75)}, 564, 1},
        // A wide panel where one picture fills a page, paged.
        PixelCase{"WidePanel", {Photo(1200, 900), Photo(1000, 800), Photo(900, 600), Photo(640, 480)},
                  420, 1}),
    [](const ::testing::TestParamInfo<PixelCase> &info) { return std::string(info.param.name); });

TEST_F(StripWorkers, ServeTheSectionRoadsQueryAndNothingElse)
{
    const QList<QByteArray> pictures = {Photo(1600, 1200), Photo(300, 200), Photo(200, 150)};
    StartWith({pictures});
    Warm();
    vitrane::TStripPictureLoader *loader = FormUser->StripPictures.get();
    const QString sql = FormUser->ADOQueryImage->SQL().Text();
    ASSERT_TRUE(loader->Start(sql, {3, 2, 1}, 178, 465));
    for (int slot = 0; slot < 3; ++slot) {
        const vitrane::TStripPicture picture = loader->Take(slot);
        ASSERT_TRUE(picture.read);
        ASSERT_TRUE(picture.decoded);
        platform::TJPEGImage jpeg;
        jpeg.LoadFromBytes(pictures[2 - slot]);
        jpeg.SetScale(picture.scale);
        EXPECT_EQ(picture.bitmap, jpeg.Bitmap());
        EXPECT_EQ(picture.width, jpeg.Width());
    }
    // Rows past the end, another form of query, no rows: the strip reads itself.
    EXPECT_FALSE(loader->Start(sql, {4}, 178, 465));
    EXPECT_FALSE(loader->Start(QStringLiteral("select * from img;"), {1}, 178, 465));
    EXPECT_FALSE(loader->Start(sql, {}, 178, 465));
    // A result of an earlier fill is never handed to a later one.
    ASSERT_TRUE(loader->Start(sql, {1}, 178, 465));
    ASSERT_TRUE(loader->Start(sql, {2}, 178, 465));
    EXPECT_EQ(loader->Take(0).width, 300);
    EXPECT_FALSE(loader->Take(1).read); // not started in this fill
}

struct SkipCase {
    const char *name;
    QList<QByteArray> pictures;
    std::vector<bool> decoded; // per slot
};

TEST_F(StripWorkers, NeverDecodeAPictureTheFillWillNotShow)
{
    const SkipCase cases[] = {
        {"TallSecond", {Photo(400, 300), Photo(200, 1200), Photo(400, 300)}, {true, false, false}},
        {"TallFirst", {Photo(300, 1400), Photo(400, 300), Photo(400, 300)}, {true, false, false}},
        {"EmptyFirst", {QByteArray(), Photo(400, 300), Photo(400, 300)}, {false, false, false}},
        {"GarbageSecond", {Photo(400, 300), QByteArray("not a JPEG"), Photo(400, 300)},
         {true, false, false}},
        {"AllFit", {Photo(400, 300), Photo(400, 300), Photo(400, 300)}, {true, true, true}},
    };
    QList<QList<QByteArray>> sections;
    for (const SkipCase &c : cases)
        sections.append(c.pictures);
    StartWith(sections);
    Warm();
    vitrane::TStripPictureLoader *loader = FormUser->StripPictures.get();
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].name);
        platform::RunGuarded([&] { Select(int(k) + 1); }); // the garbage gives its box
        ASSERT_TRUE(loader->Start(FormUser->ADOQueryImage->SQL().Text(), {1, 2, 3}, 178, 465));
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(loader->Take(slot).decoded, cases[k].decoded[size_t(slot)]) << "slot " << slot + 1;
    }
}

TEST(StripRows, WalkAsTheFillWalks)
{
    EXPECT_EQ(vitrane::StripRows(1, 5, false), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(vitrane::StripRows(4, 5, false), std::vector<int>({4, 5}));
    EXPECT_EQ(vitrane::StripRows(3, 5, true), std::vector<int>({3, 2, 1}));
    EXPECT_EQ(vitrane::StripRows(2, 5, true), std::vector<int>({2, 1}));
    EXPECT_EQ(vitrane::StripRows(1, 1, true), std::vector<int>({1}));
    EXPECT_TRUE(vitrane::StripRows(1, 0, false).empty());
}

struct Failing {
    const char *name;
    QByteArray bytes;
    int slot;       // where the bad picture stands (1..3)
    bool box;       // one error box
    bool slotShown; // an error while decoding: the slot stands, with its old bitmap
};

void PrintTo(const Failing &f, std::ostream *os)
{
    *os << f.name;
}

QByteArray Truncated()
{
    QByteArray bytes = Photo(400, 300);
    bytes.truncate(bytes.size() * 2 / 3);
    return bytes;
}

class FailingPicture : public StripWorkers, public ::testing::WithParamInterface<Failing> {};

TEST_P(FailingPicture, GivesTheSameBoxAndLeavesTheOtherSlots)
{
    const Failing &f = GetParam();
    QList<QByteArray> section = SolidPictures(3);
    section[f.slot - 1] = f.bytes;
    // Section 1: five good pictures, on their second page.
    StartWith({SolidPictures(5), section});
    Warm();
    FormUser->NextImage(nullptr);
    ASSERT_EQ(Shown(), QList<int>({4, 5}));
    ASSERT_TRUE(PrevEnabled());
    ASSERT_FALSE(NextEnabled());
    const QImage before = FormUser->SlotImages()[size_t(f.slot - 1)]->Picture();

    platform::RunGuarded([this] { Select(2); });

    // The box the JPEG layer's own error gives, through the same guard.
    platform::MessageBoxRecorder expected;
    platform::RunGuarded([&] {
        platform::TJPEGImage jpeg;
        jpeg.LoadFromBytes(f.bytes);
        jpeg.SetScale(vitrane::DecodeScaleFor(jpeg.Width(), 178));
        (void)jpeg.Bitmap();
    });
    ASSERT_EQ(boxes_->Calls().size(), f.box ? 1u : 0u);
    ASSERT_EQ(expected.Calls().size(), f.box ? 1u : 0u);
    if (f.box) {
        EXPECT_EQ(boxes_->Calls()[0].text, expected.Calls()[0].text);
        EXPECT_EQ(boxes_->Calls()[0].caption, expected.Calls()[0].caption);
        EXPECT_EQ(boxes_->Calls()[0].flags, expected.Calls()[0].flags);
    }
    // The slots above stand with their pictures, the bad one only when it
    // failed while decoding (with the bitmap it held), the ones below hidden.
    QList<int> above;
    for (int k = 1; k < f.slot; ++k)
        above.append(k);
    const QList<int> shown = Shown();
    EXPECT_EQ(shown.mid(0, f.slot - 1), above);
    EXPECT_EQ(shown.size(), f.slot - 1 + (f.slotShown ? 1 : 0));
    if (f.slotShown) {
        EXPECT_EQ(FormUser->SlotImages()[size_t(f.slot - 1)]->Picture(), before);
    }
    // The buttons keep the states of the fill before.
    EXPECT_TRUE(PrevEnabled());
    EXPECT_FALSE(NextEnabled());

    // The program goes on.
    Select(1);
    EXPECT_EQ(Shown(), QList<int>({1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(
    Strip, FailingPicture,
    ::testing::Values(
        Failing{"TruncatedFirst", Truncated(), 1, true, true},
        Failing{"TruncatedSecond", Truncated(), 2, true, true},
        Failing{"TruncatedThird", Truncated(), 3, true, true},
        Failing{"GarbageSecond", QByteArray("GIF89a not a JPEG at all"), 2, true, false},
        Failing{"GarbageThird", QByteArray("\xFF\xD8 garbage after the marker"), 3, true, false},
        Failing{"EmptySecond", QByteArray(), 2, false, false},
        Failing{"Declares30000x30000First",
                platform::testing::WithDeclaredSize(SolidJpeg(400, 300, PaletteColor(5)), 30000, 30000),
                1, true, false}),
    [](const ::testing::TestParamInfo<Failing> &info) { return std::string(info.param.name); });

} // namespace
