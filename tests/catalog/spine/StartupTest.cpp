// The program entry, the welcome window's hand-over and the failure paths of
// the start-up, through the message-box seam and a manual timer clock.

#include "CatalogFixture.h"

#include "catalog/UnitAbout.h"
#include "catalog/UnitPrint.h"
#include "catalog/UnitSearch.h"
#include "catalog/UnitTable.h"
#include "catalog/UnitUser.h"
#include "catalog/UnitWelCome.h"

#include "platform/system/Application.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

using namespace spine;
using vitrane::FormAbout;
using vitrane::FormUser;
using vitrane::FormWelcome;

const QString kTitle = QStringLiteral("Catalog | Publishing House 'Ostvin Zelm'");

// The event the window system sends when the window becomes the active one.
void Activate(QWidget *window)
{
    // Sending the activation event directly delivers it synchronously, so anything the welcome
    // window starts on activation has already run when Activate returns.
    QEvent event(QEvent::WindowActivate);
    QApplication::sendEvent(window, &event);
}

// Counts the section loads and the showings of the main window from now on.
struct MainWindowWatch {
    int loads = 0;
    int shown = 0;
    MainWindowWatch()
    {
        // The tree's current change handler is kept so the wrapper can still call it; replacing it
        // outright would stop a selection from loading its section, and the count would then
        // measure nothing real.
        auto road = FormUser->TeTreeViewUser->OnChange;
        FormUser->TeTreeViewUser->OnChange = [this, road](QObject *sender, platform::TTreeNode *node) {
            ++loads;
            road(sender, node);
        };
        // The show handler is replaced rather than wrapped, so any handler set before is dropped
        // while the watch is alive; here it only counts the main window's showings.
        FormUser->OnShow = [this](QObject *) { ++shown; };
    }
};

TEST_F(CatalogTest, StartCreatesSixHiddenWindowsWithTheFirstSectionLoaded)
{
    StartOnSample();

    EXPECT_EQ(platform::Application().Title(), kTitle);
    EXPECT_EQ(FormUser->Caption(), kTitle);
    // The list fixes both which six windows exist and the order they were created in, since
    // Forms() is compared with it element by element.
    const std::vector<QWidget *> order = {FormWelcome, vitrane::FormSearch, FormUser,
                                          vitrane::FormPrint, FormAbout, vitrane::FormTable};
    EXPECT_EQ(platform::Application().Forms(), order);
    // The welcome window is the application's main form, which is why closing it later ends the
    // program.
    EXPECT_EQ(platform::Application().MainForm(), FormWelcome);
    for (QWidget *w : order)
        EXPECT_EQ(w->isVisible(), w == FormWelcome) << w->metaObject()->className();
    // A readable catalogue produces no message box at all during start-up.
    EXPECT_TRUE(boxes_->Calls().empty());

    // The first section, a top-level one, is in place before the window shows.
    EXPECT_EQ(FormUser->TeTreeViewUser->Count(), kCaptions.size());
    EXPECT_EQ(FormUser->TeTreeViewUser->Selected(), FormUser->TeTreeViewUser->Item(kCars));
    EXPECT_EQ(FormUser->LabelCompany->Caption(), QStringLiteral(" ") + kCaptions[kCars]);
    EXPECT_EQ(FormUser->PanelTree->Width(), 202);        // 806 x 0.25 = 201.5
    EXPECT_EQ(vitrane::TextWidthSaved, 459);             // 806 x 0.57, saved when it collapsed
    EXPECT_EQ(FormUser->PanelText->Width(), vitrane::kCollapsedColumnWidth);
    // Exactly one of the three text-size items is checked, and it is the medium one.
    EXPECT_TRUE(FormUser->CustomItemTextMedium->Checked());
    EXPECT_FALSE(FormUser->CustomItemTextLarge->Checked());
    EXPECT_FALSE(FormUser->CustomItemTextSmall->Checked());

    EXPECT_TRUE(FormAbout->DBRichViewEditAbout->toPlainText().contains(QString::fromUtf8(kAboutText)));

    // The welcome picture is centred at its own size, not stretched.
    EXPECT_EQ(FormWelcome->ClientWidth(), 360);
    EXPECT_EQ(FormWelcome->ClientHeight(), 340);
    const platform::TImage *picture = FormWelcome->ImageWelCome;
    ASSERT_FALSE(picture->Picture().isNull());
    const QSize own = picture->Picture().size();
    // The offset is half the spare room on each axis, so a 300 x 300 picture would sit at (30, 20)
    // in the 360 x 340 client.
    const QRect expected(QPoint((360 - own.width()) / 2, (340 - own.height()) / 2), own);
    EXPECT_EQ(picture->DestRect(), expected);
    // The sample picture fills the window exactly; in a larger client it
    // would still stand centred at its own size.
    const QRect larger = platform::TImage::ImageDestRect(own, QSize(500, 480), picture->Stretch(),
                                                         picture->Proportional(), picture->Center());
    EXPECT_EQ(larger, QRect(QPoint((500 - own.width()) / 2, (480 - own.height()) / 2), own));
}

