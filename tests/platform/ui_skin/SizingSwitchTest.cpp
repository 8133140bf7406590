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
        form_->SetClientSize(400, 300);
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

    FakeScreenMetrics screen_;
    std::unique_ptr<TForm> form_;
    TTeForm *skin_ = nullptr;
};

TEST_F(SizingSwitch, OffPutsOutsideSizesBackAndTakesCodeSizes)
{
    skin_->SetSizeable(false);
    SizeFromOutside(QSize(520, 380));
    EXPECT_EQ(form_->size(), QSize(400, 300));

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
    form_->showMaximized();
    QTRY_VERIFY(form_->windowState() & Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_GT(form_->width(), 400);
    EXPECT_GT(form_->height(), 300);
    EXPECT_LE(form_->width(), 1000); // still within the work area
    EXPECT_LE(form_->height(), 700);

    form_->showNormal();
    QTRY_COMPARE(form_->size(), QSize(400, 300));
    QApplication::processEvents();
    EXPECT_EQ(form_->size(), QSize(400, 300));
}

} // namespace
