// The contents tree and the section road: heading fitting, the skip of empty
// sections, the text-size step without drift, no reload of the selected node,
// and the cursor coming back on every path.

#include "ReaderFixture.h"

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/richtext/RVNative.h"
#include "platform/system/Application.h"
#include "platform/system/EInvalidIndex.h"
#include "platform/system/Registry.h"
#include "platform/system/Screen.h"
#include "reader/HeadingFit.h"
#include "reader/ReaderSettings.h"
#include "reader/UnitUser.h"
#include "reader/UnitWelCome.h"
#include "tools/makebook/BookWriter.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace folistra;
using platform::Application;
using platform::Screen;

namespace spine {
namespace {

// A section document in the stored form: a heading (style 1) and a body line
// (style 0), with its own text style table of these sizes, or with none.
QByteArray NativeDoc(const QString &body, std::optional<std::pair<int, int>> sizes)
{
    platform::TRVDocument doc;
    doc.AddTextNL(QStringLiteral("Heading"), 1, 0);
    doc.AddTextNL(body, 0, 0);
    platform::TRVStyle sheet;
    if (sizes) {
        sheet.TextStyles[0].Size = sizes->first;
        sheet.TextStyles[1].Size = sizes->second;
    } else {
        sheet.TextStyles.clear(); // an empty table is no table
        sheet.ParaStyles.clear();
    }
    return platform::TRVNative::Save(doc, sheet);
}

void AddNativeDoc(makebook::Book &book, qint64 id, const QByteArray &bytes, int section)
{
    book.AddDocument(id, bytes, section);
    book.docs.last().native = true;
}

// --- the road on a running reader ---------------------------------------------

class SectionRoad : public ReaderTest {
protected:
    void Start(const makebook::Book &book, const std::function<void()> &body)
    {
        WriteBook(book);
        ASSERT_TRUE(RunStartup([&] {
            FontSizeDelta = 0;
            loads_ = std::make_unique<QSignalSpy>(FormUser->ADOQueryTree, &platform::TADOQuery::opened);
            FormWelcome->Go(nullptr);
            body();
            loads_.reset();
        }));
    }
    static platform::TTreeView &Tree() { return *FormUser->TeTreeViewUser; }
    static void Select(int index) { Tree().SetSelected(Tree().Item(index)); }
    static int SelectedIndex() { return Tree().Selected() ? Tree().Selected()->AbsoluteIndex() : -1; }
    int Loads() const { return int(loads_->count()); }
    static void Reload() { FormUser->TreeViewUserChange(nullptr, Tree().Selected()); }
    static std::pair<int, int> SheetSizes()
    {
        return {FormUser->RVStyleText->TextStyles[0].Size, FormUser->RVStyleText->TextStyles[1].Size};
    }
    // The size the view lays the body line out at.
    static double ShownBodySize()
    {
        QTextDocument *doc = FormUser->DBRichViewText->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            if (b.text().startsWith(QStringLiteral("Body")))
                return b.begin().fragment().charFormat().fontPointSize();
        }
        return -1;
    }