TEST_F(CatalogTest, WindowsThatCannotBeSizedOfferNoFullSize)
{
    StartOnSample();
    // Each of the six windows is paired with whether it may be resized; only the main window and
    // the print window may.
    const struct {
        platform::TForm *form;
        bool sizeable;
    } windows[] = {{FormWelcome, false}, {vitrane::FormSearch, false}, {FormAbout, false},
                   {vitrane::FormTable, false},  {FormUser, true},  {vitrane::FormPrint, true}};
    for (const auto &w : windows) {
        const char *name = w.form->metaObject()->className();
        // Only sizeable windows keep the maximize hint in their window flags.
        EXPECT_EQ(bool(w.form->windowFlags() & Qt::WindowMaximizeButtonHint), w.sizeable) << name;
        EXPECT_EQ(w.form->SizeFixed(), !w.sizeable) << name;
        if (!w.sizeable) {
            // A fixed window pins its minimum and maximum sizes to its current size, so its edges
            // cannot change it.
            EXPECT_EQ(w.form->minimumSize(), w.form->size()) << name;
            EXPECT_EQ(w.form->maximumSize(), w.form->size()) << name;
        }
    }
}

TEST_F(CatalogTest, HandOverComesOnceTwoSecondsAfterTheFirstActivation)
{
    // Everything in the callback runs after the windows exist but before start-up returns, so the
    // manual clock drives the welcome timer here.
    StartOnSample([this] {
        MainWindowWatch watch;
        Activate(FormWelcome);
        ASSERT_TRUE(FormWelcome->RxTimerListGo->Active());
        clock_->Advance(1500);
        // A click on the picture does nothing; activating again restarts nothing.
        QTest::mouseClick(FormWelcome->ImageWelCome, Qt::LeftButton);
        Activate(FormWelcome);
        clock_->Advance(499);
        EXPECT_EQ(watch.shown, 0);
        EXPECT_TRUE(FormWelcome->isVisible());

        // This single millisecond reaches the 2000 ms mark, where the main window shows, the
        // welcome window hides and its timer stops.
        clock_->Advance(1);
        EXPECT_EQ(watch.shown, 1);
        EXPECT_TRUE(FormUser->isVisible());
        EXPECT_FALSE(FormWelcome->isVisible());
        EXPECT_FALSE(FormWelcome->RxTimerListGo->Active());
        EXPECT_EQ(watch.loads, 0) << "the first section was loaded at creation, not again";
        EXPECT_EQ(FormUser->LabelCompany->Caption(), QStringLiteral(" ") + kCaptions[kCars]);

        // Once the hand-over has happened, activating the welcome window again starts nothing,
        // even after five more seconds.
        Activate(FormWelcome);
        clock_->Advance(5000);
        EXPECT_EQ(watch.shown, 1);
    });
    // This is checked after Start returns, so it covers the whole start-up including the
    // hand-over.
    EXPECT_TRUE(boxes_->Calls().empty());

    // Closing the main window closes the welcome window, which ends the program.
    FormUser->Close();
    EXPECT_TRUE(platform::Application().Terminated());
}

// These are three ways the catalogue file can fail to open; each instance of the test below
// prepares one of them.
enum class Unreadable { Missing, NotADatabase, WrongPassword };

