/*
 * Tests the platform widgets against the behaviour their callers rely on. It covers when OnClick
 * handlers run and whether changes made from code fire them, and how progress bars, list boxes,
 * labels and images size and draw themselves. It also covers how pop-up menu items pass themselves
 * to handlers and how button glyphs scale under the theme's style sheet. Tests that send mouse or
 * key events open an ApplicationScope first. Tests that change the application's style sheet clear
 * it at the end, so later tests start unstyled.
 */
#include "platform/system/ApplicationScope.h"
#include "platform/system/EInvalidIndex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Theme.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressBar.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

// --- check box --------------------------------------------------------------

struct CheckCase {
    bool initial;
    bool set;
    // How often OnClick must run: once when set differs from initial, otherwise never.
    int clicks;
};

class CheckBoxSetter : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckBoxSetter, RunsOnClickOnlyWhenTheStateChanges)
{
    const CheckCase c = GetParam();
    TTeCheckBox box;
    box.SetChecked(c.initial);
    int clicks = 0;
    // Starts opposite to the target state, so the final check fails unless the handler really read
    // the new state.
    bool seen = !c.set;
    box.OnClick = [&](QObject *) {
        ++clicks;
        seen = box.Checked(); // the handler sees the new state
    };
    box.SetChecked(c.set);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(box.Checked(), c.set);
    if (c.clicks) {
        EXPECT_EQ(seen, c.set);
    }
}

INSTANTIATE_TEST_SUITE_P(States, CheckBoxSetter,
                         ::testing::Values(CheckCase{true, true, 0}, CheckCase{false, false, 0},
                                           CheckCase{true, false, 1}, CheckCase{false, true, 1}));

TEST(CheckBox, UserClickRunsOnClickAndCodeErrorsReachTheCaller)
{
    ApplicationScope scope;
    TTeCheckBox box;
    box.SetCaption(QStringLiteral("Показать"));
    box.resize(box.sizeHint());
    int clicks = 0;
    box.OnClick = [&](QObject *) { ++clicks; };
    // Each mouse click and each Space press toggles the box and runs OnClick, so three toggles
    // from the default state leave it checked.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, box.rect().center());
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(box.Checked());

    box.OnClick = [](QObject *) { throw std::runtime_error("boom"); };
    EXPECT_THROW(box.SetChecked(false), std::runtime_error);
    EXPECT_FALSE(box.Checked()) << "the state changed before the handler ran";
}

// --- progress bar -----------------------------------------------------------

TEST(ProgressBar, ProcessesPendingEventsOnlyWhenTheDrawnLengthChanges)
{
    TTeProgressBar bar;
    bar.resize(100, 16);
    bar.SetMin(0);
    bar.SetMax(1000);
    // Width inside the frame; the drawn length runs from 0 up to this many pixels.
    const int inner = bar.contentsRect().width();
    ASSERT_GT(inner, 0);

    int ran = 0;
    auto post = [&] { QTimer::singleShot(0, &bar, [&] { ++ran; }); };

    post();
    // With Max 1000, a position of 1 is a thousandth of the range, less than one pixel for any
    // inner width under 1000, so the posted timer stays queued.
    bar.SetPosition(1); // far less than one pixel: nothing drawn, nothing processed
    EXPECT_EQ(bar.DrawnLength(), 0);
    EXPECT_EQ(ran, 0);

    // 1000 / inner is the range one pixel covers; one more unit guarantees the bar grows, and
    // SetPosition then processes pending events, running the queued timer.
    bar.SetPosition(1000 / inner + 1); // at least one pixel
    EXPECT_GE(bar.DrawnLength(), 1);
    EXPECT_EQ(ran, 1);

    post();
    // The clamped position fills the whole inner width, a new length, so the second posted timer
    // runs too.
    bar.SetPosition(5000); // clamped to Max
    EXPECT_EQ(bar.Position(), 1000);
    EXPECT_EQ(bar.DrawnLength(), inner);
    EXPECT_EQ(ran, 2);
    // Drains anything still queued before the bar is destroyed.
    QCoreApplication::processEvents();
}

TEST(ProgressBar, EmptyRangeShowsAnEmptyBar)
{
    TTeProgressBar bar;
    bar.SetMin(0);
    bar.SetMax(0);
    bar.SetPosition(0);
    EXPECT_EQ(bar.DrawnLength(), 0);
    // Min equal to Max would make the Qt bar animate as busy, so the widget's own range must stay
    // wider than the one set.
    EXPECT_LT(bar.minimum(), bar.maximum()) << "Qt's busy animation must not show";
}

// --- list box ---------------------------------------------------------------

