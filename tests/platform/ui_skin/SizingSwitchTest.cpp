// The skin's sizing switch: with it off, sizes from the desktop's frame are
// put back in the normal state, while maximising still works and restoring
// brings the program's size back; sizes from code are always taken.

#include "platform/system/ApplicationScope.h"
#include "platform/system/FakeScreenMetrics.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class SizingSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen_.workArea = QRect(0, 0, 1000, 700);
        form_ = std::make_unique<TForm>();
        skin_ = new TTeForm(form_.get());
        skin_->SetBorderIcons(biClose | biSystemMenu | biMinimize | biMaximize);
        form_->SetBounds(150, 120, 400, 300);
        form_->Show();
        QApplication::processEvents();
    }
    // A size the desktop's frame gives the window.
    void SizeFromOutside(QSize size)
    {
        form_->windowHandle()->resize(size);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The window stands where it stood: the offscreen platform places a
    // window put back by its inner corner at its made-up 2 px frame's
    // corner (the desktop's window managers do not), so within that.
    static bool SamePlace(const QRect &now, const QRect &before)
    {
        return now.size() == before.size() && std::abs(now.x() - before.x()) <= 2
            && std::abs(now.y() - before.y()) <= 2;
    }

    FakeScreenMetrics screen_;
    std::unique_ptr<TForm> form_;
    TTeForm *skin_ = nullptr;
};

TEST_F(SizingSwitch, OffPutsOutsideSizesBackAndTakesCodeSizes)
{
    skin_->SetSizeable(false);
    const QRect before = form_->geometry();
    SizeFromOutside(QSize(520, 380));
    EXPECT_TRUE(SamePlace(form_->geometry(), before));
    // A size from outside that also moves the window (a drag at its top-left
    // corner) is put back at the window's place.
    form_->windowHandle()->setGeometry(QRect(before.topLeft() - QPoint(30, 20), QSize(430, 320)));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(SamePlace(form_->geometry(), before));

    form_->SetClientSize(450, 320); // the program may size it
    QApplication::processEvents();
    EXPECT_EQ(form_->size(), QSize(450, 320));
    SizeFromOutside(QSize(300, 200));
    EXPECT_EQ(form_->size(), QSize(450, 320));
}

TEST_F(SizingSwitch, OnKeepsOutsideSizes)
{
    SizeFromOutside(QSize(520, 380));
    EXPECT_EQ(form_->size(), QSize(520, 380));
}

TEST_F(SizingSwitch, FullSizeStillMaximisesAndRestores)
{
    skin_->SetSizeable(false);
    const QRect before = form_->geometry();
    form_->showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bool(form_->windowState() & Qt::WindowMaximized); }));
    QApplication::processEvents();
    EXPECT_GT(form_->width(), 400);
    EXPECT_GT(form_->height(), 300);
    EXPECT_LE(form_->width(), 1000); // still within the work area
    EXPECT_LE(form_->height(), 700);

    form_->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->size() == QSize(400, 300); }));
    QApplication::processEvents();
    EXPECT_TRUE(SamePlace(form_->geometry(), before)); // where it was
}

TEST_F(SizingSwitch, RestoringAfterAMoveReturnsToTheNewPlace)
{
    skin_->SetSizeable(false);
    form_->move(210, 90); // as a drag on the title bar leaves it
    QApplication::processEvents();
    const QRect before = form_->geometry();
    for (int round = 0; round < 2; ++round) {
        form_->showMaximized();
        EXPECT_TRUE(QTest::qWaitFor([&] { return bool(form_->windowState() & Qt::WindowMaximized); }));
        QApplication::processEvents();
        form_->showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return form_->size() == QSize(400, 300); }));
        QApplication::processEvents();
        EXPECT_TRUE(SamePlace(form_->geometry(), before)) << round;
    }
}

} // namespace