class UnreadableDatabase : public CatalogTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableDatabase, TwoBoxesAtStartThenTheInvalidIndexAndTheWelcomeWindowStays)
{
    // In the Missing case nothing is written, so no file exists at this path.
    const QString path = dir_.filePath(QStringLiteral("daseav.mdm"));
    if (GetParam() == Unreadable::NotADatabase) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of one letter form a file that exists but is no database.
        f.write(QByteArray(4096, 'x'));
    } else if (GetParam() == Unreadable::WrongPassword) {
        makebook::Book book = SampleCatalog();
        // The catalogue is otherwise valid but is written under a password other than the one the
        // program opens it with.
        book.password = QStringLiteral("not-the-one");
        WriteCatalog(book, dir_.path());
    }

    size_t atLoop = 0;
    int shown = 0;
    Start(dir_.path(), [&] {
        // This records how many boxes start-up raised before the callback, that is, before the
        // welcome window hands over.
        atLoop = boxes_->Calls().size();
        FormUser->OnShow = [&](QObject *) { ++shown; };
        Activate(FormWelcome);
        // Advancing by the full delay triggers the hand-over, which here raises the third box
        // instead of showing the main window.
        clock_->Advance(vitrane::kWelcomeDelayMs);
    });

    const auto &calls = boxes_->Calls();
    ASSERT_EQ(atLoop, 2u) << "main window and About box, before the welcome window is shown";
    ASSERT_EQ(calls.size(), 3u);
    for (const platform::MessageBoxCall &box : calls) {
        EXPECT_EQ(box.caption, kTitle);
        EXPECT_EQ(box.icon(), platform::MB_ICONERROR);
    }
    EXPECT_FALSE(calls[0].text.isEmpty());
    EXPECT_EQ(calls[1].text, calls[0].text) << "the About box tries the same connection again";
    EXPECT_EQ(calls[2].text, QStringLiteral("Invalid index"));
    // The connection error text must not echo the catalogue's password.
    EXPECT_FALSE(calls[0].text.contains(QStringLiteral("7quilt"))) << "never shows the password";

    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(FormUser->isVisible());
    EXPECT_TRUE(FormWelcome->isVisible());
    EXPECT_EQ(FormUser->TeTreeViewUser->Count(), 0);
    // Medium stays unchecked, which shows that creation stopped right after the failed connection.
    EXPECT_FALSE(FormUser->CustomItemTextMedium->Checked()) << "steps after the connection are skipped";
    EXPECT_TRUE(FormAbout->DBRichViewEditAbout->toPlainText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Catalog, UnreadableDatabase,
                         ::testing::Values(Unreadable::Missing, Unreadable::NotADatabase,
                                           Unreadable::WrongPassword),
                         [](const ::testing::TestParamInfo<Unreadable> &info) {
                             // These give each instance a readable name in the test output.
                             switch (info.param) {
                             case Unreadable::Missing:
                                 return "Missing";
                             case Unreadable::NotADatabase:
                                 return "NotADatabase";
                             case Unreadable::WrongPassword:
                                 return "WrongPassword";
                             }
                             // This keeps every path of the lambda returning a name, even for a
                             // value outside the enum.
                             return "Other";
                         });

TEST_F(CatalogTest, EmptyDataTableReportsTheInvalidIndexTwiceAndNeverShowsTheMainWindow)
{
    makebook::Book book = SampleCatalog();
    // The catalogue file is still written, but with no sections, documents, pictures or tables, so
    // the connection succeeds and only the data is empty.
    book.sections.clear();
    book.docs.clear();
    book.imgs.clear();
    book.tables.clear();
    WriteCatalog(book, dir_.path(), false);

    size_t atLoop = 0;
    int shown = 0;
    Start(dir_.path(), [&] {
        atLoop = boxes_->Calls().size();
        FormUser->OnShow = [&](QObject *) { ++shown; };
        Activate(FormWelcome);
        clock_->Advance(vitrane::kWelcomeDelayMs);
    });

    // Only the main window's creation finds the empty data; the About box reads its text normally.
    ASSERT_EQ(atLoop, 1u) << "the main window's creation; the About box reads normally";
    ASSERT_EQ(boxes_->Calls().size(), 2u);
    for (const platform::MessageBoxCall &box : boxes_->Calls()) {
        EXPECT_EQ(box.caption, kTitle);
        EXPECT_EQ(box.text, QStringLiteral("Invalid index"));
    }
    EXPECT_TRUE(FormAbout->DBRichViewEditAbout->toPlainText().contains(QString::fromUtf8(kAboutText)));
    // Medium is checked here, unlike in the unreadable cases, because creation went on past a good
    // connection.
    EXPECT_TRUE(FormUser->CustomItemTextMedium->Checked());
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(FormWelcome->isVisible());
}

} // namespace