TEST(ListBox, ItemsCarryIntegersAndClicksRepeatOnTheSameLine)
{
    ApplicationScope scope;
    TTeListBox list;
    list.resize(200, 200);
    list.show();
    list.AddItem(QStringLiteral("первый"), 7);
    list.AddItem(QStringLiteral("второй"), 42);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.ItemData(1), 42);
    // Index 2 is past the two items.
    EXPECT_THROW(list.ItemData(2), EInvalidIndex);

    int clicks = 0;
    list.OnClick = [&](QObject *) { ++clicks; };
    // A selection made from code runs no OnClick, while every mouse click does, even on the line
    // already chosen.
    list.SetItemIndex(0); // from code: no click
    EXPECT_EQ(clicks, 0);
    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(list.ItemIndex(), 1);
    list.Delete(0);
    EXPECT_EQ(list.ItemText(0), "второй");
}

TEST(ListBox, EveryLineIsTheSetHeightUnderTheProgramsStyleSheet)
{
    ApplicationScope scope;
    // The programs' style sheet styles list boxes: the height must hold there.
    qApp->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid gray; }"));
    TTeListBox list;
    list.resize(200, 200);
    list.AddItem(QStringLiteral("до"), 1);
    list.show();
    QApplication::processEvents();
    // Height the style gives a line with no height set; SetItemHeight(0) must bring this height
    // back.
    const int own = list.visualItemRect(list.item(0)).height();
    // A new height applies to the lines already there as well as the new one, and lines lie end to
    // end, so line i starts at i times the height.
    for (const int height : {16, 23, 0}) {
        list.SetItemHeight(height);
        list.AddItem(QStringLiteral("строка %1").arg(height), height);
        QApplication::processEvents();
        const int expected = height > 0 ? height : own;
        for (int i = 0; i < list.Count(); ++i) {
            const QRect r = list.visualItemRect(list.item(i));
            EXPECT_EQ(r.height(), expected) << height << " line " << i;
            EXPECT_EQ(r.top(), i * expected) << height << " line " << i;
        }
    }
    qApp->setStyleSheet(QString());
}

// --- button -----------------------------------------------------------------

TEST(Button, DisabledButtonTakesNoClick)
{
    ApplicationScope scope;
    TTeButton button;
    button.resize(60, 20);
    int clicks = 0;
    button.OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, &button);
        ++clicks;
    };
    // The enabled button runs OnClick with itself as sender; once disabled, the second click is
    // not passed on.
    QTest::mouseClick(&button, Qt::LeftButton);
    button.SetEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// --- label ------------------------------------------------------------------

TEST(Label, AutoSizeFollowsCaptionAndFontAtOnce)
{
    TLabel label;
    label.SetFontName(QStringLiteral("Arial"));
    label.SetFontBold(true);
    label.SetFontSize(12);
    label.SetCaption(QStringLiteral("ГЛАВА"));
    // With auto-size, the width equals the caption's text extent and follows each caption or font
    // change at once, with no event loop running.
    const int short12 = label.Width();
    EXPECT_EQ(label.Width(), label.TextExtent().width());
    label.SetCaption(QStringLiteral("ГЛАВА ПЕРВАЯ И ПОСЛЕДНЯЯ"));
    const int long12 = label.Width();
    EXPECT_GT(long12, short12);
    label.SetFontSize(6);
    EXPECT_LT(label.Width(), long12);
    EXPECT_EQ(label.FontSize(), 6);

    // A CR LF pair becomes a single newline, giving two lines of the font's height.
    label.SetCaption(QStringLiteral("Каталог\r\nизданий"));
    EXPECT_EQ(label.Height(), 2 * QFontMetrics(label.font()).height());
    EXPECT_EQ(label.text(), "Каталог\nизданий");
}

// --- image ------------------------------------------------------------------

struct DestCase {
    QSize picture, client;
    bool stretch, proportional, center;
    QRect expected;
};

class ImageDest : public ::testing::TestWithParam<DestCase> {};

TEST_P(ImageDest, PlacesThePicture)
{
    const DestCase c = GetParam();
    EXPECT_EQ(TImage::ImageDestRect(c.picture, c.client, c.stretch, c.proportional, c.center),
              c.expected);
}

// The centred own-size case is placed at ((400-100)/2, (400-50)/2) = (150, 175). For 100x300 in
// 400x400, the scale 400/300 gives 133x400, centred at (400-133)/2 = 133; for 200x100, the scale 2
// gives 400x200 at top 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageDest,
    ::testing::Values(
        // own size, top-left / centred
        DestCase{{100, 50}, {400, 400}, false, false, false, {0, 0, 100, 50}},
        DestCase{{100, 50}, {400, 400}, false, false, true, {150, 175, 100, 50}},
        // plain stretch fills the control
        DestCase{{100, 50}, {400, 300}, true, false, false, {0, 0, 400, 300}},
        // proportional stretch: as large as fits, centred
        DestCase{{200, 100}, {400, 400}, true, true, true, {0, 100, 400, 200}},
        DestCase{{100, 300}, {400, 400}, true, true, true, {133, 0, 133, 400}},
        // proportional alone reduces only what is too large
        DestCase{{100, 50}, {400, 400}, false, true, false, {0, 0, 100, 50}},
        DestCase{{800, 400}, {400, 400}, false, true, false, {0, 0, 400, 200}}));

