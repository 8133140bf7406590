// The picture strip in the main window: fills, paging walks, geometry,
// picture clicks and pictures that are not what they claim.

#include "StripFixture.h"

#include "catalog/UnitUser.h"
#include "catalog/UnitWelCome.h"

#include "platform/jpeg/JPEGEncoder.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/TreeNode.h"
#include "tests/platform/jpeg/JPEGFixtures.h"
#include "tests/platform/ui/KeySequences.h"

#include <QTest>

namespace {

using namespace strip;
using vitrane::FormUser;

enum Act { Fill, Next, Prev, KeyRight, KeyLeft };

struct WalkStep {
    Act act;
    QList<int> shown;
    bool prev, next;
};

struct Walk {
    const char *name;
    int pictures;
    std::vector<WalkStep> steps;
};

void PrintTo(const Walk &w, std::ostream *os)
{
    *os << w.name;
}

class PagingWalk : public StripTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(PagingWalk, ShowsThePagesInOrder)
{
    const Walk &walk = GetParam();
    StartWith({SolidPictures(walk.pictures)});
    // Key releases reach the window through its key preview; a paging
    // button has the focus, as after a click.
    FormUser->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormUser));
    FormUser->TeButtonNextImage->setFocus();
    int step = 0;
    for (const WalkStep &s : walk.steps) {
        switch (s.act) {
        case Fill:
            break;
        case Next:
            FormUser->TeButtonNextImage->Click();
            break;
        case Prev:
            FormUser->TeButtonPrevImage->Click();
            break;
        case KeyRight:
            QTest::keyRelease(FormUser->TeButtonNextImage, Qt::Key_Right);
            keyseq::Wait(platform::HeldKeyRelease::kDelayMs); // the release is judged
            break;
        case KeyLeft:
            QTest::keyRelease(FormUser->TeButtonNextImage, Qt::Key_Left);
            keyseq::Wait(platform::HeldKeyRelease::kDelayMs);
            break;
        }
        EXPECT_EQ(Shown(), s.shown) << "step " << step;
        EXPECT_EQ(PrevEnabled(), s.prev) << "step " << step;
        EXPECT_EQ(NextEnabled(), s.next) << "step " << step;
        ++step;
    }
    EXPECT_TRUE(boxes_->Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Strip, PagingWalk,
    ::testing::Values(
        Walk{"FivePictures",
             5,
             {{Fill, {1, 2, 3}, false, true},
              {Next, {4, 5}, true, false},
              {Prev, {3, 2, 1}, false, true},
              {Next, {4, 5}, true, false},
              // a disabled button, by click or key, does nothing
              {Next, {4, 5}, true, false},
              {KeyRight, {4, 5}, true, false}}},
        Walk{"SevenPictures",
             7,
             {{Fill, {1, 2, 3}, false, true},
              {Next, {4, 5, 6}, true, true},
              {Next, {7}, true, false},
              {Prev, {6, 5, 4}, true, true},
              {Prev, {3, 2, 1}, false, true},
              {KeyLeft, {3, 2, 1}, false, true}}},
        Walk{"SevenPicturesByKeys",
             7,
             {{KeyRight, {4, 5, 6}, true, true},
              {KeyRight, {7}, true, false},
              {KeyLeft, {6, 5, 4}, true, true},
              {KeyRight, {7}, true, false}}},
        Walk{"ThreePicturesFitTogether", 3, {{Fill, {1, 2, 3}, false, false}}},
        Walk{"OnePicture", 1, {{Fill, {1}, false, false}}}),
    [](const ::testing::TestParamInfo<Walk> &info) { return std::string(info.param.name); });

