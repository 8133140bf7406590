// The reader's About box: the About text from the start-up, every link to the
// shell unchanged ("doc" and "img" included), no selection, and the two web
// buttons on the stored (or default) address.

#include "ReaderFixture.h"

#include "platform/system/Registry.h"
#include "reader/ReaderSettings.h"
#include "reader/UnitAbout.h"
#include "reader/UnitUser.h"
#include "reader/UnitWelCome.h"
#include "tests/platform/richtext_view/Fixtures.h"

#include <QTest>
#include <QTextCursor>
#include <QTimer>

using namespace folistra;

namespace spine {
namespace {

// Builds one RTF hyperlink field. The instruction part holds the target and the result part holds
// the visible text, which is what fixtures::PointOf later searches for to find where to click.
QByteArray Link(const char *target, const char *text)
{
    return QByteArray("{\\field{\\*\\fldinst HYPERLINK \"") + target + "\"}{\\fldrslt " + text + "}}";
}

QByteArray AboutWithLinks()
{
    // Heading line, then three links, each in its own paragraph: a "doc:" target, an "img:" target
    // and a web address. This covers each kind of link the tests follow.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 About this book\\par "
           + Link("doc:3", "section") + "\\par " + Link("img:20", "picture") + "\\par "
           + Link("https://example.org/book", "site") + "\\par }";
}

// Fixture that writes a book carrying the given About text, then runs the reader's start-up with
// the test body inside it.
class About : public ReaderTest {
protected:
    void Run(const QByteArray &aboutRtf, const std::function<void()> &body)
    {
        makebook::Book book = SmallBook();
        // Removes every existing type-4 About entry first, so the book holds only the RTF passed
        // in under that type.
        book.about.removeIf([](const makebook::AboutEntry &e) { return e.type == 4; });
        book.AddAboutData(4, aboutRtf);
        WriteBook(book);
        // The body runs inside the start-up callback, after the welcome window's Go has been
        // called. A false return from RunStartup fails the test at once.
        ASSERT_TRUE(RunStartup([&] {
            FormWelcome->Go(nullptr);
            body();
        }));
    }
    static platform::TteRichView &View() { return *FormAbout->RichViewAbout; }
};

TEST_F(About, EveryLinkGoesToTheShellUnchanged)
{
    Run(AboutWithLinks(), [&] {
        FormAbout->Show();
        // Records the tree's selection before any click, so the test can show afterwards that the
        // "doc:3" link did not move the main window to another section.
        const int selected = FormUser->TeTreeViewUser->Selected()->AbsoluteIndex();
        const struct {
            const char *text;
            const char *target;
        } links[] = {{"section", "doc:3"}, {"picture", "img:20"}, {"site", "https://example.org/book"}};
        for (const auto &link : links) {
            // Cleared for each link, so each click must produce exactly one shell request of its
            // own.
            shell_.Clear();
            const QPoint at = fixtures::PointOf(View(), QString::fromUtf8(link.text));
            // PointOf gives (-1, -1) when the text is not in the view. Asserting here stops the
            // loop before a click lands nowhere.
            ASSERT_NE(at, QPoint(-1, -1)) << link.text;
            QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, at);
            ASSERT_EQ(shell_.Requests().size(), 1u) << link.text;
            const platform::ShellRequest &r = shell_.Requests()[0];
            EXPECT_EQ(r.verb, QStringLiteral("open"));
            EXPECT_EQ(r.file, QString::fromUtf8(link.target));
            // Every request carries no parameters and no directory. Only the verb, the file (the
            // link's target text) and the show mode are filled.
            EXPECT_TRUE(r.params.isEmpty());
            EXPECT_TRUE(r.dir.isEmpty());
            EXPECT_EQ(r.showMode, platform::SW_SHOW);
        }
        // A click leaves no selection behind.
        EXPECT_FALSE(View().SelectionExists());
        // No section changed, no picture window opened.
        EXPECT_EQ(FormUser->TeTreeViewUser->Selected()->AbsoluteIndex(), selected);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        // The address the view asks for is the text a click hands on.
        int links_seen = 0;
        // Walks the jump points by id until GetJumpPointItemNo turns negative. For each id, the
        // URL handler must return the same string as the jump tag, and exactly three ids are
        // expected.
        for (int id = 0; View().GetJumpPointItemNo(id) >= 0; ++id, ++links_seen)
            EXPECT_EQ(FormAbout->DBRichViewEditAboutURLNeeded(id), View().GetJumpTag(id));
        EXPECT_EQ(links_seen, 3);
        // Id 0 is the first link in document order, so it names "doc:3".
        EXPECT_EQ(FormAbout->DBRichViewEditAboutURLNeeded(0), QStringLiteral("doc:3"));
        EXPECT_TRUE(boxes_.Calls().empty());
    });
}

TEST_F(About, NothingCanBeSelectedAndTheTextStaysBetweenShowings)
{
    Run(AboutWithLinks(), [&] {
        // Captured before the first showing, so the text after each of the two showings can be
        // compared with it.
        const QString text = View().toPlainText();
        ASSERT_TRUE(text.contains(QStringLiteral("About this book")));
        for (int i = 0; i < 2; ++i) {
            // ShowModal runs its own event loop and does not return until the window closes. The
            // drag and the Close click are therefore queued with a zero-delay timer, so they run
            // inside that loop.
            QTimer::singleShot(0, FormAbout, [&] {
                // Dragging over the text selects nothing, not even the link
                // the drag ends on (which is followed).
                QWidget *port = View().viewport();
                const QPoint from = fixtures::PointOf(View(), QStringLiteral("About"));
                const QPoint to = fixtures::PointOf(View(), QStringLiteral("site"));
                QTest::mousePress(port, Qt::LeftButton, {}, from);
                // A move to the midpoint makes the drag pass over the text in between, not jump
                // straight to its end.
                QTest::mouseMove(port, (from + to) / 2);
                QTest::mouseMove(port, to);
                QTest::mouseRelease(port, Qt::LeftButton, {}, to);
                EXPECT_FALSE(View().SelectionExists());
                EXPECT_FALSE(View().textCursor().hasSelection());
                FormAbout->TeButtonClose->Click();
            });
            // The Close button ends the modal loop with mrCancel. The second pass checks that a
            // reopened window is hidden again afterwards and shows the same text.
            EXPECT_EQ(FormAbout->ShowModal(), platform::mrCancel);
            EXPECT_FALSE(FormAbout->isVisible());
            EXPECT_EQ(View().toPlainText(), text);
        }
        // Mouse selection is switched off in the view's interaction flags, not only undone after a
        // drag.
        EXPECT_FALSE(View().textInteractionFlags() & Qt::TextSelectableByMouse);
    });
}

TEST_F(About, TheButtonsOpenTheStoredAddressOrTheDefault)
{
    // Three cases. With no value stored, or with an empty string stored, the button uses
    // kDefaultPublisherSite; a non-empty stored address is used as it stands.
    const struct {
        std::optional<QString> stored;
        QString home;
    } cases[] = {
        {std::nullopt, QString::fromLatin1(kDefaultPublisherSite)},
        {QString(), QString::fromLatin1(kDefaultPublisherSite)},
        {QStringLiteral("https://izdatel.example"), QStringLiteral("https://izdatel.example")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.home.toStdString());
        // Each case restarts the fixture before writing its own value, so no value or shell
        // request carries over from the previous case.
        TearDown();
        SetUp();
        shell_.Clear();
        boxes_.Clear();
        // A std::nullopt case writes nothing, which leaves the value absent rather than empty.
        if (c.stored) {
            platform::TRegistry registry(registryFile_);
            ASSERT_TRUE(registry.OpenKey(QLatin1String(kReaderSettingsKey), true));
            registry.WriteString(QLatin1String(kPublisherSiteValue), *c.stored);
        }
        Run(AboutWithLinks(), [&] {
            EXPECT_EQ(FormAbout->TeButtonSiteOz->Caption(), c.home);
            EXPECT_EQ(FormAbout->TeButtonSupport->Caption(), QStringLiteral("Поддержка"));
            EXPECT_EQ(FormAbout->TeButtonClose->Caption(), QStringLiteral("Закрыть"));
            FormAbout->TeButtonSiteOz->click();
            FormAbout->TeButtonSupport->click();
            ASSERT_EQ(shell_.Requests().size(), 2u);
            EXPECT_EQ(shell_.Requests()[0].file, c.home);
            EXPECT_EQ(shell_.Requests()[1].file, c.home + QStringLiteral("/cdrom"));
            EXPECT_EQ(shell_.Requests()[1].verb, QStringLiteral("open"));
            EXPECT_EQ(shell_.Requests()[1].showMode, platform::SW_SHOW);
            EXPECT_TRUE(boxes_.Calls().empty());
        });
    }
}

TEST_F(About, AnAddressThatCannotBeReadIsReportedAndTheDefaultStays)
{
    platform::TRegistry registry(registryFile_);
    ASSERT_TRUE(registry.OpenKey(QLatin1String(kReaderSettingsKey), true));
    // An integer stored under the string value's name. Reading it reports one box that names the
    // value, and the site button keeps the default address.
    registry.WriteInteger(QLatin1String(kPublisherSiteValue), 5);
    Run(AboutWithLinks(), [&] {
        EXPECT_EQ(FormAbout->TeButtonSiteOz->Caption(), QString::fromLatin1(kDefaultPublisherSite));
        ASSERT_EQ(boxes_.Calls().size(), 1u);
        EXPECT_EQ(boxes_.Calls()[0].text, QStringLiteral("Invalid data type for 'PublisherSite'"));
    });
}

} // namespace
} // namespace spine
