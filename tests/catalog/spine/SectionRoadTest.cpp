// The section road: heading, text, pictures, characteristics, the text
// column's state, text sizes, copying and the links of the text view.

#include "CatalogFixture.h"

#include "catalog/DrawnPictures.h"
#include "catalog/UnitUser.h"

#include "platform/data/TADOQuery.h"
#include "tests/platform/richtext_view/Fixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

using namespace spine;
using vitrane::FormUser;

// The point size the text view shows `text` in.
qreal ShownSize(platform::TRichView *view, const QString &text)
{
    QTextCursor hit = view->document()->find(text);
    if (hit.isNull())
        return -1;
    return hit.charFormat().font().pointSizeF();
}

class SectionRoad : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        StartOnSample();
        FormUser->Show(); // the hand-over's state: the user works in it
    }
    int TextWidth() const { return FormUser->PanelText->Width(); }
    bool TextOpen() const { return FormUser->TeCheckBoxShowText->Checked(); }
};

TEST_F(SectionRoad, TextColumnFollowsTheKindOfSectionOnlyThroughItsCheckBox)
{
    // Creation loaded a top-level section: the column is collapsed, its
    // creation width saved.
    ASSERT_EQ(TextWidth(), vitrane::kCollapsedColumnWidth);
    ASSERT_EQ(vitrane::TextWidthSaved, 459);

    enum Act { SelectNode, SetWidth, ClickBox };
    struct Step {
        const char *what;
        Act act;
        int arg;   // node index or width
        int width; // expected text column width afterwards
        int saved; // expected TextWidthSaved afterwards
    };
    const Step steps[] = {
        {"a child reopens the column at its saved width", SelectNode, kBriz, 459, 459},
        {"the user widens it", SetWidth, 300, 300, 459},
        {"a top-level section collapses it and saves the width", SelectNode, kSuv, 15, 300},
        {"a second top-level section changes nothing", SelectNode, kTrucks, 15, 300},
        {"a child reopens it", SelectNode, kUragan, 300, 300},
        {"collapsed by hand", ClickBox, 0, 15, 300},
        {"the next child reopens it", SelectNode, kSokol, 300, 300},
        {"a top-level section collapses it", SelectNode, kBuses, 15, 300},
        {"opened by hand on a top-level section", ClickBox, 0, 300, 300},
        {"the next top-level section collapses it", SelectNode, kCars, 15, 300},
    };
    for (const Step &step : steps) {
        switch (step.act) {
        case SelectNode:
            Select(step.arg);
            break;
        case SetWidth:
            FormUser->PanelText->SetWidth(step.arg);
            break;
        case ClickBox:
            QTest::mouseClick(FormUser->TeCheckBoxShowText, Qt::LeftButton);
            break;
        }
        EXPECT_EQ(TextWidth(), step.width) << step.what;
        EXPECT_EQ(vitrane::TextWidthSaved, step.saved) << step.what;
        EXPECT_EQ(TextOpen(), step.width != vitrane::kCollapsedColumnWidth) << step.what;
    }
    EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(SectionRoad, ReopenedColumnShowsTheNewDocumentFromItsLeftEdge)
{
    // The document loads while the column is still collapsed (the road opens
    // it afterwards); a view scrolled sideways there must not stay so.
    ASSERT_FALSE(TextOpen());
    Select(kSokol);
    const QScrollBar *bar = FormUser->DBRichViewText->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the document is wider than the view";
    EXPECT_EQ(bar->value(), 0);
}

// WCAG's relative luminance and contrast ratio of two colours.
double Luminance(QColor c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(TextBackground, AQuietDarkTileThatEveryTextStyleReadsOn)
{
    const QImage tile = vitrane::TextBackgroundTile().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(tile.isNull());
    QColor brightest(0, 0, 0);
    int darkest = 255;
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) {
            const QColor c = tile.pixelColor(x, y);
            if (Luminance(c) > Luminance(brightest))
                brightest = c;
            darkest = std::min(darkest, c.value());
        }
    EXPECT_LT(darkest, brightest.value()) << "a texture, not a flat colour";
    EXPECT_LE(brightest.value(), 32) << "near black";
    // Every colour of the design sheet keeps the strongest contrast grade
    // (7:1) on the tile's brightest point.
    for (const platform::TRVTextStyle &style : vitrane::TFormUser::DesignTextStyles())
        EXPECT_GE(Contrast(style.Color, brightest), 7.0) << style.StyleName.toStdString();
}

TEST_F(SectionRoad, TheTextStandsOnTheTiledBackground)
{
    Select(kBriz); // a child section: the text column is open
    platform::TRichView *view = FormUser->DBRichViewText;
    const QImage tile = vitrane::TextBackgroundTile().convertToFormat(QImage::Format_RGB32);
    const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(shown.height(), 2 * tile.height());
    // Below the short text the background shows bare, tiled from the
    // viewport's corner.
    int differing = 0;
    const int top = shown.height() - tile.height();
    for (int y = top; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != tile.pixel(x % tile.width(), y % tile.height());
    EXPECT_EQ(differing, 0);
}

TEST_F(SectionRoad, HeadingIsABlankAndTheCaptionAsStored)
{
    Select(kUragan);
    const QString expected = QStringLiteral(" ") + kCaptions[kUragan];
    EXPECT_EQ(FormUser->LabelCompany->Caption(), expected);
    // The label grows with its text; it is not fitted into the head bar.
    EXPECT_EQ(FormUser->LabelCompany->Width(), FormUser->LabelCompany->TextExtent().width());
}

TEST_F(SectionRoad, EachSectionLoadsItsRowsAndOnlyTheFirstDocument)
{
    Select(kBriz);
    const QString shown = FormUser->DBRichViewText->toPlainText();
    // Only the query's first row is shown; which one that is, the database decides.
    FormUser->ADOQueryText->First();
    const QByteArray first = FormUser->ADOQueryText->FieldByName(QStringLiteral("doc")).AsBytes();
    ASSERT_EQ(FormUser->ADOQueryText->RecordCount(), 2);
    const bool firstIsFirst = first.contains("\\u1055?"); // "П" of "Первый"
    EXPECT_EQ(shown.contains(QString::fromUtf8(kBrizFirstText)), firstIsFirst);
    EXPECT_NE(shown.contains(QString::fromUtf8(kBrizSecondText)), firstIsFirst);
    EXPECT_EQ(FormUser->ADOQueryImage->RecordCount(), 1);
    EXPECT_EQ(FormUser->ADOQueryTable->RecordCount(), 0);
    EXPECT_TRUE(FormUser->TeTreeViewUser->Item(kBriz)->Selected());

    // A section without a document: an empty view, yet its rows are loaded.
    Select(kUragan);
    EXPECT_TRUE(FormUser->DBRichViewText->toPlainText().trimmed().isEmpty());
    EXPECT_EQ(FormUser->ADOQueryTable->RecordCount(), 1);
    EXPECT_EQ(FormUser->ADOQueryTable->FieldByName(QStringLiteral("modify")).AsString(),
              QStringLiteral("4.4 МТ"));
    EXPECT_EQ(vitrane::TopImageNo, 1);
    EXPECT_FALSE(vitrane::WalkBackward);

    // Selecting a node expands it.
    Select(kTrucks);
    EXPECT_TRUE(FormUser->TeTreeViewUser->Item(kTrucks)->Expanded());
}

TEST_F(SectionRoad, TextSizeStaysAcrossSections)
{
    struct SizeCase {
        platform::TTeItem *item;
        int size;
    };
    const SizeCase cases[] = {
        {FormUser->CustomItemTextLarge, vitrane::kTextSizeLarge},
        {FormUser->CustomItemTextSmall, vitrane::kTextSizeSmall},
        {FormUser->CustomItemTextMedium, vitrane::kTextSizeMedium},
    };
    const QString body = QString::fromUtf8(kBrizBodyText);
    int section = kSokol;
    for (const SizeCase &c : cases) {
        c.item->Click();
        Select(section);
        Select(kBriz); // another section after the choice
        section = section == kSokol ? kCars : kSokol;

        const auto &styles = FormUser->RVStyleText->TextStyles;
        ASSERT_EQ(styles.size(), 6) << "reading a document adds no text style";
        EXPECT_EQ(styles[0].Size, c.size) << c.item->Caption().toStdString();
        EXPECT_EQ(styles[1].Size, 11);
        EXPECT_EQ(styles[2].Size, 11);
        EXPECT_EQ(styles[3].Size, 10);
        EXPECT_EQ(styles[4].Size, 10);
        EXPECT_EQ(styles[5].Size, 10);
        EXPECT_DOUBLE_EQ(ShownSize(FormUser->DBRichViewText, body), c.size);
        for (platform::TTeItem *item : {FormUser->CustomItemTextLarge, FormUser->CustomItemTextMedium,
                                        FormUser->CustomItemTextSmall})
            EXPECT_EQ(item->Checked(), item == c.item) << item->Caption().toStdString();
    }
}

TEST_F(SectionRoad, CopyTakesTheSelectionOnly)
{
    Select(kBriz);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    FormUser->DBRichViewText->Deselect();
    FormUser->CustomItemTextCopy->Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));

    FormUser->DBRichViewText->selectAll();
    FormUser->CustomItemTextCopy->Click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QString::fromUtf8(kBrizBodyText)));
}

