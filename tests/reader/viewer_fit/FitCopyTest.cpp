// The viewer's fitted copy of a picture at least twice the window's size,
// whose block means are taken while it is decoded: the same pixels as the
// whole picture reduced, and a decode that fails part way leaves the picture
// shown before.

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/jpeg/JPEGEncoder.h"
#include "platform/system/FakeScreenMetrics.h"
#include "platform/system/MessageBoxRecorder.h"
#include "platform/ui/ScaledImage.h"
#include "reader/ReaderSettings.h"
#include "reader/UnitViewImage.h"
#include "tools/makebook/BookWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace folistra;

namespace {

// Picture ids in the test book; kLargeCut holds the first half of kLarge's JPEG bytes.
enum : int { kSmall = 1, kLarge = 2, kLargeGrey = 3, kLargeCut = 4 };

// A deterministic smooth pattern: each channel is 128 + 100·sin(...), so values stay within
// 28..228; at x = y = 0 every channel is 128.
QImage Smooth(int w, int h)
{
    QImage image(w, h, QImage::Format_BGR888);
    for (int y = 0; y < h; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                row[3 * x + c] = uchar(128 + 100 * std::sin(0.013 * x * (c + 1) + 0.021 * y));
    }
    return image;
}

class FitCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        makebook::Book book;
        const int section = book.AddSection(QStringLiteral("Раздел"));
        // At 2600×1900 against a 1280×1024 screen, the picture is at least twice the window's
        // size, which the fitted-copy path needs.
        const QByteArray large = platform::EncodeJPEG(Smooth(2600, 1900), {85, false, false});
        book.AddPicture(kSmall, QStringLiteral("Малый"),
                        platform::EncodeJPEG(Smooth(300, 200), {85, false, false}), section);
        book.AddPicture(kLarge, QStringLiteral("Большой"), large, section);
        book.AddPicture(kLargeGrey, QStringLiteral("Серый"),
                        platform::EncodeJPEG(Smooth(2600, 1900), {85, false, true}), section);
        // The truncated copy decodes for a while and then fails part way.
        book.AddPicture(kLargeCut, QStringLiteral("Обрезанный"), large.left(large.size() / 2),
                        section);
        const makebook::WrittenBook written = makebook::WriteBook(book, dir_.path());
        connection_.SetConnectionString(written.ConnectionString());
        connection_.Open();
        // Fixed screen metrics keep the window size, and so the fitted size, the same on every
        // run.
        screen_.screen = QSize(1280, 1024);
        screen_.fullScreenClient = QSize(1280, 994);
        screen_.workArea = QRect(0, 0, 1280, 1024);
        form_ = std::make_unique<TFormViewImage>();
        form_->ADOQueryViewImage->SetConnection(&connection_);
    }
    // Hiding first makes Show() load the picture again; rendering into an image forces a paint, so
    // the scaled image is computed before any checks.
    void Open(int id)
    {
        form_->Hide();
        ImageViewId = id;
        form_->Show();
        QImage screen(form_->size(), QImage::Format_RGB32);
        form_->render(&screen);
    }
    platform::TScaledImage &Image() { return *form_->ImageViewImage; }

    QTemporaryDir dir_;
    platform::TADOConnection connection_;
    platform::FakeScreenMetrics screen_;
    platform::MessageBoxRecorder boxes_;
    std::unique_ptr<TFormViewImage> form_;
};

TEST_F(FitCopy, SamePixelsAsTheWholePictureReduced)
{
    // kLarge is opened again after the grey picture, so nothing left over from a previous opening
    // may change the result.
    for (const int id : {kLarge, kLargeGrey, kLarge}) {
        Open(id);
        const QImage &copy = Image().ReducedCopy();
        ASSERT_FALSE(copy.isNull()) << id;
        // Taken while decoding, not made afterwards from the picture.
        EXPECT_FALSE(Image().BlockMeans().isNull()) << id;
        EXPECT_EQ(copy.size(), Image().DestRect().size());
        // The fitted size must be at least two blocks smaller than the picture.
        EXPECT_GE(platform::BlockFactor(Image().Picture().size(), copy.size()), 2);
        // The block means taken during decoding must equal reducing the fully decoded picture,
        // pixel for pixel.
        EXPECT_EQ(copy, platform::ReduceImage(Image().Picture(), copy.size())) << id;
    }
    EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(FitCopy, DecodeFailingPartWayKeepsThePictureShown)
{
    Open(kLarge);
    // The cache key identifies the shown image; an unchanged key after the failed decode means it
    // was not replaced.
    const qint64 shown = Image().Picture().cacheKey();
    Open(kLargeCut);
    // The failed decode reports exactly one box.
    EXPECT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(Image().Picture().cacheKey(), shown);
    // The next good opening still fits and reduces as before.
    Open(kSmall);
    Open(kLarge);
    EXPECT_EQ(Image().ReducedCopy(),
              platform::ReduceImage(Image().Picture(), Image().ReducedCopy().size()));
}

} // namespace
