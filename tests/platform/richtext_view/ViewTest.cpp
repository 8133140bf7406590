// The viewer: links, cursor, clicks, selection and copies, loading and formatting.

#include "Fixtures.h"

#include "platform/jpeg/JPEGEncoder.h"
#include "platform/richtext/RVEditor.h"
#include "platform/richtext/RVNative.h"
#include "platform/richtext/RichView.h"
#include "platform/system/MemoryStream.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <QTextTable>
#include <gtest/gtest.h>

#include <limits>

using namespace platform;
using namespace fixtures;

namespace {

// One link of the linked document: its visible text, the tag it carries and the top-level item
// holding it. For a link inside a table cell, that item is the table.
struct LinkCase {
    const char *text;
    const char *tag;
    int topItem;    // the top-level item holding the link
};

class LinkClick : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkClick, JumpIdLeadsToItemAndTag)
{
    const LinkCase &c = GetParam();
    TRichView view;
    view.Document() = LinkedDocument();
    ShowFormatted(view);
    int jumped = -1;
    view.OnJump = [&](int id) { jumped = id; };

    // The assertion treats (-1, -1) as the text not being found.
    const QPoint at = PointOf(view, c.text);
    ASSERT_NE(at, QPoint(-1, -1));
    // Hovering comes before the click so that the hand cursor can be checked over the link itself.
    MoveTo(view.viewport(), at);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
    Click(view.viewport(), at);

    // jumped stays -1 unless OnJump fired with the link's id.
    ASSERT_GE(jumped, 0);
    EXPECT_EQ(view.GetJumpTag(jumped), c.tag);
    // The same id resolves three ways: to the tag, to the innermost item (the cell's own text item
    // for cell links), and to the top-level item number (2, the table, for both cell links).
    const TRVItemRef ref = view.GetJumpPointLocation(jumped);
    ASSERT_TRUE(ref.IsValid());
    EXPECT_EQ(ref.Item().Text, c.text);
    EXPECT_EQ(view.GetJumpPointItemNo(jumped), c.topItem);
}

INSTANTIATE_TEST_SUITE_P(TopAndCells, LinkClick,
                         ::testing::Values(LinkCase{"top link", "doc:1", 1},
                                           LinkCase{"cell link", "img:7", 2},
                                           LinkCase{"deep link", "http://example.org/", 2}));

// Walks every rendered fragment and decodes each anchor's href back into a jump id. Every decoded
// id must resolve to an item with the same text, and the anchor count must equal the model's link
// count, so no link is drawn twice or dropped.
TEST(RichView, EveryAnchorNumbersItsLinkAsTheModelDoes)
{
    TRichView view;
    view.Document() = LinkedDocument();
    view.Format();
    int anchors = 0;
    for (QTextBlock b = view.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isAnchor())
                continue;
            ++anchors;
            const int id = TRVRender::JumpIdFromHref(f.anchorHref());
            const TRVItemRef ref = view.GetJumpPointLocation(id);
            ASSERT_TRUE(ref.IsValid()) << id;
            EXPECT_EQ(ref.Item().Text, it.fragment().text());
        }
    EXPECT_EQ(anchors, view.Document().LinkCount(view.Style()));
}

// OnJump clears and refills the view while the click on the old link is still being handled.
TEST(RichView, ALinkMayReplaceTheDocumentFromItsOwnClick)
{
    // The reader's section links load another section into the same view
    // while the click is still being handled.
    TRichView view;
    view.Document() = LinkedDocument();
    ShowFormatted(view);
    int clicks = 0;
    view.OnClick = [&] {
        ++clicks;
        view.Deselect();
    };
    view.OnJump = [&](int) {
        view.Clear();
        view.AddNL("another section", kNormal, 0);
        view.ScrollTo(0);
        view.Format();
    };
    Click(view.viewport(), PointOf(view, "deep link"));
    EXPECT_EQ(view.document()->toPlainText(), "another section");
    // The click handler must still run exactly once, although the document it was clicked in is
    // gone.
    EXPECT_EQ(clicks, 1);
    // Once the view is refilled with plain text, jump id 0 from the replaced document no longer
    // resolves.
    EXPECT_FALSE(view.GetJumpPointLocation(0).IsValid());
}

