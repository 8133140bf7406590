// Links in a section's text: one table of targets with their outcomes, a
// link in a nested table cell clicked for real, and the section query keeping
// the shown section's row after a lookup.

#include "MainWindowFixture.h"

#include "platform/data/TADOQuery.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/MessageBox.h"
#include "platform/system/Registry.h"
#include "reader/LinkTarget.h"
#include "reader/ReaderSettings.h"
#include "reader/UnitUser.h"
#include "reader/UnitViewImage.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

using namespace folistra;

namespace mainwindow {
namespace {

// The kinds of result a link can have: a section selected, the picture viewer opened, a shell
// request, an error box, or no effect.
enum class Outcome { Section, Picture, Shell, Error, Nothing };

// One row of the link table. value is read only for the Section and Picture outcomes.
struct LinkCase {
    const char *tag;
    Outcome outcome;
    int value; // the section index, or the picture id
};

// Row i describes LinkTags()[i], the tag of the link whose text is "link i" in the first section.
// The rows expect a tag starting with lower-case doc or img, then any one character, to take the
// rest as a number, so "doc 3" and "docX3" act like "doc:3". "DOC:3" and the too-short "do" go to
// the shell. An empty, non-numeric, oversized or space-led rest is an error.
const LinkCase kLinkCases[] = {
    {"doc:3", Outcome::Section, 2},
    {"doc 3", Outcome::Section, 2},
    {"docX3", Outcome::Section, 2},
    {"DOC:3", Outcome::Shell, 0},
    {"img:2", Outcome::Picture, 2},
    {"img#2", Outcome::Picture, 2},
    {"http://example.org/a b", Outcome::Shell, 0},
    {"", Outcome::Nothing, 0},
    {"do", Outcome::Shell, 0},
    {"doc:", Outcome::Error, 0},
    {"doc:x", Outcome::Error, 0},
    {"doc:3;drop", Outcome::Error, 0},
    {"doc:99999999999", Outcome::Error, 0},
    {"doc: 3", Outcome::Error, 0},
    {"doc:7", Outcome::Section, 0}, // linked by no section: the first section
    {"doc:6", Outcome::Section, 3}, // linked by 3 and 5: the first in tree order
    {"doc:-1", Outcome::Section, 0},
    {"img:x", Outcome::Error, 0},
};

// Follow skips mouse hit-testing by calling the view's jump handler with a jump id.
class Links : public MainWindowTest {
protected:
    // Clicks the link as the view reports it: through the view's jump event.
    static void Follow(int jumpId) { FormUser->DBRichViewText->OnJump(jumpId); }
    // Reads the caption of the section query's current row, to check the query was left on the
    // shown section.
    static QString SectionCaption()
    {
        return FormUser->ADOQueryTree->FieldByName(QStringLiteral("caption")).AsString();
    }
};

TEST_F(Links, EachTargetLeadsWhereItsFormSays)
{
    // The table and the fixture's tag list must be the same length, and each row is checked
    // against its tag below.
    ASSERT_EQ(std::size(kLinkCases), size_t(LinkTags().size()));
    Start(CommandsBook(), [&] {
        for (size_t i = 0; i < std::size(kLinkCases); ++i) {
            const LinkCase &c = kLinkCases[i];
            SCOPED_TRACE(c.tag);
            ASSERT_EQ(LinkTags()[int(i)], QString::fromUtf8(c.tag));
            // Selecting node 1 and then node 0 reloads the links section for every row, whatever
            // the previous row's link selected.
            Select(1);
            Select(0);
            const int jumpId = JumpIdOfText(QStringLiteral("link %1").arg(i));
            ASSERT_GE(jumpId, 0);
            boxes_.Clear();
            shell_.Clear();
            // −100 stays only if no picture link asked the viewer for a picture.
            ImageViewId = -100;
            bool viewerModal = false;
            QTimer viewerProbe;
            viewerProbe.setSingleShot(true);
            // The zero-delay probe fires in whatever event loop runs next. When a picture link
            // opens the viewer, that is the viewer's modal loop: the probe records that the viewer
            // is modal and closes it. Otherwise it fires during processEvents below, with the
            // viewer hidden, and records nothing.
            QObject::connect(&viewerProbe, &QTimer::timeout, FormViewImage, [&] {
                viewerModal = FormViewImage->isVisible() && FormViewImage->Modal();
                FormViewImage->Close();
            });
            viewerProbe.start(0);

            Follow(jumpId);
            QApplication::processEvents();
            // Stopped in case it never fired, so it cannot act on a later row.
            viewerProbe.stop();

            const bool error = c.outcome == Outcome::Error;
            // An error link raises exactly one box, with the error icon. Every other outcome
            // raises none.
            ASSERT_EQ(boxes_.Calls().size(), error ? 1u : 0u);
            if (error) {
                EXPECT_EQ(boxes_.Calls()[0].icon(), platform::MB_ICONERROR);
                const QString tag = QString::fromUtf8(c.tag);
                // Section links get the program's own message for the tag, while the picture error
                // carries the number conversion's text.
                if (tag.startsWith(QStringLiteral("doc"))) {
                    EXPECT_EQ(boxes_.Calls()[0].text, BadSectionLinkMessage(tag));
                } else {
                    EXPECT_TRUE(boxes_.Calls()[0].text.contains(QStringLiteral("not a valid integer")));
                }
            }
            EXPECT_EQ(shell_.Requests().size(), c.outcome == Outcome::Shell ? 1u : 0u);
            if (c.outcome == Outcome::Shell) {
                const platform::ShellRequest &r = shell_.Requests()[0];
                EXPECT_EQ(r.verb, QStringLiteral("open"));
                EXPECT_EQ(r.file, QString::fromUtf8(c.tag));
                EXPECT_TRUE(r.params.isEmpty());
                EXPECT_TRUE(r.dir.isEmpty());
                // Non-matching targets go to the shell with the raw tag as the file and SW_SHOW as
                // the show mode.
                EXPECT_EQ(r.showMode, platform::SW_SHOW);
            }
            EXPECT_EQ(viewerModal, c.outcome == Outcome::Picture);
            EXPECT_EQ(ImageViewId, c.outcome == Outcome::Picture ? c.value : -100);
            // For every outcome but Section, the links section at node 0 stays selected.
            const int section = c.outcome == Outcome::Section ? c.value : 0;
            EXPECT_EQ(SelectedIndex(), section);
            // The section query holds the row of the section shown.
            EXPECT_EQ(SectionCaption(), Tree().Item(section)->Text());
        }
    });
}

TEST_F(Links, ALinkInANestedCellIsFollowedOnASingleClick)
{
    Start(CommandsBook(), [&] {
        platform::TteDBRichView &view = *FormUser->DBRichViewText;
        // "deep link" sits in a one-cell table inside the second cell of the outer table, so
        // clicking it tests hit-testing through nested cells.
        const QTextCursor found = view.document()->find(QStringLiteral("deep link"));
        ASSERT_FALSE(found.isNull());
        QTextCursor middle(view.document());
        // The caret goes to the middle of the found text and is scrolled into view, so its line
        // has an on-screen y.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        view.ensureCursorVisible();
        view.setTextCursor(middle);
        view.ensureCursorVisible();
        // The point on the caret's line where the view finds the link.
        const QString href = found.charFormat().anchorHref();
        const int y = view.cursorRect(middle).center().y();
        QPoint at(-1, -1);
        // Scans the caret's line from the left until the view reports the link's href, then clicks
        // 2 px further in so the click lands inside the link rather than on its edge.
        for (int x = 0; x < view.viewport()->width() && at.x() < 0; ++x)
            if (view.anchorAt(QPoint(x, y)) == href)
                at = QPoint(x + 2, y);
        ASSERT_GE(at.x(), 0);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(SelectedIndex(), 3); // doc:4 is shown by section 3
        EXPECT_EQ(Heading(), QStringLiteral("РАЗДЕЛ A2"));
    });
    EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(Links, ALinkToTheSectionShownReloadsNothingAndKeepsItsRow)
{
    Start(CommandsBook(), [&] {
        platform::TteDBRichView &view = *FormUser->DBRichViewText;
        // The links section has 40 filler lines, so it can be scrolled. The position must survive
        // the jump.
        view.ScrollTo(40);
        const int scrolled = view.verticalScrollBar()->value();
        ASSERT_GT(scrolled, 0);
        int loads = 0;
        // Counts openings of the text query. A reload of the section would open it again.
        QObject::connect(FormUser->ADOQueryText, &platform::TADOQuery::opened, [&] { ++loads; });
        // doc:7 belongs to no section, so it resolves to node 0, the section already shown.
        Follow(JumpIdOfText(QStringLiteral("link %1").arg(LinkTags().indexOf(QStringLiteral("doc:7")))));
        EXPECT_EQ(SelectedIndex(), 0);
        EXPECT_EQ(loads, 0);
        EXPECT_EQ(view.verticalScrollBar()->value(), scrolled);
        EXPECT_EQ(SectionCaption(), QStringLiteral("Глава A"));

        // So a bookmark added now is the section's.
        FormUser->FavoritesUdd(nullptr);
        platform::TRegistry registry(registryFile_);
        registry.SetRootKey(platform::HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey(QString::fromUtf8(kFavoritesKey), false));
        EXPECT_EQ(registry.ReadString(QStringLiteral("0")), QStringLiteral("Глава A"));
    });
}

TEST_F(Links, TagsSurviveAnRtfCopyAndRead)
{
    Start(CommandsBook(), [&] {
        platform::TteDBRichView &view = *FormUser->DBRichViewText;
        // link 6 carries the tag with a space in it. URLNeeded returns that tag for its jump id,
        // and ReadHyperlink passes an incoming target through unchanged.
        const int jumpId = JumpIdOfText(QStringLiteral("link 6"));
        EXPECT_EQ(FormUser->DBRichViewText1URLNeeded(jumpId), QStringLiteral("http://example.org/a b"));
        EXPECT_EQ(FormUser->DBRichViewText1ReadHyperlink(QStringLiteral("img:9")), QStringLiteral("img:9"));

        platform::TMemoryStream rtf;
        view.SaveRTFToStream(rtf);
        // The copy gets the view's read-hyperlink handler, so tags are rebuilt from the RTF the
        // way the view would rebuild them. Format lays the copy out before its links are counted.
        platform::TRichView copy;
        copy.OnReadHyperlink = view.OnReadHyperlink;
        rtf.SetPosition(0);
        copy.LoadRTFFromStream(rtf);
        copy.Format();
        QStringList tags;
        const int count = copy.Document().LinkCount(copy.Style());
        for (int id = 0; id < count; ++id)
            tags << copy.GetJumpTag(id);
        // Three tags that test the round trip: one with a space, one inside a nested table, one
        // with a semicolon.
        EXPECT_TRUE(tags.contains(QStringLiteral("http://example.org/a b")));
        EXPECT_TRUE(tags.contains(QString::fromLatin1(kDeepLinkTag)));
        EXPECT_TRUE(tags.contains(QStringLiteral("doc:3;drop")));
    });
}

} // namespace
} // namespace mainwindow