TEST_F(SectionRoad, EveryLinkTargetGoesToTheShell)
{
    Select(kSokol);
    platform::TDBRichView *view = FormUser->DBRichViewText;
    view->resize(500, 400);
    view->Format();
    const struct {
        const char *text;
        const char *target;
    } links[] = {{kWebLinkText, kWebLinkTarget}, {kDocLinkText, kDocLinkTarget}};
    for (const auto &link : links) {
        shell_->Clear();
        const QPoint at = fixtures::PointOf(*view, QString::fromUtf8(link.text));
        ASSERT_NE(at, QPoint(-1, -1)) << link.text;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(shell_->Requests().size(), 1u) << link.text;
        const platform::ShellRequest &r = shell_->Requests()[0];
        EXPECT_EQ(r.verb, QStringLiteral("open"));
        EXPECT_EQ(r.file, QString::fromUtf8(link.target)) << "no dispatch on doc:/img: prefixes";
        EXPECT_TRUE(r.params.isEmpty());
        EXPECT_TRUE(r.dir.isEmpty());
        EXPECT_EQ(r.showMode, platform::SW_SHOW);
    }
    // The address the view asks for is the text a click hands to the shell.
    for (int id = 0; view->GetJumpPointItemNo(id) >= 0; ++id)
        EXPECT_EQ(FormUser->DBRichViewTextURLNeeded(id), view->GetJumpTag(id));
    EXPECT_EQ(FormUser->TeTreeViewUser->Selected(), FormUser->TeTreeViewUser->Item(kSokol));
}

} // namespace