// A click on text that is not a link shows no hand cursor and fires only OnClick, never OnJump.
TEST(RichView, PlainTextShowsNoHandAndClickReportsAClick)
{
    TRichView view;
    view.Document() = LinkedDocument();
    ShowFormatted(view);
    int clicks = 0;
    int jumps = 0;
    view.OnClick = [&] { ++clicks; };
    view.OnJump = [&](int) { ++jumps; };
    const QPoint at = PointOf(view, "plain cell");
    MoveTo(view.viewport(), at);
    EXPECT_NE(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
    Click(view.viewport(), at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(jumps, 0);
}

// Runs the same drag with rvoAllowSelection on and off: only the first makes a selection, and
// Deselect leaves none in either case.
TEST(RichView, SelectionOnlyWhenAllowed)
{
    for (const bool allowed : {true, false}) {
        TRichView view;
        view.SetOptions(allowed ? rvoAllowSelection : 0u);
        view.Document() = LinkedDocument();
        ShowFormatted(view);
        // The drag starts 20 pixels left of "Intro" so that it begins before the first character.
        Drag(view.viewport(), PointOf(view, "Intro") - QPoint(20, 0), PointOf(view, "needle after"));
        EXPECT_EQ(view.SelectionExists(), allowed);
        view.Deselect();
        EXPECT_FALSE(view.SelectionExists());
    }
}

// Selects length characters, starting from characters into the first match of within; the ASSERT
// ends the helper early if there is no match.
void Select(TRichView &view, const QString &within, int from, int length)
{
    // find returns a cursor that selects the match, or a null cursor when the text is absent.
    QTextCursor c = view.document()->find(within);
    ASSERT_FALSE(c.isNull());
    const int start = c.selectionStart() + from;
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    view.setTextCursor(c);
}

TEST(RichView, CopyPutsTextRtfAndNativeWithLinkTargets)
{
    TRichView view;
    view.Document() = LinkedDocument();
    view.Format();
    std::vector<int> asked;
    view.OnURLNeeded = [&](int id) {
        asked.push_back(id);
        return "url:" + view.GetJumpTag(id);
    };
    // "ntro " and "top li": across two runs of the first paragraph.
    QTextCursor c = view.document()->find("Intro");
    // The selection starts one character into "Intro"; 11 characters cover "ntro " (5) plus "top
    // li" (6).
    c.setPosition(c.selectionStart() + 1);
    c.setPosition(c.position() + 11, QTextCursor::KeepAnchor);
    view.setTextCursor(c);
    // CopyDef fills the clipboard with plain text, RTF and the native format. For the RTF it asks
    // OnURLNeeded once per link in the selection, here only id 0 for the cut-off link, and writes
    // the returned text into the RTF.
    view.CopyDef();

    const QMimeData *mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), "ntro top li");
    const QByteArray rtf = mime->data("text/rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf"));
    EXPECT_TRUE(rtf.contains("url:doc:1"));
    EXPECT_EQ(asked, std::vector<int>{0});

    // The native copy keeps the two runs as two items, and the partial link keeps its tag.
    const TRvfReadResult native = TRVNative::Load(mime->data(TRichView::NativeMimeType));
    ASSERT_TRUE(native.Ok) << native.Error.toStdString();
    ASSERT_EQ(native.Document.ItemCount(), 2);
    EXPECT_EQ(native.Document.GetItemText(0), "ntro ");
    EXPECT_EQ(native.Document.GetItemText(1), "top li");
    EXPECT_EQ(native.Document.GetItemTag(1), "doc:1");
}

// The selection lies inside one table cell, and the copy must hold only that part of the cell.
TEST(RichView, CopyInsideOneCellTakesThatCellsPartAndAsksWithTheViewsJumpIds)
{
    TRichView view;
    view.Document() = LinkedDocument();
    view.Format();
    std::vector<int> asked;
    view.OnURLNeeded = [&](int id) {
        asked.push_back(id);
        return view.GetJumpTag(id);
    };
    // From one character into "see ", 7 characters cover "ee " (3) plus "cell" (4).
    Select(view, "see ", 1, 7); // "ee cell"
    TMemoryStream rtf;
    // With true, only the selection is written. OnURLNeeded is asked with 1, the cell link's id
    // across the whole view, not a number counted inside the cell.
    ASSERT_TRUE(view.SaveRTFToStream(rtf, true));
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_TRUE(rtf.Bytes().contains("img:7"));

    // SelectionDocument yields the same part as a model: two items, the second keeping the link's
    // tag.
    const TRVDocument part = view.SelectionDocument();
    ASSERT_EQ(part.ItemCount(), 2);
    EXPECT_EQ(part.GetItemText(0), "ee ");
    EXPECT_EQ(part.GetItemText(1), "cell");
    EXPECT_EQ(part.GetItemTag(1), "img:7");
}

