// The favourites window: the bookmarks in the store's order, Go and a double
// click select the section, Delete removes the canonical name, and a name
// that is not a decimal integer stops the listing with the error box.

#include "ReaderFixture.h"

#include "platform/system/Application.h"
#include "platform/system/Registry.h"
#include "reader/ReaderSettings.h"
#include "reader/UnitFavorites.h"
#include "reader/UnitUser.h"
#include "reader/UnitWelCome.h"

#include <QTest>

#include <utility>
#include <vector>

using namespace folistra;

namespace spine {
namespace {

// Eight sections with text: 0 "Глава 1", 1 "Раздел 1.1", 2 "Глава 2", ...
makebook::Book FavoritesBook()
{
    // Starts from SmallBook with its sections and documents removed, so the section indexes 0 to 7
    // are exactly the captions below.
    makebook::Book book = SmallBook();
    book.sections.clear();
    book.docs.clear();
    const QStringList captions = {"Глава 1", "Раздел 1.1", "Глава 2", "Раздел 2.1",
                                  "Раздел 2.2", "Глава 3", "Глава 4", "Глава 5"};
    // Parent index per caption, with -1 meaning top level. Sections 1, 3 and 4 hang under 0, 2 and
    // 2.
    const std::vector<int> parents = {-1, 0, -1, 2, 2, -1, -1, -1};
    for (int i = 0; i < captions.size(); ++i) {
        book.AddSection(captions[i], parents[i]);
        // Document ids start at 100; document 100 + i holds "Text i" and is attached to section i.
        book.AddDocument(100 + i,
                         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Text " + QByteArray::number(i)
                             + "\\par}",
                         i);
    }
    return book;
}

class Favorites : public ReaderTest {
protected:
    using Entry = std::pair<QString, QVariant>; // name, string or integer data

