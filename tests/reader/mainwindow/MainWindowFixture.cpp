/*
 * Builds the book the main window tests open, and the helpers they drive the window with.
 * CommandsBook replaces the sample book's sections and documents with two chapters of six
 * sections, whose texts are stored in native form. The first section holds one link per LinkTags
 * entry plus a link in a nested table. Start writes the book, runs startup, resets the text size
 * delta and passes the welcome window before running the body. Tree helpers address nodes by
 * absolute index, and JumpIdOfText maps a link's visible text back to its jump id.
 */
#include "MainWindowFixture.h"

#include "platform/richtext/RVNative.h"
#include "reader/UnitUser.h"
#include "reader/UnitWelCome.h"

#include <QApplication>

using namespace folistra;

namespace mainwindow {

namespace {

// Style indexes used when building the documents: normal, heading and link, the same indexes the
// tests check on the text view.
constexpr int kNormal = 0;
constexpr int kHeading = 1;
constexpr int kJump = 4;

// Every style gets the body size and the heading style the heading size. The tests compare the
// view's sizes with these bases plus the delta.
platform::TRVStyle StoredSheet()
{
    platform::TRVStyle sheet;
    for (platform::TRVTextStyle &style : sheet.TextStyles)
        style.Size = kBodyPoints;
    sheet.TextStyles[kHeading].Size = kHeadingPoints;
    return sheet;
}

QByteArray Stored(const platform::TRVDocument &doc)
{
    return platform::TRVNative::Save(doc, StoredSheet());
}

QByteArray TextDoc(const QString &title, int lines)
{
    platform::TRVDocument doc;
    doc.AddTextNL(title, kHeading, 0);
    for (int i = 0; i < lines; ++i)
        doc.AddTextNL(QStringLiteral("%1, строка %2").arg(title).arg(i), kNormal, 0);
    return Stored(doc);
}

QByteArray LinksDoc()
{
    platform::TRVDocument doc;
    doc.AddTextNL(QStringLiteral("Ссылки"), kHeading, 0);
    const QStringList tags = LinkTags();
    // AddTextNL starts a new line with "see ", and AddText appends "link i" on that line in the
    // link style with the i-th tag. So link i carries LinkTags()[i].
    for (int i = 0; i < tags.size(); ++i) {
        doc.AddTextNL(QStringLiteral("see "), kNormal, 0);
        doc.AddText(QStringLiteral("link %1").arg(i), kJump, tags[i]);
    }
    // A 1 by 2 table whose second cell holds a 1 by 1 table, putting the deep link two tables
    // down.
    platform::TRVTable &outer = doc.AddTable(1, 2);
    outer.Cell(0, 0)->Document().AddTextNL(QStringLiteral("outer cell"), kNormal, 0);
    platform::TRVTable &inner = outer.Cell(0, 1)->Document().AddTable(1, 1);
    inner.Cell(0, 0)->Document().AddTextNL(QStringLiteral("deep link"), kJump, 0,
                                           QString::fromLatin1(kDeepLinkTag));
    // Filler lines make the section taller than the view so it can be scrolled.
    for (int i = 0; i < 40; ++i)
        doc.AddTextNL(QStringLiteral("filler %1").arg(i), kNormal, 0);
    return Stored(doc);
}

// Marks the document just added as native, matching how Stored saved its bytes.
void AddStored(makebook::Book &book, qint64 id, const QByteArray &bytes, int section)
{
    book.AddDocument(id, bytes, section);
    book.docs.last().native = true;
}

} // namespace

// The order is the row order of the tests' link table, and entry i is the tag of "link i". The
// empty entry is a link with no tag.
QStringList LinkTags()
{
    return {
        QStringLiteral("doc:3"), QStringLiteral("doc 3"), QStringLiteral("docX3"),
        QStringLiteral("DOC:3"), QStringLiteral("img:2"), QStringLiteral("img#2"),
        QStringLiteral("http://example.org/a b"), QString(), QStringLiteral("do"),
        QStringLiteral("doc:"), QStringLiteral("doc:x"), QStringLiteral("doc:3;drop"),
        QStringLiteral("doc:99999999999"), QStringLiteral("doc: 3"), QStringLiteral("doc:7"),
        QStringLiteral("doc:6"), QStringLiteral("doc:-1"), QStringLiteral("img:x"),
    };
}

makebook::Book CommandsBook()
{
    makebook::Book book = spine::SmallBook();
    // The sample book's sections and documents are dropped and the rest is kept.
    book.docs.clear();
    book.sections.clear();
    const int a = book.AddSection(QStringLiteral("Глава A"));
    const int a1 = book.AddSection(QStringLiteral("Раздел A1"), a);
    const int a1a = book.AddSection(QStringLiteral("Пункт A1a"), a1);
    const int a2 = book.AddSection(QStringLiteral("Раздел A2"), a);
    const int b = book.AddSection(QStringLiteral("Глава B"));
    const int b1 = book.AddSection(QStringLiteral("Раздел B1"), b);
    AddStored(book, 1, LinksDoc(), a);
    AddStored(book, 2, TextDoc(QStringLiteral("Раздел A1"), 150), a1);
    AddStored(book, 3, TextDoc(QStringLiteral("Пункт A1a"), 3), a1a);
    AddStored(book, 4, TextDoc(QStringLiteral("Раздел A2"), 3), a2);
    AddStored(book, 5, TextDoc(QStringLiteral("Глава B"), 3), b);
    AddStored(book, 6, TextDoc(QStringLiteral("Раздел B1"), 3), b1);
    AddStored(book, 7, TextDoc(QStringLiteral("Ничей"), 1), -1);
    // Document 6 is attached to Раздел A2 as well as Раздел B1, giving doc:6 two sections.
    // Document 7, with section −1, belongs to none.
    book.sections[a2].docs.append(6);
    book.AddPicture(2, QStringLiteral("Рис. 2"), spine::TestJpeg(40, 30), b1);
    return book;
}

void MainWindowTest::Start(const makebook::Book &book, const std::function<void()> &body)
{
    WriteBook(book);
    ASSERT_TRUE(RunStartup([&] {
        // The delta is shared, so it is reset here to keep an earlier test's text size out.
        FontSizeDelta = 0;
        FormWelcome->Go(nullptr);
        // Events posted by Go are handled before the body runs.
        QApplication::processEvents();
        body();
    }));
}

platform::TTreeView &MainWindowTest::Tree()
{
    return *FormUser->TeTreeViewUser;
}

void MainWindowTest::Select(int index)
{
    Tree().SetSelected(Tree().Item(index));
}

int MainWindowTest::SelectedIndex()
{
    // Returns −1 when nothing is selected.
    return Tree().Selected() ? Tree().Selected()->AbsoluteIndex() : -1;
}

QString MainWindowTest::Heading()
{
    return FormUser->LabelHead->Caption();
}

int MainWindowTest::JumpIdOfText(const QString &text)
{
    platform::TteDBRichView &view = *FormUser->DBRichViewText;
    const int count = view.Document().LinkCount(view.Style());
    // Walks the jump ids of the view's document and returns the first whose item text equals text,
    // skipping invalid locations. Returns −1 when none matches.
    for (int id = 0; id < count; ++id) {
        const platform::TRVItemRef ref = view.GetJumpPointLocation(id);
        if (ref.IsValid() && ref.Item().Text == text)
            return id;
    }
    return -1;
}

} // namespace mainwindow