// With no selection, CopyDef must leave whatever the clipboard already held.
TEST(RichView, NothingSelectedCopiesNothing)
{
    TRichView view;
    view.Document() = LinkedDocument();
    view.Format();
    QApplication::clipboard()->setText("before");
    view.CopyDef();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

// Wraps a document saved in the native format, with the given sheet, in a memory stream that a
// view can load.
TMemoryStream NativeStream(const TRVDocument &doc, const TRVStyle &sheet)
{
    return TMemoryStream(TRVNative::Save(doc, sheet));
}

// The loaded document's own style tables and background colour reach the view's sheet and palette
// only through ApplyLoadedStyles and Format.
TEST(RichView, NativeLoadTakesTheDocumentsStylesAndTheStepDoesNotPileUp)
{
    TRVStyle own;
    own.TextStyles[0].Size = 14;
    own.TextStyles[0].FontName = "DejaVu Serif";
    TRVDocument withStyles;
    withStyles.AddTextNL("styled", 0, 0);
    // The document carries its own text and paragraph tables and its own background colour.
    withStyles.TextStyles = own.TextStyles;
    withStyles.ParaStyles = own.ParaStyles;
    withStyles.Color = QColor(10, 20, 30);

    TRVStyle sheet;
    TRichView view;
    // The view draws with an outside sheet, and white is the view's own background for documents
    // that state none.
    view.SetStyle(&sheet);
    view.SetColor(Qt::white);
    TMemoryStream s = NativeStream(withStyles, own);
    const int before = sheet.TextStyles[0].Size;
    ASSERT_TRUE(view.LoadRVFFromStream(s));
    EXPECT_EQ(sheet.TextStyles[0].Size, before); // the load alone leaves the sheet
    view.ApplyLoadedStyles();
    EXPECT_EQ(sheet.TextStyles[0].Size, 14);
    EXPECT_EQ(sheet.TextStyles[0].FontName, "DejaVu Serif");
    view.Format();
    // Format takes the background from the loaded document's colour.
    EXPECT_EQ(view.palette().color(QPalette::Base), QColor(10, 20, 30));

    // A caller steps every size, as the reader's text-size command does.
    view.ApplyLoadedStyles(2);
    // 14 + 2 = 16: the step is added to the loaded size, not to the sheet's current size.
    EXPECT_EQ(sheet.TextStyles[0].Size, 16);
    // A section without a document loads an empty stream, which brings no
    // tables: the sizes come from the last document's, so that the step
    // gives 16 again and not 18.
    TMemoryStream empty;
    EXPECT_FALSE(view.LoadRVFFromStream(empty));
    view.ApplyLoadedStyles(2);
    EXPECT_EQ(sheet.TextStyles[0].Size, 16);
    // With no step the loaded size, 14, comes back.
    view.ApplyLoadedStyles();
    EXPECT_EQ(sheet.TextStyles[0].Size, 14);
    EXPECT_EQ(view.ItemCount(), 0);
    view.Format();
    // The empty load brought no colour, so Format falls back to the view's own white.
    EXPECT_EQ(view.palette().color(QPalette::Base), QColor(Qt::white));
}

// A damaged native stream makes the load return false but keeps the items read before the damage;
// a stream that is not native at all leaves no items.
TEST(RichView, DamagedNativeKeepsWhatWasReadAndFails)
{
    TRVDocument doc;
    doc.AddTextNL("first paragraph", 0, 0);
    doc.AddTextNL("second paragraph", 0, 0);
    const QByteArray whole = TRVNative::Save(doc, TRVStyle());
    TRichView view;
    // Dropping the last 6 bytes damages only the tail, so the first paragraph can still be read.
    TMemoryStream cut(whole.left(whole.size() - 6));
    EXPECT_FALSE(view.LoadRVFFromStream(cut));
    view.Format();
    EXPECT_TRUE(view.document()->toPlainText().startsWith("first paragraph"));

    TMemoryStream garbage(QByteArray("not a document at all"));
    EXPECT_FALSE(view.LoadRVFFromStream(garbage));
    view.Format();
    EXPECT_EQ(view.ItemCount(), 0);
}

// On load, OnReadHyperlink turns an RTF link target into the item's tag; on save, OnURLNeeded
// turns the tag back into the written target.
TEST(RichView, RtfLinksAskForTagsOnReadAndForAddressesOnWrite)
{
    TRichView view;
    view.OnReadHyperlink = [](const QString &target) { return "tag:" + target; };
    TMemoryStream in(QByteArray("{\\rtf1\\ansi Go {\\field{\\*\\fldinst HYPERLINK \"http://a.example/\"}"
                                "{\\fldrslt here}} now\\par}"));
    ASSERT_TRUE(view.LoadRTFFromStream(in));
    const TRVItemRef link = view.GetJumpPointLocation(0);
    ASSERT_TRUE(link.IsValid());
    EXPECT_EQ(link.Item().Text, "here");
    EXPECT_EQ(link.Item().Tag, "tag:http://a.example/");

    view.OnURLNeeded = [&](int id) { return "url:" + view.GetJumpTag(id); };
    TMemoryStream out;
    ASSERT_TRUE(view.SaveRTFToStream(out));
    EXPECT_TRUE(out.Bytes().contains("url:tag:http://a.example/"));

    // Loading RTF appends.
    TMemoryStream more(QByteArray("{\\rtf1\\ansi more\\par}"));
    ASSERT_TRUE(view.LoadRTFFromStream(more));
    EXPECT_TRUE(view.Document().PlainText().endsWith("more"));
    EXPECT_TRUE(view.Document().PlainText().startsWith("Go "));
}

// Format reads the sheet's values at the moment it runs: a sheet change alters nothing until the
// next Format, which also makes the document taller.
TEST(RichView, FormatUsesTheSheetsCurrentValues)
{
    TRVStyle sheet;
    TRichView view;
    view.SetStyle(&sheet);
    view.AddNL("Some text", 0, 0);
    view.Format();
    // The cursor moves past the first character because a cursor's charFormat describes the
    // character before its position.
    const auto sizeOfFirstChar = [&] {
        QTextCursor c(view.document());
        c.movePosition(QTextCursor::NextCharacter);
        return c.charFormat().fontPointSize();
    };
    EXPECT_EQ(sizeOfFirstChar(), 10);
    const int before = view.DocumentHeight();
    sheet.TextStyles[0].Size = 24;
    EXPECT_EQ(sizeOfFirstChar(), 10); // nothing changes before formatting
    view.Format();
    EXPECT_EQ(sizeOfFirstChar(), 24);
    EXPECT_GT(view.DocumentHeight(), before);
}

TEST(RichView, HangingBulletTabsToTheLeftIndent)
{
    TRVStyle sheet;
    TRichView view;
    view.SetStyle(&sheet);
    view.ParaStyleMode = TRVStyleMode::AddIfNeeded;
    TMemoryStream in(QByteArray("{\\rtf1\\ansi\\pard\\fi-360\\li720 -\\tab word\\par}"));
    ASSERT_TRUE(view.LoadRTFFromStream(in));
    view.Format();
    const QTextBlock block = view.document()->firstBlock();
    ASSERT_TRUE(block.text().startsWith("-\tword"));
    view.document()->documentLayout();
    const QTextLine line = block.layout()->lineAt(0);
    ASSERT_TRUE(line.isValid());
    ASSERT_GT(block.blockFormat().leftMargin(), 0);
    // The line starts left of the margin, and position 2, just after the dash and the tab, lands
    // exactly on the margin.
    EXPECT_LT(line.x(), block.blockFormat().leftMargin());
    EXPECT_DOUBLE_EQ(line.cursorToX(2), block.blockFormat().leftMargin());
}

// A stored paragraph style may hang its first line by any amount: the tab
// stop is its negation, which must not wrap round for the most negative one.
TEST(RichView, MostNegativeHangingIndentGivesAPositiveTab)
{
    TRVStyle sheet;
    // Negating this first indent into a tab position would overflow an int; the view must still
    // give one tab stop at a positive position.
    sheet.ParaStyles[0].FirstIndent = std::numeric_limits<int>::min();
    TRichView view;
    view.SetStyle(&sheet);
    view.AddNL(QStringLiteral("word"), 0, 0);
    view.Format();
    const QList<QTextOption::Tab> tabs = view.document()->firstBlock().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_GT(tabs[0].position, 0);
}

// The merges put one cell over rows 1 and 2 of column 0 and another over columns 1 and 2 of row 0.
TEST(RichView, MergedCellsKeepTheirSpansOnceFilled)
{
    // Filling a cell's first paragraph must not wipe the spans that the
    // layout keeps in the same place.
    TRichView view;
    TRVTable &t = view.Document().AddTable(3, 3);
    ASSERT_TRUE(t.MergeCells(1, 0, 2, 1));
    ASSERT_TRUE(t.MergeCells(0, 1, 1, 2));
    // Positions for which Cell returns null are skipped, so only cells that exist get text.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (TRVTableCell *cell = t.Cell(r, c))
                cell->Document().AddTextNL(QString("c%1%2").arg(r).arg(c), kNormal, 0);
    view.Format();
    QTextCursor c(view.document());
    // From the start of the document, the next block lies inside the table.
    c.movePosition(QTextCursor::NextBlock);
    QTextTable *table = c.currentTable();
    ASSERT_NE(table, nullptr);
    // Row 2 of column 0 is reported as the cell starting at row 1, and column 2 of row 0 as the
    // cell starting at column 1, so both spans survived the filling.
    EXPECT_EQ(table->cellAt(2, 0).row(), 1);
    EXPECT_EQ(table->cellAt(1, 0).rowSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 1).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 2).column(), 1);
    // The text of the cell starting at row 1, column 0 must also be found by searching.
    EXPECT_TRUE(view.SearchText("c10"));
}