TEST_F(StripTest, LeftAndRightPageInTheTextViewButNotInTheTree)
{
    StartWith({SolidPictures(5)});
    FormUser->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormUser));
    // Each release is judged before the next.
    auto release = [](QWidget *focus, Qt::Key key) {
        QTest::keyRelease(focus, key);
        keyseq::Wait(platform::HeldKeyRelease::kDelayMs);
    };
    FormUser->TeTreeViewUser->setFocus();
    release(FormUser->TeTreeViewUser, Qt::Key_Right);
    EXPECT_EQ(Shown(), QList<int>({1, 2, 3}));

    FormUser->DBRichViewText->setFocus();
    release(FormUser->DBRichViewText, Qt::Key_Right);
    EXPECT_EQ(Shown(), QList<int>({4, 5}));
    release(FormUser->DBRichViewText, Qt::Key_Down); // the text's own key
    EXPECT_EQ(FormUser->TeTreeViewUser->Selected()->AbsoluteIndex(), 1);
    release(FormUser->DBRichViewText, Qt::Key_Left);
    EXPECT_EQ(Shown(), QList<int>({3, 2, 1}));
}

TEST_F(StripTest, SlotsOfA178By465Panel)
{
    StartWith({SolidPictures(3, 4000, 3000)});
    ASSERT_EQ(FormUser->PanelImageView->Width(), 178);
    ASSERT_EQ(FormUser->PanelImageView->Height(), 465);
    const int tops[] = {10, 146, 282};
    for (int i = 0; i < 3; ++i) {
        const platform::TPanel *slot = FormUser->SlotPanels()[size_t(i)];
        const platform::TImage *image = FormUser->SlotImages()[size_t(i)];
        EXPECT_TRUE(slot->Visible());
        EXPECT_EQ(slot->Left(), 5);
        EXPECT_EQ(slot->Top(), tops[i]);
        EXPECT_EQ(slot->Width(), 168);
        EXPECT_EQ(slot->Height(), 126);
        EXPECT_EQ(image->Width(), 164);
        EXPECT_EQ(image->Height(), 122);
        // The resampled copy has exactly the picture area's size.
        EXPECT_EQ(image->Picture().size(), QSize(164, 122));
        EXPECT_EQ(image->Picture().format(), QImage::Format_BGR888);
    }
    EXPECT_EQ(Shown(), QList<int>({1, 2, 3}));
    EXPECT_EQ(FormUser->ImageBack->Left(), -11);
    EXPECT_EQ(FormUser->ImageBack->Height(), 465);
    EXPECT_EQ(FormUser->TeButtonPrevImage->Left(), 38);
    EXPECT_EQ(FormUser->TeButtonNextImage->Left(), 94);
    EXPECT_EQ(FormUser->TeButtonNextImage->Top(), 12);
}

TEST_F(StripTest, AFirstPictureTallerThanThePanelStandsAloneFittedToTheHeight)
{
    StartWith({{SolidJpeg(300, 900, PaletteColor(1)), SolidJpeg(400, 300, PaletteColor(2)),
                SolidJpeg(400, 300, PaletteColor(3))}});
    EXPECT_EQ(Shown(), QList<int>({1}));
    const platform::TPanel *slot = FormUser->Panel11;
    EXPECT_EQ(slot->Height(), 445);
    EXPECT_EQ(slot->Width(), 148);
    EXPECT_EQ(slot->Left(), 15);
    EXPECT_EQ(slot->Top(), 10);
    EXPECT_FALSE(PrevEnabled());
    EXPECT_TRUE(NextEnabled());
    // A page forward moves by one picture.
    FormUser->NextImage(nullptr);
    EXPECT_EQ(Shown(), QList<int>({2, 3}));
}

TEST_F(StripTest, ASecondPictureTooTallIsNeverDecodedAndStartsTheNextPage)
{
    // The tall second picture's data is cut short: decoding it would fail.
    QByteArray tall = platform::EncodeJPEG(platform::testing::TestPicture(300, 900), {85, false, false});
    tall.truncate(tall.size() / 2);
    StartWith({{SolidJpeg(400, 300, PaletteColor(1)), tall, SolidJpeg(400, 300, PaletteColor(3))}});
    EXPECT_EQ(Shown(), QList<int>({1}));
    EXPECT_FALSE(PrevEnabled());
    EXPECT_TRUE(NextEnabled());
    EXPECT_TRUE(boxes_->Calls().empty());
    EXPECT_EQ(vitrane::TopImageNo, 1);
    // The next page starts with the second picture, whose decoding now fails.
    platform::RunGuarded([] { FormUser->NextImage(nullptr); });
    EXPECT_EQ(vitrane::TopImageNo, 2);
    EXPECT_EQ(boxes_->Calls().size(), 1u);
}

