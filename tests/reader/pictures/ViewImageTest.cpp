// The picture viewer on a running reader: window size and place from the
// screen seam, fit and pan/zoom modes, zoom steps, dragging through mouse
// events, and every failure of the loading.

#include "PictureBook.h"
#include "ReaderFixture.h"

#include "platform/system/Application.h"
#include "platform/system/Screen.h"
#include "reader/UnitUser.h"
#include "reader/UnitViewImage.h"
#include "reader/UnitWelCome.h"

#include <QApplication>
#include <QMouseEvent>

using namespace folistra;
using namespace pictures;

namespace {

class Viewer : public spine::ReaderTest {
protected:
    void Start(const std::function<void()> &body)
    {
        screen_.screen = QSize(1280, 1024);
        screen_.fullScreenClient = QSize(1280, 994);
        screen_.workArea = QRect(0, 0, 1280, 1024);
        WriteBook(PictureBook());
        ASSERT_TRUE(RunStartup([&] {
            FormWelcome->Go(nullptr);
            body();
        }));
    }
    static void Open(int id)
    {
        ImageViewId = id;
        FormViewImage->Show();
    }
    static TFormViewImage &V() { return *FormViewImage; }
    static QString Caption() { return V().teRichViewImageCaption->toPlainText().trimmed(); }
    static QRect PictureRect() { return V().ImageViewImage->geometry(); }
    static QRect PanelInside() { return V().PanelViewImage->contentsRect(); }
    static bool ZoomShown()
    {
        return V().TePanelButtonZoom->Visible() && V().LabelKZoom->Visible();
    }
    static bool FitMode()
    {
        return !V().PanZoomMode() && !ZoomShown() && PictureRect() == PanelInside()
               && !V().ImageViewImage->OnMouseMove;
    }
    // A mouse move over the picture with the cursor at `screen` (the seam's
    // position; the event's own is not used).
    void MoveMouse(QPoint screen, bool leftDown)
    {
        screen_.cursor = screen;
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(screen), Qt::NoButton,
                         leftDown ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(V().ImageViewImage, &move);
    }
};

TEST_F(Viewer, LargePictureSizedFromScreenCentredOnFullScreenFirstThenPlaced)
{
    Start([&] {
        Open(kFigure2); // 1600 x 1200
        EXPECT_TRUE(V().isVisible());
        EXPECT_EQ(QSize(V().Width(), V().Height()), QSize(960, 720));
        // The first opening centres on the whole 1280 x 1024 screen.
        EXPECT_EQ(QPoint(V().Left(), V().Top()), QPoint(160, 152));
        EXPECT_EQ(V().ImageViewImage->Picture().size(), QSize(1600, 1200));
        EXPECT_EQ(Caption(), QStringLiteral("рис.2"));
        EXPECT_TRUE(FitMode());
        V().Hide();
        Open(kFigure2);
        // Later openings: centred on the full-screen client area 1280 x 994.
        EXPECT_EQ(QPoint(V().Left(), V().Top()), QPoint(160, 137));
    });
}

TEST_F(Viewer, FittingPictureGetsItsSizePlusFrameAndCaption)
{
    Start([&] {
        screen_.fullScreenClient = QSize(1024, 738);
        Open(kFigure3); // 768 x 554: fits three quarters exactly
        const int caption = V().teRichViewImageCaption->height();
        EXPECT_EQ(caption, V().teRichViewImageCaption->DocumentHeight() + 10);
        EXPECT_EQ(QSize(V().Width(), V().Height()), QSize(778, 554 + caption + 70));
        V().Hide();
        Open(kScheme); // 200 x 100: raised to the skin's minimum
        EXPECT_EQ(QSize(V().Width(), V().Height()), QSize(400, 300));
        V().Hide();
        screen_.fullScreenClient = QSize(1280, 994);
        Open(kFigure4); // 500 x 1500: too tall, three quarters wide, cut to SH
        EXPECT_EQ(V().Width(), 960);
        EXPECT_EQ(V().Top(), 0);
    });
}

TEST_F(Viewer, PanZoomModeZoomsFromTheKeptBitmapAndResizeReturnsToFit)
{
    Start([&] {
        Open(kFigure11); // 600 x 400
        const qint64 decoded = V().ImageViewImage->Picture().cacheKey();
        V().TeButtonMoveImage->Click();
        EXPECT_TRUE(V().PanZoomMode());
        EXPECT_TRUE(ZoomShown());
        EXPECT_EQ(V().LabelKZoom->Caption(), QStringLiteral("100%"));
        EXPECT_EQ(PictureRect(), QRect(PanelInside().topLeft(), QSize(600, 400)));

        for (int i = 0; i < 7; ++i)
            V().TeButtonZoomPlus->Click();
        EXPECT_EQ(ImageZoom, 250);
        EXPECT_EQ(V().LabelKZoom->Caption(), QStringLiteral("250%"));
        EXPECT_EQ(PictureRect().size(), QSize(1500, 1000));
        for (int i = 0; i < 10; ++i)
            V().TeButtonZoomMinus->Click();
        EXPECT_EQ(V().LabelKZoom->Caption(), QStringLiteral("25%"));
        EXPECT_EQ(PictureRect().size(), QSize(150, 100));
        // The corner stays where it was: nothing is clamped until a drag.
        EXPECT_EQ(PictureRect().topLeft(), PanelInside().topLeft());

        // The splitter changes the picture's room, not the window: the mode stays.
        const QSize window(V().Width(), V().Height());
        V().TeSplitterImageView->DragBy(-20);
        EXPECT_EQ(QSize(V().Width(), V().Height()), window);
        EXPECT_TRUE(V().PanZoomMode());

        V().SetClientSize(V().Width() + 30, V().Height());
        EXPECT_TRUE(FitMode());
        // Zooming and the mode changes never decoded the picture again.
        EXPECT_EQ(V().ImageViewImage->Picture().cacheKey(), decoded);

        // Back in pan/zoom mode the zoom starts at 100 again.
        V().TeButtonMoveImage->Click();
        EXPECT_EQ(ImageZoom, 100);
        EXPECT_EQ(V().LabelKZoom->Caption(), QStringLiteral("100%"));
        V().TeButtonMoveImage->Click();
        EXPECT_TRUE(FitMode());
    });
}

TEST_F(Viewer, DraggingFollowsTheCursorAndStopsAtTheEdges)
{
    Start([&] {
        Open(kFigure2); // 1600 x 1200 in a 960 x 720 window: larger than the panel
        V().TeButtonMoveImage->Click();
        MoveMouse({500, 500}, false);
        EXPECT_EQ(QPoint(ImageMoveX, ImageMoveY), QPoint(500, 500));
        MoveMouse({450, 470}, true);
        EXPECT_EQ(PictureRect().topLeft(), QPoint(-50, -30));
        MoveMouse({550, 570}, true); // one move may open a margin of its own length
        EXPECT_EQ(PictureRect().topLeft(), QPoint(50, 70));
        MoveMouse({560, 580}, true); // which the next one removes
        EXPECT_EQ(PictureRect().topLeft(), QPoint(0, 0));
        // Dragged far to the upper left it stops at the far edges.
        MoveMouse({-5000, -5000}, true);
        MoveMouse({-5010, -5010}, true);
        const QSize panel = V().PanelViewImage->size();
        EXPECT_EQ(PictureRect().topLeft(),
                  QPoint(panel.width() - 1600, panel.height() - 1200));
        // Without the button the picture stays, the position is still noted.
        const QPoint before = PictureRect().topLeft();
        MoveMouse({0, 0}, false);
        EXPECT_EQ(PictureRect().topLeft(), before);
        EXPECT_EQ(QPoint(ImageMoveX, ImageMoveY), QPoint(0, 0));
    });
}

TEST_F(Viewer, SmallPictureIsNotDragged)
{
    Start([&] {
        Open(kScheme); // 200 x 100 in a 400 x 300 window
        V().TeButtonMoveImage->Click();
        MoveMouse({300, 300}, false);
        for (const QPoint p : {QPoint(340, 330), QPoint(250, 260), QPoint(400, 200)}) {
            MoveMouse(p, true);
            EXPECT_EQ(PictureRect().topLeft(), QPoint(0, 0));
        }
    });
}

TEST_F(Viewer, FitModeTakesNoDrag)
{
    Start([&] {
        Open(kFigure2);
        const QRect fit = PictureRect();
        MoveMouse({100, 100}, false);
        const QPoint noted(ImageMoveX, ImageMoveY);
        MoveMouse({300, 300}, true);
        EXPECT_EQ(PictureRect(), fit);
        EXPECT_EQ(QPoint(ImageMoveX, ImageMoveY), noted);
    });
}

struct FailureCase {
    const char *name;
    int id;
    const char16_t *caption;
    bool errorBox;
    // The window's size afterwards: 0 keeps the previous one, -1 the minimum,
    // else the size a fitting picture of this width gets.
    int sizeFrom;
    // The box's whole text, when the case fixes it.
    const char *message = nullptr;
};

class ViewerFailure : public Viewer, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ViewerFailure, OpensAnywayWithWhatWasDone)
{
    const FailureCase &c = GetParam();
    Start([&] {
        Open(kFigure11);
        const qint64 previous = V().ImageViewImage->Picture().cacheKey();
        const QRect previousGeometry = V().geometry();
        V().Hide();
        boxes_.Clear();

        Open(c.id);
        EXPECT_TRUE(V().isVisible());
        EXPECT_EQ(Caption(), QString::fromUtf16(c.caption));
        EXPECT_EQ(V().ImageViewImage->Picture().cacheKey(), previous);
        ASSERT_EQ(boxes_.Calls().size(), c.errorBox ? 1u : 0u);
        if (c.errorBox) {
            EXPECT_EQ(boxes_.Calls()[0].caption, platform::Application().Title());
            EXPECT_FALSE(boxes_.Calls()[0].text.isEmpty());
            if (c.message) {
                EXPECT_EQ(boxes_.Calls()[0].text, QString::fromUtf8(c.message));
            }
        }
        if (c.sizeFrom == 0)
            EXPECT_EQ(V().geometry(), previousGeometry);
        else if (c.sizeFrom < 0)
            EXPECT_EQ(QSize(V().Width(), V().Height()), QSize(400, 300));
        else
            EXPECT_EQ(V().Width(), c.sizeFrom + 10);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerFailure,
    ::testing::Values(FailureCase{"NoRow", kNoRow, u"", false, -1},
                      FailureCase{"Empty", kEmpty, u"Пусто", false, -1},
                      // The header reads: the window takes the new size, the
                      // decode fails and the old picture stays.
                      FailureCase{"Truncated", kTruncated, u"Обрезано", true, 900},
                      FailureCase{"Garbage", kGarbage, u"Мусор", true, 0},
                      FailureCase{"Oversized", kOversized, u"Огромный", true, 0},
                      // Refused from its header: nothing large is allocated.
                      FailureCase{"Progressive100M", kProgressive100M, u"Огромный прогрессивный",
                                  true, 0, kProgressive100MMessage}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