// A picture that decodes is shown at its own size or at its stated one; one that fails to decode
// becomes a box of its stated size, or 1 by 1 if it states none. A red pixel at the centre marks a
// decoded picture.
TEST(RichView, PicturesShowDecodedOrAsABoxOfTheirStatedSize)
{
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QByteArray jpeg = EncodeJPEG(red);
    struct Case {
        QByteArray data;
        TRVPictureFormat format;
        int width, height;          // stated; 0 = the picture's own
        int shownWidth, shownHeight;
        bool decoded;
    } cases[] = {
        {jpeg, TRVPictureFormat::Jpeg, 0, 0, 30, 20, true},
        {jpeg, TRVPictureFormat::Jpeg, 60, 40, 60, 40, true},
        {jpeg.left(jpeg.size() / 2), TRVPictureFormat::Jpeg, 50, 40, 50, 40, false},
        {"\x89PNG garbage", TRVPictureFormat::Png, 0, 0, 1, 1, false},
    };
    for (const Case &c : cases) {
        TRichView view;
        TRVPicture pic;
        pic.Data = c.data;
        pic.Format = c.format;
        pic.Width = c.width;
        pic.Height = c.height;
        view.Document().AddPicture(pic, 0);
        view.Format();
        QTextCursor cur(view.document());
        cur.movePosition(QTextCursor::NextCharacter);
        ASSERT_TRUE(cur.charFormat().isImageFormat());
        const QTextImageFormat f = cur.charFormat().toImageFormat();
        EXPECT_EQ(f.width(), c.shownWidth);
        EXPECT_EQ(f.height(), c.shownHeight);
        // The picture is fetched from the document's resources under the name its format gives.
        const QImage shown = view.document()->resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        ASSERT_FALSE(shown.isNull());
        const QColor px = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        EXPECT_EQ(px.red() > 200 && px.green() < 60, c.decoded);
    }
}