TEST_F(StripTest, APictureTooSmallToResampleKeepsItsStretchedPicture)
{
    StartWith({{SolidJpeg(100, 75, PaletteColor(4))}});
    FormUser->SetClientSize(806, 718);
    SetPanelWidth(564);
    ASSERT_EQ(FormUser->PanelImageView->Width(), 564);
    ASSERT_EQ(FormUser->PanelImageView->Height(), 600);
    EXPECT_EQ(FormUser->Panel11->Width(), 554);
    EXPECT_EQ(FormUser->Panel11->Height(), 416);
    EXPECT_EQ(FormUser->Image11->Width(), 550);
    EXPECT_EQ(FormUser->Image11->Height(), 412);
    // The enlargement is too large for the resampler: the decoded picture
    // stays, stretched by the control.
    EXPECT_EQ(FormUser->Image11->Picture().size(), QSize(100, 75));
    EXPECT_EQ(Shown(), QList<int>({4}));
    EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(StripTest, ClicksOnTheFirstPictureCollapseBothColumnsAndReopenThem)
{
    StartWith({SolidPictures(5)});
    const int tree = FormUser->PanelTree->Width();
    const int text = FormUser->PanelText->Width();

    FormUser->Image11Click(nullptr);
    EXPECT_FALSE(FormUser->TeCheckBoxShowTree->Checked());
    EXPECT_FALSE(FormUser->TeCheckBoxShowText->Checked());
    EXPECT_EQ(FormUser->PanelTree->Width(), vitrane::kCollapsedColumnWidth);
    EXPECT_EQ(FormUser->PanelText->Width(), vitrane::kCollapsedColumnWidth);
    // The widened column was refilled, same page: the first picture, now
    // taller than the panel, fitted to its height.
    EXPECT_EQ(FormUser->PanelImageView->Width(), 806 - 15 - 15 - 6);
    EXPECT_EQ(FormUser->Panel11->Height(), 445);
    EXPECT_EQ(FormUser->Panel11->Width(), 593);
    EXPECT_EQ(Shown().value(0), 1);
    EXPECT_EQ(vitrane::TopImageNo, 1);

    FormUser->Image11Click(nullptr);
    EXPECT_TRUE(FormUser->TeCheckBoxShowTree->Checked());
    EXPECT_TRUE(FormUser->TeCheckBoxShowText->Checked());
    EXPECT_EQ(FormUser->PanelTree->Width(), tree);
    EXPECT_EQ(FormUser->PanelText->Width(), text);
    EXPECT_EQ(Shown(), QList<int>({1, 2, 3}));
}

TEST_F(StripTest, ClicksOnTheSecondAndThirdPicturesMakeThemFirst)
{
    StartWith({SolidPictures(5)});
    FormUser->Image22Click(nullptr);
    EXPECT_EQ(vitrane::TopImageNo, 2);
    EXPECT_FALSE(FormUser->TeCheckBoxShowTree->Checked());
    EXPECT_FALSE(FormUser->TeCheckBoxShowText->Checked());
    EXPECT_EQ(Shown().value(0), 2);

    // Reopen, then the third picture of the page 2, 3, 4.
    FormUser->Image11Click(nullptr);
    ASSERT_EQ(Shown(), QList<int>({2, 3, 4}));
    FormUser->Image33Click(nullptr);
    EXPECT_EQ(vitrane::TopImageNo, 4);
    EXPECT_EQ(Shown().value(0), 4);

    // Walking backward, the second slot holds the lower number.
    FormUser->Image11Click(nullptr);
    FormUser->PrevImage(nullptr); // forward: 4 - 1 = 3, then 3, 2, 1
    ASSERT_EQ(Shown(), QList<int>({3, 2, 1}));
    FormUser->Image22Click(nullptr);
    EXPECT_EQ(vitrane::TopImageNo, 2);
    EXPECT_EQ(Shown().value(0), 2);
}

TEST_F(StripTest, WithOneColumnCollapsedAClickCollapsesTheOther)
{
    StartWith({SolidPictures(5)});
    FormUser->HideTree(nullptr);
    FormUser->Image11Click(nullptr);
    EXPECT_FALSE(FormUser->TeCheckBoxShowTree->Checked());
    EXPECT_FALSE(FormUser->TeCheckBoxShowText->Checked());

    // Both collapsed already: a click on the second picture changes no
    // column, so it refills the strip itself.
    ASSERT_EQ(Shown().value(0), 1);
    FormUser->Image22Click(nullptr);
    EXPECT_EQ(vitrane::TopImageNo, 2);
    EXPECT_EQ(Shown().value(0), 2);
    FormUser->Image33Click(nullptr);
    EXPECT_EQ(vitrane::TopImageNo, 4);
    EXPECT_EQ(Shown().value(0), 4);
    // Never past the last record.
    FormUser->Image33Click(nullptr);
    FormUser->Image33Click(nullptr);
    EXPECT_EQ(vitrane::TopImageNo, 5);
    EXPECT_EQ(Shown().value(0), 5);
}

TEST_F(StripTest, AMouseClickOnAPictureRunsItsHandler)
{
    StartWith({SolidPictures(3)});
    QTest::mouseClick(FormUser->Image22, Qt::LeftButton);
    EXPECT_EQ(vitrane::TopImageNo, 2);
    EXPECT_FALSE(FormUser->TeCheckBoxShowText->Checked());
}

TEST_F(StripTest, ASectionChangeStartsAgainFromTheFirstPicture)
{
    StartWith({SolidPictures(5), SolidPictures(2)});
    FormUser->NextImage(nullptr);
    FormUser->PrevImage(nullptr);
    ASSERT_TRUE(vitrane::WalkBackward);
    Select(2);
    EXPECT_EQ(vitrane::TopImageNo, 1);
    EXPECT_FALSE(vitrane::WalkBackward);
    EXPECT_EQ(Shown(), QList<int>({1, 2}));
    EXPECT_FALSE(PrevEnabled());
    EXPECT_FALSE(NextEnabled());
    // A section without pictures empties the strip.
    Select(0);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_FALSE(PrevEnabled());
    EXPECT_FALSE(NextEnabled());
}

// --- pictures that are not what they claim ----------------------------------------

// A literal's bytes, NULs included.
template <size_t N>
QByteArray Bytes(const char (&literal)[N])
{
    return QByteArray(literal, qsizetype(N - 1));
}

QByteArray Textured(const platform::TJPEGEncodeOptions &options)
{
    return platform::EncodeJPEG(platform::testing::TestPicture(400, 300), options);
}

TEST_F(StripTest, ProgressiveGreyscaleAndCmykPicturesShow)
{
    const unsigned char ink[4] = {0, 0, 0, 0};
    StartWith({{Textured({85, true, false}), Textured({85, false, true}),
                platform::testing::CmykJPEG(400, 300, ink)}});
    EXPECT_TRUE(boxes_->Calls().empty());
    for (const platform::TImage *image : FormUser->SlotImages()) {
        EXPECT_TRUE(image->parentWidget()->isVisibleTo(FormUser));
        // Resampled to the picture area, greyscale included.
        EXPECT_EQ(image->Picture().size(), QSize(164, 122));
        EXPECT_EQ(image->Picture().format(), QImage::Format_BGR888);
    }
    const QColor grey = FormUser->Image22->Picture().pixelColor(80, 60);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    // No ink is white paper.
    EXPECT_GE(FormUser->Image33->Picture().pixelColor(80, 60).lightness(), 245);
}

struct Hostile {
    const char *name;
    QByteArray bytes;
    bool box;        // one error box
    bool slotShown;  // the bad picture's slot stays on screen (an error while decoding)
};

void PrintTo(const Hostile &h, std::ostream *os)
{
    *os << h.name;
}

class HostilePicture : public StripTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostilePicture, EndsTheFillAtItsSlotAndTheProgramGoesOn)
{
    const Hostile &h = GetParam();
    // Section 1: five good pictures; section 2: a good one, the bad one,
    // a good one.
    StartWith({SolidPictures(5),
               {SolidJpeg(400, 300, PaletteColor(1)), h.bytes, SolidJpeg(400, 300, PaletteColor(3))}});
    FormUser->NextImage(nullptr);
    ASSERT_TRUE(PrevEnabled());
    ASSERT_FALSE(NextEnabled());