    std::unique_ptr<QSignalSpy> loads_;
};

makebook::Book HeadingBook()
{
    makebook::Book book;
    const QString medium = QStringLiteral("Техническое обслуживание тормозной системы и проверка "
                                          "уровня жидкости в бачке главного цилиндра");
    QString huge;
    for (int i = 0; i < 12; ++i)
        huge += medium + QLatin1Char(' ');
    book.AddSection(QStringLiteral("Введение"));
    book.AddSection(medium);
    book.AddSection(huge);
    book.AddSection(QStringLiteral("заключение и список литературы для чтения"));
    for (int s = 0; s < 4; ++s)
        AddNativeDoc(book, s + 1, NativeDoc(QStringLiteral("Body"), std::pair(10, 14)), s);
    return book;
}

struct HeadingCase {
    int width;     // of the window
    int section;
    int minPoints; // the size shown lies in [minPoints, maxPoints]
    int maxPoints;
};

TEST_F(SectionRoad, HeadingShrinksFromTwelvePointsUntilItFits)
{
    const std::vector<HeadingCase> cases = {
        {800, 0, 12, 12},                                 // short
        {800, 1, kHeadingMinPoints + 1, 11},              // long
        {800, 2, kHeadingMinPoints, kHeadingMinPoints},   // fits at no size: the floor
        {800, 3, 12, 12},
        {400, 3, kHeadingMinPoints + 1, 11},              // the narrower window fits it again
        {400, 0, 12, 12},
    };
    Start(HeadingBook(), [&] {
        for (const HeadingCase &c : cases) {
            SCOPED_TRACE(testing::Message() << "width " << c.width << " section " << c.section);
            FormUser->SetClientWidth(c.width);
            Select(c.section == SelectedIndex() ? (c.section + 1) % 4 : c.section);
            Select(c.section);
            platform::TLabel &label = *FormUser->LabelHead;
            const platform::TPanel &bar = *FormUser->PanelHead;
            const QString caption = Tree().Item(c.section)->Text();
            EXPECT_EQ(label.Caption(), caption.toUpper());
            const int points = label.FontSize();
            EXPECT_GE(points, c.minPoints);
            EXPECT_LE(points, c.maxPoints);
            if (points > kHeadingMinPoints) {
                EXPECT_LE(label.Width(), bar.Width());
            } else {
                EXPECT_GT(label.Width(), bar.Width());
            }
            if (points < 12) { // one point more would not fit
                QFont bigger = label.font();
                bigger.setPointSize(points + 1);
                EXPECT_GT(QFontMetrics(bigger).horizontalAdvance(caption.toUpper()), bar.Width());
            }
            EXPECT_EQ(label.Top(), bar.Height() - label.Height()); // on the bottom edge
            EXPECT_EQ(label.Left(), 2);
        }
        // The tree keeps the caption's own case.
        EXPECT_EQ(Tree().Item(3)->Text(), QStringLiteral("заключение и список литературы для чтения"));
    });
}

// 0 chapter (empty)   1 section with text (9/13 pt)
// 2 chapter (empty)   3 empty  4 empty  5 pictures only  6 text (10/14 pt)  7 text without styles
// 8 last (empty)
makebook::Book RoadBook()
{
    makebook::Book book;
    const int c1 = book.AddSection(QStringLiteral("Глава первая"));
    const int s1 = book.AddSection(QStringLiteral("раздел один"), c1);
    const int c2 = book.AddSection(QStringLiteral("Глава вторая"));
    book.AddSection(QStringLiteral("пустой 1"), c2);
    book.AddSection(QStringLiteral("пустой 2"), c2);
    const int pics = book.AddSection(QStringLiteral("только рисунки"), c2);
    const int styled = book.AddSection(QStringLiteral("с текстом"), c2);
    const int plain = book.AddSection(QStringLiteral("без своих стилей"), c2);
    book.AddSection(QStringLiteral("последний"));
    AddNativeDoc(book, 1, NativeDoc(QStringLiteral("Body one"), std::pair(9, 13)), s1);
    AddNativeDoc(book, 2, NativeDoc(QStringLiteral("Body two"), std::pair(10, 14)), styled);
    AddNativeDoc(book, 3, NativeDoc(QStringLiteral("Body three"), std::nullopt), plain);
    book.AddPicture(1, QStringLiteral("Рис. 1"), TestJpeg(32, 32), pics);
    book.AddPicture(2, QStringLiteral("Рис. 2"), TestJpeg(32, 32), pics);
    return book;
}

TEST_F(SectionRoad, EmptySectionsArePassedOver)
{
    Start(RoadBook(), [&] {
        // The hand-over selected the empty chapter: its first subsection shows.
        EXPECT_EQ(SelectedIndex(), 1);
        EXPECT_EQ(Loads(), 2);
        EXPECT_TRUE(Tree().Item(0)->Expanded());
        EXPECT_EQ(FormUser->LabelHead->Caption(), QStringLiteral("РАЗДЕЛ ОДИН"));

        std::vector<int> cursors;
        Screen().OnChange = [&](int number) { cursors.push_back(number); };

        // A chapter and a run of two empty sections: passed in one step.
        loads_->clear();
        Select(2);
        EXPECT_EQ(SelectedIndex(), 5);
        EXPECT_EQ(Loads(), 2);
        EXPECT_EQ(FormUser->ADOQueryImage->RecordCount(), 2);
        EXPECT_TRUE(FormUser->DBRichViewText->Document().IsEmpty()); // pictures only: not skipped
        EXPECT_EQ(cursors, (std::vector<int>{crLoadDoc, platform::crDefault}));

        // Stepping back onto an empty section ends on the next non-empty one.
        loads_->clear();
        Select(4);
        EXPECT_EQ(SelectedIndex(), 5);
        EXPECT_EQ(Loads(), 2);

        // The empty last section stays shown.
        loads_->clear();
        cursors.clear();
        Select(8);
        EXPECT_EQ(SelectedIndex(), 8);
        EXPECT_EQ(Loads(), 1);
        EXPECT_TRUE(FormUser->DBRichViewText->Document().IsEmpty());
        EXPECT_EQ(FormUser->LabelHead->Caption(), QStringLiteral("ПОСЛЕДНИЙ"));
        EXPECT_EQ(cursors, (std::vector<int>{crLoadDoc, platform::crDefault}));
        Screen().OnChange = nullptr;
    });
    EXPECT_TRUE(boxes_.Calls().empty());
}

TEST_F(SectionRoad, TextSizeStepDoesNotDrift)
{
    Start(RoadBook(), [&] {
        using Sizes = std::pair<int, int>;
        FontSizeDelta = 2;
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            Select(6);
            EXPECT_EQ(SheetSizes(), Sizes(12, 16));
            EXPECT_EQ(ShownBodySize(), 12);
            Select(1);
            EXPECT_EQ(SheetSizes(), Sizes(11, 15));
            // No style table of its own (a stream without one, a section
            // with pictures only): the last table brought, stepped once.
            Select(6);
            Select(7);
            EXPECT_EQ(SheetSizes(), Sizes(12, 16));
            Reload();
            Reload();
            EXPECT_EQ(SheetSizes(), Sizes(12, 16));
            Select(5);
            EXPECT_EQ(SheetSizes(), Sizes(12, 16));
        }
        FontSizeDelta = -2;
        Select(6);
        for (int round = 0; round < 3; ++round) {
            Reload();
            EXPECT_EQ(SheetSizes(), Sizes(8, 12));
            EXPECT_EQ(ShownBodySize(), 8);
        }
        Select(7);
        Reload();
        EXPECT_EQ(SheetSizes(), Sizes(8, 12));
        Select(6);
        FontSizeDelta = 0;
        Reload();
        EXPECT_EQ(SheetSizes(), Sizes(10, 14)); // the document's own sizes
        EXPECT_EQ(ShownBodySize(), 10);
    });
}