    // Writes the bookmarks as another tool would; nothing writes no key.
    void Store(const std::vector<Entry> &entries)
    {
        platform::TRegistry registry(registryFile_);
        // The favourites live under HKEY_LOCAL_MACHINE, so each helper sets that root before
        // opening the key.
        registry.SetRootKey(platform::HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey(QLatin1String(kFavoritesKey), true));
        for (const Entry &e : entries) {
            // A QVariant holding an int is written as an integer value and anything else as a
            // string. Integers are used only to plant a value of the wrong type.
            if (e.second.typeId() == QMetaType::Int)
                registry.WriteInteger(e.first, e.second.toInt());
            else
                registry.WriteString(e.first, e.second.toString());
        }
    }
    void ClearStore()
    {
        platform::TRegistry registry(registryFile_);
        registry.SetRootKey(platform::HKEY_LOCAL_MACHINE);
        // The leading backslash makes the path absolute from the root, and deleting the key
        // removes every value under it.
        registry.DeleteKey(QStringLiteral("\\") + QLatin1String(kFavoritesKey));
    }
    QStringList StoredNames() const
    {
        platform::TRegistry registry(registryFile_);
        registry.SetRootKey(platform::HKEY_LOCAL_MACHINE);
        // Opens without creating, so reading the names never makes the key appear. The names come
        // back in the store's order.
        registry.OpenKey(QLatin1String(kFavoritesKey), false);
        return registry.GetValueNames();
    }
    void Run(const std::function<void()> &body)
    {
        WriteBook(FavoritesBook());
        ASSERT_TRUE(RunStartup([&] {
            FormWelcome->Go(nullptr);
            body();
        }));
    }
    static platform::TTeListBox &List() { return *FormFavorites->TeListBoxFavorites; }
    static QStringList Lines()
    {
        QStringList lines;
        for (int i = 0; i < List().Count(); ++i)
            lines << List().ItemText(i);
        return lines;
    }
    // ItemData of each line holds the section index taken from the value's name, e.g. 7 for the
    // name "0007".
    static QList<int> Indexes()
    {
        QList<int> indexes;
        for (int i = 0; i < List().Count(); ++i)
            indexes << List().ItemData(i);
        return indexes;
    }
    static int SelectedSection()
    {
        platform::TTreeNode *node = FormUser->TeTreeViewUser->Selected();
        // Gives -1 when the tree has no selected node.
        return node ? node->AbsoluteIndex() : -1;
    }
    static void DoubleClickLine(int line)
    {
        QListWidgetItem *item = List().item(line);
        const QPoint at = List().visualItemRect(item).center();
        // A single click first selects the line, then the double click on the same point acts on
        // it.
        QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(Favorites, TheWindowAsDesigned)
{
    Run([&] {
        FormFavorites->Show();
        EXPECT_EQ(FormFavorites->Caption(), QStringLiteral("Избранное"));
        EXPECT_EQ(FormFavorites->ClientWidth(), 448);
        EXPECT_EQ(FormFavorites->ClientHeight(), 357);
        EXPECT_EQ(List().Width(), 345);
        // The list is as tall as the client area.
        EXPECT_EQ(List().Height(), 357);
        EXPECT_EQ(FormFavorites->TeButtonGo->Caption(), QStringLiteral("Перейти"));
        EXPECT_EQ(FormFavorites->TeButtonDel->Caption(), QStringLiteral("Удалить"));
        // Not modal, so the main window stays usable while the favourites window is open.
        EXPECT_FALSE(FormFavorites->Modal());
    });
}

TEST_F(Favorites, WithoutTheKeyTheListIsEmptyAndGoAndDeleteDoNothing)
{
    Run([&] {
        FormFavorites->Show();
        EXPECT_EQ(List().Count(), 0);
        const int before = SelectedSection();
        // With no key, no line exists to select: Go and Delete change neither the tree nor the
        // store, and show no box.
        FormFavorites->TeButtonGo->click();
        FormFavorites->TeButtonDel->click();
        EXPECT_EQ(SelectedSection(), before);
        EXPECT_TRUE(boxes_.Calls().empty());
        // Nothing was written: the key still does not exist.
        platform::TRegistry registry(registryFile_);
        registry.SetRootKey(platform::HKEY_LOCAL_MACHINE);
        EXPECT_FALSE(registry.KeyExists(QStringLiteral("\\") + QLatin1String(kFavoritesKey)));
    });
}

TEST_F(Favorites, TheListFollowsTheStoreOrderWithEqualCaptionsAndLeadingZeros)
{
    // Store order is not numeric order, two bookmarks share the caption "Раздел", and "0007" must
    // give index 7. The list keeps all five lines in the order written.
    Store({{"5", "Глава 3"}, {"0", "Глава 1"}, {"3", "Раздел"}, {"4", "Раздел"}, {"0007", "Глава 5"}});
    Run([&] {
        FormFavorites->Show();
        EXPECT_EQ(Lines(), QStringList({"Глава 3", "Глава 1", "Раздел", "Раздел", "Глава 5"}));
        EXPECT_EQ(Indexes(), QList<int>({5, 0, 3, 4, 7}));
        // After showing, no line is selected.
        EXPECT_EQ(List().ItemIndex(), -1);
        EXPECT_TRUE(boxes_.Calls().empty());

        // A bookmark stored meanwhile shows at the next showing only.
        Store({{"2", "Глава 2"}});
        // The list is filled only when the window is shown. The new value appears after Close and
        // Show, appended as the sixth line.
        EXPECT_EQ(List().Count(), 5);
        FormFavorites->Close();
        FormFavorites->Show();
        EXPECT_EQ(List().Count(), 6);
        EXPECT_EQ(List().ItemText(5), QStringLiteral("Глава 2"));
    });
}

TEST_F(Favorites, GoAndADoubleClickSelectTheSectionAndTheWindowStays)
{
    Store({{"5", "Глава 3"}, {"3", "Раздел 2.1"}, {"0007", "Глава 5"}});
    Run([&] {
        FormFavorites->Show();
        List().SetItemIndex(0);
        FormFavorites->TeButtonGo->click();
        EXPECT_EQ(SelectedSection(), 5);
        // The heading shows the section's caption in capitals.
        EXPECT_EQ(FormUser->LabelHead->Caption(), QStringLiteral("ГЛАВА 3"));

        DoubleClickLine(1);
        EXPECT_EQ(SelectedSection(), 3);
        EXPECT_TRUE(FormFavorites->isVisible());

        // A name with leading zeros is followed by its number.
        List().SetItemIndex(2);
        FormFavorites->TeButtonGo->click();
        EXPECT_EQ(SelectedSection(), 7);
        EXPECT_TRUE(boxes_.Calls().empty());
    });
}

TEST_F(Favorites, GoingToAnIndexTheTreeLacksReportsItAndChangesNothing)
{
    // Index 42 is past the eight sections. Go reports "Invalid index" once and leaves the tree's
    // selection as it was.
    Store({{"42", "Пропавший раздел"}});
    Run([&] {
        FormFavorites->Show();
        const int before = SelectedSection();
        List().SetItemIndex(0);
        FormFavorites->TeButtonGo->click();
        EXPECT_EQ(SelectedSection(), before);
        ASSERT_EQ(boxes_.Calls().size(), 1u);
        EXPECT_EQ(boxes_.Calls()[0].text, QStringLiteral("Invalid index"));
    });
}

TEST_F(Favorites, DeleteRemovesTheCanonicalNameAndTheLineOnly)
{
    Store({{"5", "Глава 3"}, {"0007", "Глава 5"}, {"3", "Раздел 2.1"}});
    Run([&] {
        // Section 5 is selected first, so the test can show that deleting the bookmark for section
        // 5 leaves the main window on it.
        FormUser->TeTreeViewUser->SetSelected(FormUser->TeTreeViewUser->Item(5));
        FormFavorites->Show();
        List().SetItemIndex(0);
        FormFavorites->TeButtonDel->click();
        EXPECT_EQ(Lines(), QStringList({"Глава 5", "Раздел 2.1"}));
        EXPECT_EQ(StoredNames(), QStringList({"0007", "3"}));
        // The main window keeps its section; no line is selected any more,
        // so a second click deletes nothing.
        EXPECT_EQ(SelectedSection(), 5);
        EXPECT_EQ(List().ItemIndex(), -1);
        FormFavorites->TeButtonDel->click();
        EXPECT_EQ(List().Count(), 2);

        // "7" is not the name "0007": the line goes, the value stays and
        // comes back at the next showing.
        List().SetItemIndex(0);
        FormFavorites->TeButtonDel->click();
        EXPECT_EQ(Lines(), QStringList({"Раздел 2.1"}));
        EXPECT_EQ(StoredNames(), QStringList({"0007", "3"}));
        FormFavorites->Close();
        FormFavorites->Show();
        // Showing again rereads the store, so the undeleted "0007" bookmark returns first.
        EXPECT_EQ(Lines(), QStringList({"Глава 5", "Раздел 2.1"}));
        EXPECT_TRUE(boxes_.Calls().empty());
    });
}

TEST_F(Favorites, ANameThatIsNoDecimalIntegerStopsTheListingThere)
{
    const struct {
        const char *name;
        const char *message;
    } cases[] = {
        {"x1", "'x1' is not a valid integer value"},
        {"0x10", "'0x10' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"99999999999", "'99999999999' is not a valid integer value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        boxes_.Clear();
        // The key is emptied before storing, so only this case's three values are listed.
        ClearStore();
        // The bad name sits between "2" and "3". The listing stops at it, so only the first
        // bookmark is shown, the window stays open and one box appears.
        Store({{"2", "Глава 2"}, {QString::fromUtf8(c.name), "Плохое имя"}, {"3", "Раздел 2.1"}});
        Run([&] {
            FormFavorites->Show();
            EXPECT_TRUE(FormFavorites->isVisible());
            EXPECT_EQ(Lines(), QStringList({"Глава 2"}));
            ASSERT_EQ(boxes_.Calls().size(), 1u);
            EXPECT_EQ(boxes_.Calls()[0].text, QString::fromUtf8(c.message));
            // The box's caption is the application's title.
            EXPECT_EQ(boxes_.Calls()[0].caption, platform::Application().Title());
        });
    }
}

TEST_F(Favorites, AValueThatIsNoStringStopsTheListingThere)
{
    // An integer under "3" stops the listing there with a data-type message, so the valid "4" is
    // never reached.
    Store({{"2", "Глава 2"}, {"3", QVariant(17)}, {"4", "Раздел 2.2"}});
    Run([&] {
        FormFavorites->Show();
        EXPECT_EQ(Lines(), QStringList({"Глава 2"}));
        ASSERT_EQ(boxes_.Calls().size(), 1u);
        EXPECT_EQ(boxes_.Calls()[0].text, QStringLiteral("Invalid data type for '3'"));
    });
}

TEST_F(Favorites, AHandWrittenStoreIsListedAsFarAsItIsSound)
{
    // A line the store cannot read is skipped, and kept when the window deletes.
    Run([&] {
        QFile file(registryFile_);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Raw lines are appended to the store file after start-up and before the first showing.
        // The second line lacks its closing quote.
        file.write("[HKEY_LOCAL_MACHINE\\Software\\vordane\\folistra\\favorites]\n"
                   "\"1\"=\"Раздел 1.1\"\n"
                   "\"6\"=\"unterminated\n"
                   "\"6\"=\"Глава 4\"\n");
        file.close();
        FormFavorites->Show();
        // The unterminated line is skipped. "6" is still listed, from the sound line that follows
        // it.
        EXPECT_EQ(Lines(), QStringList({"Раздел 1.1", "Глава 4"}));
        List().SetItemIndex(0);
        FormFavorites->TeButtonDel->click();
        EXPECT_EQ(StoredNames(), QStringList({"6"}));
        QFile again(registryFile_);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        // The unreadable line is still in the file after the delete has changed the store.
        EXPECT_TRUE(again.readAll().contains("\"6\"=\"unterminated\n"));
        EXPECT_TRUE(boxes_.Calls().empty());
    });
}

} // namespace
} // namespace spine