    // As the user selects it: through the tree's guarded change.
    platform::RunGuarded([this] { Select(2); });
    EXPECT_EQ(boxes_->Calls().size(), h.box ? 1u : 0u);
    EXPECT_TRUE(FormUser->Panel11->Visible());
    EXPECT_EQ(Shown().value(0), 1);
    EXPECT_EQ(FormUser->Panel22->Visible(), h.slotShown);
    EXPECT_FALSE(FormUser->Panel33->Visible());
    // The buttons keep the states of the fill before.
    EXPECT_TRUE(PrevEnabled());
    EXPECT_FALSE(NextEnabled());

    // The program goes on: another section fills as usual.
    Select(1);
    EXPECT_EQ(Shown(), QList<int>({1, 2, 3}));
}

QByteArray Truncated()
{
    QByteArray bytes = Textured({85, false, false});
    bytes.truncate(bytes.size() * 2 / 3);
    return bytes;
}

QByteArray Huge()
{
    return platform::testing::WithDeclaredSize(SolidJpeg(400, 300, PaletteColor(5)), 30000, 30000);
}

INSTANTIATE_TEST_SUITE_P(
    Strip, HostilePicture,
    ::testing::Values(Hostile{"Truncated", Truncated(), true, true},
                      Hostile{"Garbage", Bytes("GIF89a\x01\x00\x01\x00 not a JPEG at all"),
                              true, false},
                      Hostile{"Empty", QByteArray(), false, false},
                      Hostile{"Declares30000x30000", Huge(), true, false}),
    [](const ::testing::TestParamInfo<Hostile> &info) { return std::string(info.param.name); });