// Clear must empty the model, the rendered document and the jump ids together.
TEST(RichView, ClearEmptiesModelAndView)
{
    TRichView view;
    view.Document() = LinkedDocument();
    view.Format();
    view.Clear();
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_TRUE(view.document()->isEmpty());
    EXPECT_FALSE(view.GetJumpPointLocation(0).IsValid());
}

// The edit is never shown, so AddPictureEx must work on a hidden view.
TEST(RichViewEdit, PictureJoinsTheCurrentParagraphAtItsSize)
{
    TRichViewEdit edit;
    EXPECT_FALSE(edit.isVisible());
    edit.AddNL("", 0, 0);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(edit.AddPictureEx("p", image, -1));
    ASSERT_EQ(edit.ItemCount(), 2);
    EXPECT_EQ(edit.GetItemStyle(1), rvsPicture);
    // The picture joins the empty paragraph from AddNL rather than starting one, and it is drawn
    // at the image's 40 by 20.
    EXPECT_FALSE(edit.Document().Item(1).NewParagraph);
    edit.Format();
    bool found = false;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                EXPECT_EQ(f.width(), 40);
                EXPECT_EQ(f.height(), 20);
                found = true;
            }
    EXPECT_TRUE(found);
    // A null image is refused.
    EXPECT_FALSE(edit.AddPictureEx("none", QImage(), -1));
}

// A sheet shared with the view lives as long as the view uses it, whoever
// else held it; a borrowed one or none lets it go.
TEST(RichView, ASharedSheetLivesAsLongAsTheViewUsesIt)
{
    // The view must keep a shared sheet alive after the caller drops its own reference, and must
    // let it go once SetStyle(nullptr) replaces it.
    auto sheet = std::make_shared<TRVStyle>();
    sheet->TextStyles[0].Size = 20;
    const std::weak_ptr<TRVStyle> watch = sheet;
    TRichView view;
    view.SetStyle(sheet);
    sheet.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(view.Style().TextStyles[0].Size, 20);
    view.SetStyle(nullptr);
    EXPECT_TRUE(watch.expired());
    EXPECT_NE(view.Style().TextStyles[0].Size, 20);
}

} // namespace
