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

namespace {

TEST(FixedSize, NoEdgesAndNoFullSizeFixTheSizeYetCodeSizesAreTaken)
{
    FakeScreenMetrics screen;
    screen.workArea = QRect(0, 0, 1000, 700);
    struct Case {
        bool sizeable;
        unsigned icons;
        bool fixed;
    } cases[] = {{false, biClose, true},
                 {false, biClose | biSystemMenu | biMinimize, true},
                 {false, biClose | biMaximize, false},
                 {true, biClose, false}};
    for (const Case &c : cases) {
        TForm form;
        auto *skin = new TTeForm(&form);
        skin->SetBorderIcons(c.icons);
        skin->SetSizeable(c.sizeable);
        form.SetClientSize(310, 343);
        form.Show();
        QApplication::processEvents();
        EXPECT_EQ(form.SizeFixed(), c.fixed) << c.icons;
        EXPECT_EQ(form.minimumSize() == form.maximumSize(), c.fixed) << c.icons;
        EXPECT_EQ(bool(form.windowFlags() & Qt::WindowMaximizeButtonHint), bool(c.icons & biMaximize));
        // The program still sizes it, and the skin's limits still hold.
        form.SetClientSize(420, 380);
        EXPECT_EQ(form.size(), QSize(420, 380));
        form.SetClientSize(1400, 380);
        EXPECT_EQ(form.size(), QSize(1000, 380));
        if (c.fixed) {
            EXPECT_EQ(form.maximumSize(), QSize(1000, 380));
        }
    }
}

} // namespace