TEST_F(StripTest, TheBoxCarriesTheDecodersMessage)
{
    StartWith({{SolidJpeg(400, 300, PaletteColor(1))},
               {Bytes("\xFF\xD8 garbage after the start marker")}});
    platform::RunGuarded([this] { Select(2); });
    ASSERT_EQ(boxes_->Calls().size(), 1u);
    EXPECT_FALSE(boxes_->Calls()[0].text.isEmpty());
    EXPECT_TRUE(Shown().isEmpty());
}

} // namespace

// --- one action, one fill --------------------------------------------------------

class OneFill : public StripTest {
protected:
    // StartWith(), then the welcome window hands over at once (its timer
    // would run amid the key sequences on the manual clock), and the main
    // window is the active one.
    void Begin(const QList<QList<QByteArray>> &sections)
    {
        StartWith(sections);
        FormUser->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FormUser));
        vitrane::FormWelcome->Go(nullptr);
        Select(1);
    }
    // A mouse click on the section's row in the tree, as the user selects it.
    static void ClickSection(int index)
    {
        platform::TTreeView *tree = FormUser->TeTreeViewUser;
        const QRect row = tree->visualItemRect(tree->Item(index));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
    }
    static int SelectedIndex() { return FormUser->TeTreeViewUser->Selected()->AbsoluteIndex(); }
    // Right, Right, Left from the window, as the user pages.
    static void PageByKeys()
    {
        FormUser->setFocus();
        unsigned long long t = 1000;
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left})
            t = keyseq::Tap(FormUser, key, t);
    }
};