TEST(Image, AutoSizeTakesThePictureSizeUnlessFilling)
{
    TImage image;
    image.SetAutoSize(true);
    image.SetPicture(QImage(123, 45, QImage::Format_RGB32));
    EXPECT_EQ(image.size(), QSize(123, 45));

    TPanel panel;
    panel.resize(300, 200);
    // Aligned to fill its parent, the image takes the panel's 300x200 rather than the picture's
    // size, even with AutoSize on.
    auto *fill = new TImage(&panel);
    fill->SetAlign(alClient);
    fill->SetAutoSize(true);
    fill->SetPicture(QImage(50, 50, QImage::Format_RGB32));
    EXPECT_EQ(fill->size(), QSize(300, 200));
}

// --- pop-up menu ------------------------------------------------------------

TEST(PopupMenu, ChoosingAnItemKeepsItsCheckMarkAndPassesTheItem)
{
    TTePopupMenu menu;
    TTeItem *font = menu.Add(QStringLiteral("Шрифт"));
    TTeItem *large = font->Add(QStringLiteral("Крупный"));
    large->SetTag(1);
    // A caption of a single dash makes a separator.
    TTeItem *separator = menu.Add(QStringLiteral("-"));
    EXPECT_TRUE(separator->Action()->isSeparator());

    int tag = 0;
    // The sender is the item itself, so the handler can read the item's tag.
    large->OnClick = [&](QObject *sender) { tag = static_cast<TTeItem *>(sender)->Tag(); };
    large->Action()->trigger();
    EXPECT_EQ(tag, 1);
    // Triggering does not toggle the check mark; only SetChecked puts it on the action.
    EXPECT_FALSE(large->Checked());
    EXPECT_FALSE(large->Action()->isChecked()) << "the check mark is the handler's business";
    large->SetChecked(true);
    EXPECT_TRUE(large->Action()->isChecked());
}

// --- clicks on panels and labels ------------------------------------------

TEST(Panel, ClickBelongsToTheControlUnderTheMouse)
{
    ApplicationScope scope;
    TPanel strip;
    strip.resize(15, 200);
    auto *foot = new TPanel(&strip); // no handler of its own
    // foot covers y 159 to 199 of the strip.
    foot->SetBounds(0, 159, 15, 41);
    auto *label = new TLabel(&strip);
    label->SetCaption(QStringLiteral("Каталог"));
    label->SetBounds(0, 0, 15, 20);
    int stripClicks = 0, labelClicks = 0;
    strip.OnClick = [&](QObject *) { ++stripClicks; };
    label->OnClick = [&](QObject *) { ++labelClicks; };
    strip.show();

    QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(7, 100));
    QTest::mouseClick(foot, Qt::LeftButton, Qt::NoModifier, QPoint(7, 20));
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(3, 5));
    // The clicks on foot and on label do not reach the strip: the strip counts only the click on
    // its own bare area.
    EXPECT_EQ(stripClicks, 1);
    EXPECT_EQ(labelClicks, 1);
}

// --- button glyphs under the theme ---------------------------------------------

struct GlyphCase {
    QSize button;
    QSize glyph;
    QSize shown;
};

class ButtonGlyphUnderTheme : public ::testing::TestWithParam<GlyphCase> {};

// The theme pads buttons 8 px at each side: a glyph spreads over that padding
// and is scaled down only when the button inside its 1 px border is smaller.
TEST_P(ButtonGlyphUnderTheme, ShrinksOnlyToTheButtonInsideItsBorder)
{
    const GlyphCase c = GetParam();
    // Applies the theme's style sheet, whose padding the cases depend on.
    ApplyTheme(*qApp);
    QWidget window;
    TTeButton button(&window);
    button.resize(c.button);
    QImage glyph(c.glyph, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::black);
    button.SetGlyph(glyph);
    window.show();
    QCoreApplication::processEvents();
    // The size the glyph is shown at on the button.
    EXPECT_EQ(button.iconSize(), c.shown);
    qApp->setStyleSheet(QString());
}

// Inside its border, a 35x27 button leaves 33x25, so the 32x32 glyph shrinks to 25x25. A 46x25
// button leaves 44x23, so a 30x12 arrow keeps its size, even though the 8 px padding on each side
// leaves only 28.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ButtonGlyphUnderTheme,
    ::testing::Values(GlyphCase{{25, 25}, {21, 21}, {21, 21}},  // a tool bar glyph
                      GlyphCase{{14, 12}, {8, 6}, {8, 6}},      // a tiny zoom sign
                      GlyphCase{{35, 27}, {32, 32}, {25, 25}},  // larger than the button
                      GlyphCase{{46, 25}, {30, 12}, {30, 12}})); // wide paging arrow