TEST_F(SectionRoad, SelectingTheSelectedNodeLoadsNothing)
{
    Start(RoadBook(), [&] {
        Select(6);
        loads_->clear();
        Select(6);
        EXPECT_EQ(Loads(), 0);

        QWidget *viewport = Tree().viewport();
        const QPoint selected = Tree().visualItemRect(Tree().Item(6)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, selected);
        EXPECT_EQ(Loads(), 0);
        const QPoint other = Tree().visualItemRect(Tree().Item(1)).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, other);
        EXPECT_EQ(Loads(), 1);
        EXPECT_EQ(SelectedIndex(), 1);
    });
}

TEST_F(SectionRoad, CursorComesBackWhenAStepFails)
{
    Start(RoadBook(), [&] {
        // A cipher key setting that cannot be read makes the document step fail.
        platform::TRegistry registry(registryFile_);
        registry.SetRootKey(platform::HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKey(QLatin1String(kReaderSettingsKey), true));
        registry.WriteInteger(QLatin1String(kContentKeyValue), 7);

        EXPECT_THROW(Select(6), platform::ERegistryException);
        EXPECT_EQ(Screen().Cursor(), platform::crDefault);

        // From the user: the standard error box, and the program goes on.
        const QPoint other = Tree().visualItemRect(Tree().Item(1)).center();
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, other);
        ASSERT_EQ(boxes_.Calls().size(), 1u);
        EXPECT_EQ(boxes_.Calls()[0].icon(), platform::MB_ICONERROR);
        EXPECT_EQ(Screen().Cursor(), platform::crDefault);
    });
}

} // namespace
} // namespace spine