TEST_F(OneFill, ADamagedFirstPictureRaisesOneBoxPerSectionChange)
{
    // Section 1: seven good pictures; section 2: a damaged one first.
    Begin({SolidPictures(7), {Truncated(), SolidJpeg(400, 300, PaletteColor(2))}});
    // While a box is open its modal loop runs what is pending.
    boxes_->OnShow = [](const platform::MessageBoxCall &) { QApplication::processEvents(); };
    struct Way {
        const char *what;
        std::function<void()> before;
    };
    const std::vector<Way> ways = {
        {"after paging", [this] { Select(1); PageByKeys(); }},
        {"from a top-level section, its text collapsed", [this] { Select(0); }},
        {"after paging with the text collapsed",
         [this] {
             Select(1);
             FormUser->CustomItemTextHideClick(nullptr);
             PageByKeys();
         }},
    };
    for (const Way &w : ways) {
        w.before();
        ASSERT_TRUE(boxes_->Calls().empty()) << w.what;
        ClickSection(2);
        QApplication::processEvents();
        EXPECT_EQ(SelectedIndex(), 2) << w.what;
        EXPECT_EQ(boxes_->Calls().size(), 1u) << w.what;
        boxes_->Clear();
    }
}

TEST_F(OneFill, APictureClickFillsTheStripOnce)
{
    // The second picture becomes the first one, and it is damaged.
    StartWith({SolidPictures(3),
               {SolidJpeg(400, 300, PaletteColor(1)), Truncated(),
                SolidJpeg(400, 300, PaletteColor(3))}});
    platform::RunGuarded([this] { Select(2); });
    ASSERT_EQ(boxes_->Calls().size(), 1u); // its slot is shown, then it fails
    boxes_->Clear();
    QTest::mouseClick(FormUser->Image22, Qt::LeftButton);
    EXPECT_FALSE(FormUser->TeCheckBoxShowTree->Checked());
    EXPECT_FALSE(FormUser->TeCheckBoxShowText->Checked());
    EXPECT_EQ(vitrane::TopImageNo, 2);
    EXPECT_EQ(boxes_->Calls().size(), 1u);
}

TEST_F(OneFill, TheWindowsResplitFillsOncePerRealChangeOfThePicturePanel)
{
    StartWith({SolidPictures(1), {Truncated()}});
    platform::RunGuarded([this] { Select(2); });
    // Columns wider than the window: its next resize splits them again.
    FormUser->PanelTree->SetWidth(300);
    FormUser->PanelText->SetWidth(600);
    boxes_->Clear();
    int changes = 0;
    const platform::TNotifyEvent resize = FormUser->PanelImageView->OnResize;
    FormUser->PanelImageView->OnResize = [&](QObject *sender) {
        ++changes;
        resize(sender);
    };
    FormUser->SetClientSize(820, FormUser->Height());
    ASSERT_EQ(FormUser->PanelTree->Width(), 205);
    EXPECT_GE(changes, 1);
    // Each fill meets the damaged picture and raises its box.
    EXPECT_EQ(static_cast<int>(boxes_->Calls().size()), changes);
}

// --- keys ------------------------------------------------------------------------

TEST_F(OneFill, AHeldKeyStepsOrPagesOnce)
{
    using namespace keyseq;
    Begin({SolidPictures(7), SolidPictures(7), SolidPictures(7)});
    unsigned long long t = 1000;
    for (const Pairs pairs : {Pairs::Marked, Pairs::Unmarked, Pairs::StampedApart}) {
        Select(1);
        FormUser->setFocus();
        t = Hold(FormUser, Qt::Key_Right, t + 100, 30, pairs);
        EXPECT_EQ(Shown(), QList<int>({4, 5, 6})) << int(pairs);
        t = Hold(FormUser, Qt::Key_Down, t + 100, 30, pairs);
        EXPECT_EQ(SelectedIndex(), 2) << int(pairs);
        t = Hold(FormUser, Qt::Key_Up, t + 100, 30, pairs);
        EXPECT_EQ(SelectedIndex(), 1) << int(pairs);
    }
    EXPECT_TRUE(boxes_->Calls().empty());
}

