// The catalogue's About box: its text read once from the database when it is
// created, selectable and without scroll bars, every link to the shell as it
// stands, and the two web buttons on the stored (or default) address.

#include "CatalogFixture.h"

#include "catalog/CatalogSettings.h"
#include "catalog/UnitAbout.h"
#include "catalog/UnitUser.h"

#include "platform/data/TADOQuery.h"
#include "platform/system/Registry.h"
#include "tests/platform/richtext_view/Fixtures.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

using vitrane::FormAbout;
using vitrane::FormUser;

namespace spine {
namespace {

// These are the captions of the three links, each found by its text in the view in order to click
// it.
constexpr char kSectionLinkText[] = "раздел";
constexpr char kPictureLinkText[] = "рисунок";
constexpr char kWebLinkText2[] = "сайт";

// Replaces the sample's About text with the heading, `paragraphs` numbered lines, and then three
// links in paragraphs of their own: a section, a picture and a web address.
makebook::Book AboutCatalog(int paragraphs = 1)
{
    makebook::Book book = SampleCatalog();
    QStringList lines;
    for (int i = 0; i < paragraphs; ++i)
        lines << QStringLiteral("Строка %1 текста о каталоге.").arg(i + 1);
    book.catalogAbout = Rtf(QString::fromUtf8(kAboutText), lines,
                            RtfLink(QStringLiteral("doc:3"), QString::fromUtf8(kSectionLinkText))
                                + "\\par "
                                + RtfLink(QStringLiteral("img:30"),
                                          QString::fromUtf8(kPictureLinkText))
                                + "\\par "
                                + RtfLink(QStringLiteral("https://example.org/o"),
                                          QString::fromUtf8(kWebLinkText2))
                                + "\\par ");
    return book;
}

// StartOn writes the book into the test directory, starts the catalogue on it and shows the main
// window. The About box is used after that.
class About : public CatalogTest {
protected:
    void StartOn(const makebook::Book &book)
    {
        WriteCatalog(book, dir_.path());
        Start(dir_.path());
        FormUser->Show();
    }
    platform::TDBRichView &View() { return *FormAbout->DBRichViewEditAbout; }
};

TEST_F(About, EveryLinkGoesToTheShellAsItStands)
{
    StartOn(AboutCatalog());
    FormAbout->Show();
    const struct {
        const char *text;
        const char *target;
    } links[] = {{kSectionLinkText, "doc:3"},
                 {kPictureLinkText, "img:30"},
                 {kWebLinkText2, "https://example.org/o"}};
    // The main tree's selection is kept to show that even doc: and img: links leave it where it
    // was.
    const platform::TTreeNode *selected = FormUser->TeTreeViewUser->Selected();
    for (const auto &link : links) {
        // The recorder is cleared per link, so each click must produce exactly one request of its
        // own.
        shell_->Clear();
        const QPoint at = fixtures::PointOf(View(), QString::fromUtf8(link.text));
        ASSERT_NE(at, QPoint(-1, -1)) << link.text;
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(shell_->Requests().size(), 1u) << link.text;
        // Whatever its scheme, every link goes to the shell as an open request with its target as
        // the file, no parameters, no directory and SW_SHOW.
        const platform::ShellRequest &r = shell_->Requests()[0];
        EXPECT_EQ(r.verb, QStringLiteral("open"));
        EXPECT_EQ(r.file, QString::fromUtf8(link.target));
        EXPECT_TRUE(r.params.isEmpty());
        EXPECT_TRUE(r.dir.isEmpty());
        EXPECT_EQ(r.showMode, platform::SW_SHOW);
    }
    EXPECT_EQ(FormUser->TeTreeViewUser->Selected(), selected);
    // The address the view asks for is the text a click hands to the shell.
    int links_seen = 0;
    // Walks jump ids from 0 until GetJumpPointItemNo turns negative. Each URLNeeded answer must
    // equal that link's stored tag, and the walk must find exactly the three links built above.
    for (int id = 0; View().GetJumpPointItemNo(id) >= 0; ++id, ++links_seen)
        EXPECT_EQ(FormAbout->DBRichViewEditAboutURLNeeded(id), View().GetJumpTag(id));
    EXPECT_EQ(links_seen, 3);
    // No message box is raised by any of the clicks.
    EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(About, TheTextIsReadOnceSelectableAndShowsNoScrollBars)
{
    // Sixty lines make the document taller than the view, which the scroll-bar and height checks
    // below depend on.
    StartOn(AboutCatalog(60)); // far longer than the view
    EXPECT_TRUE(View().toPlainText().contains(QString::fromUtf8(kAboutText)));
    // The spy starts after start-up, so any reopening of the About query from here on would count
    // as a second read.
    QSignalSpy reads(FormAbout->ADOQueryAbout, &platform::TADOQuery::opened);
    // Shown modally twice, closed by "Закрыть": the same text, nothing read.
    for (int i = 0; i < 2; ++i) {
        // A zero-delay timer fires only once the modal loop is running, so it checks the shown box
        // and closes it. The close button makes ShowModal return mrCancel.
        QTimer::singleShot(0, FormAbout, [] {
            EXPECT_TRUE(FormAbout->DBRichViewEditAbout->toPlainText().contains(
                QStringLiteral("Строка 60")));
            // Loaded while hidden, it opens at its heading, not at its end.
            EXPECT_EQ(FormAbout->DBRichViewEditAbout->verticalScrollBar()->value(), 0);
            FormAbout->TeButtonClose->Click();
        });
        EXPECT_EQ(FormAbout->ShowModal(), platform::mrCancel);
        EXPECT_FALSE(FormAbout->isVisible());
    }
    EXPECT_EQ(reads.count(), 0);

    FormAbout->Show();
    // The scroll bars stay hidden even though DocumentHeight exceeds the view's height.
    EXPECT_FALSE(View().verticalScrollBar()->isVisible());
    EXPECT_FALSE(View().horizontalScrollBar()->isVisible());
    EXPECT_GT(View().DocumentHeight(), View().height());
    // Selectable, not editable.
    EXPECT_TRUE(View().textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(View().isReadOnly());
    View().selectAll();
    EXPECT_TRUE(View().SelectionExists());
    // With everything selected, a typed X must leave the text unchanged.
    QTest::keyClick(View().viewport(), Qt::Key_X);
    EXPECT_TRUE(View().toPlainText().contains(QString::fromUtf8(kAboutText)));
}

TEST_F(About, TheButtonsOpenTheStoredAddressOrTheDefault)
{
    {
        // With no stored address, the site button shows and opens the default address, and the
        // support button opens it with /cdrom appended.
        StartOn(SampleCatalog());
        EXPECT_EQ(FormAbout->TeButtonSiteOz->Caption(), QString::fromLatin1(vitrane::kDefaultPublisherSite));
        EXPECT_EQ(FormAbout->TeButtonSupport->Caption(), QStringLiteral("Поддержка"));
        EXPECT_EQ(FormAbout->TeButtonClose->Caption(), QStringLiteral("Закрыть"));
        FormAbout->TeButtonSiteOz->Click();
        FormAbout->TeButtonSupport->Click();
        ASSERT_EQ(shell_->Requests().size(), 2u);
        EXPECT_EQ(shell_->Requests()[0].file, QString::fromLatin1(vitrane::kDefaultPublisherSite));
        EXPECT_EQ(shell_->Requests()[1].file,
                  QString::fromLatin1(vitrane::kDefaultPublisherSite) + QStringLiteral("/cdrom"));
        EXPECT_EQ(shell_->Requests()[1].showMode, platform::SW_SHOW);
    }
    // A fresh fixture gives a new catalogue and an empty shell recorder. The registry value below
    // is written before StartOn, so the new About box starts on it.
    TearDown();
    SetUp();

    platform::TRegistry registry;
    // The true argument creates the settings key when it is missing.
    ASSERT_TRUE(registry.OpenKey(QLatin1String(vitrane::kCatalogSettingsKey), true));
    registry.WriteString(QLatin1String(vitrane::kPublisherSiteValue), QStringLiteral("https://izdatel.example"));
    StartOn(SampleCatalog());
    EXPECT_EQ(FormAbout->TeButtonSiteOz->Caption(), QStringLiteral("https://izdatel.example"));
    FormAbout->TeButtonSupport->Click();
    ASSERT_EQ(shell_->Requests().size(), 1u);
    EXPECT_EQ(shell_->Requests()[0].file, QStringLiteral("https://izdatel.example/cdrom"));
    // The key is removed again so that later tests start on the default address.
    registry.DeleteKey(QStringLiteral("\\") + QLatin1String(vitrane::kCatalogSettingsKey));
}

TEST_F(About, AnAboutTableWithoutRowsLeavesTheViewEmptyAndTheButtonsWork)
{
    makebook::Book book = SampleCatalog();
    // Without the About row, the view stays empty and no box appears, yet the site button still
    // sends its one request.
    book.catalogAbout.reset();
    StartOn(book);
    EXPECT_TRUE(View().toPlainText().trimmed().isEmpty());
    EXPECT_TRUE(boxes_->Calls().empty());
    FormAbout->TeButtonSiteOz->Click();
    EXPECT_EQ(shell_->Requests().size(), 1u);
}

} // namespace
} // namespace spine