// A click gives a paging button or a column's check box the focus; the arrow
// keys then still page and step, and leave the focus where it is.
TEST_F(OneFill, ArrowKeysKeepWorkingAfterAClickOnAPagingButtonOrACheckBox)
{
    using namespace keyseq;
    Begin({SolidPictures(7), SolidPictures(7)});
    QWidget *next = FormUser->TeButtonNextImage;
    QWidget *prev = FormUser->TeButtonPrevImage;
    unsigned long long t = 1000;

    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), next);
    ASSERT_EQ(Shown(), QList<int>({4, 5, 6}));
    t = Tap(next, Qt::Key_Left, t);
    EXPECT_EQ(Shown(), QList<int>({3, 2, 1}));
    t = Tap(next, Qt::Key_Right, t);
    EXPECT_EQ(Shown(), QList<int>({4, 5, 6}));
    t = Tap(next, Qt::Key_Down, t);
    EXPECT_EQ(SelectedIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), next);

    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton); // the last page: the button gives up the focus
    QTest::mouseClick(prev, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), prev);
    ASSERT_EQ(Shown(), QList<int>({6, 5, 4}));
    t = Tap(prev, Qt::Key_Right, t);
    EXPECT_EQ(Shown(), QList<int>({7}));
    EXPECT_EQ(QApplication::focusWidget(), prev);
    t = Tap(prev, Qt::Key_Up, t);
    EXPECT_EQ(SelectedIndex(), 1);
    // The new section's first page disables the button, which hands the
    // focus to the window.
    EXPECT_EQ(QApplication::focusWidget(), FormUser);

    for (platform::TTeCheckBox *box :
         {FormUser->TeCheckBoxShowTree, FormUser->TeCheckBoxShowText}) {
        Select(1);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 6));
        ASSERT_FALSE(box->Checked());
        ASSERT_EQ(QApplication::focusWidget(), box);
        const int first = Shown().value(0);
        t = Tap(box, Qt::Key_Right, t);
        EXPECT_GT(Shown().value(0), first) << box->Hint().toStdString();
        t = Tap(box, Qt::Key_Down, t);
        EXPECT_EQ(SelectedIndex(), 2) << box->Hint().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), box);
        box->SetChecked(true);
    }
}

TEST_F(OneFill, TheFocusNeverStaysInACollapsedColumn)
{
    using namespace keyseq;
    Begin({SolidPictures(7), SolidPictures(7)});
    unsigned long long t = 1000;
    struct Case {
        const char *what;
        QWidget *focused;
        std::function<void()> collapse;
    };
    const std::vector<Case> cases = {
        {"text, by a click on the first picture", FormUser->DBRichViewText,
         [] { QTest::mouseClick(FormUser->Image11, Qt::LeftButton); }},
        {"text, by its menu", FormUser->DBRichViewText,
         [] { FormUser->CustomItemTextHide->Click(); }},
        {"tree, by its menu", FormUser->TeTreeViewUser,
         [] { FormUser->CustomItemTreeHide->Click(); }},
        {"text, by a top-level section", FormUser->DBRichViewText, [this] { Select(0); }},
    };
    for (const Case &c : cases) {
        Select(1);
        FormUser->TeCheckBoxShowTree->SetChecked(true);
        FormUser->TeCheckBoxShowText->SetChecked(true);
        c.focused->setFocus();
        ASSERT_TRUE(c.focused->hasFocus()) << c.what;
        c.collapse();
        EXPECT_EQ(QApplication::focusWidget(), FormUser) << c.what;
        // Down steps a section again.
        const int before = SelectedIndex();
        t = Tap(FormUser, Qt::Key_Down, t);
        EXPECT_EQ(SelectedIndex(), before + 1) << c.what;
    }
}
