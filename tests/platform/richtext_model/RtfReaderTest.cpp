/*
 * Checks TRtfReader::Read against sample RTF files and inline RTF snippets. Each test reads into a
 * TRVStyle sheet and inspects the returned TRtfReadResult's Ok flag, Error text and Document. The
 * parameterised RtfSamples suite compares each sample's plain text, link tags and item counts with
 * a Sample row, and checks that default options leave the sheet's style counts unchanged. The
 * other tests look at particular structures: merged and nested table grids, pictures, list number
 * text, shapes and field instructions. The last tests feed cut, deeply nested, random and non-RTF
 * input; a failed read must carry an error text, and every item must still refer to a style the
 * sheet has.
 */
#include "platform/richtext/RtfHyperlink.h"
#include "platform/richtext/RtfReader.h"
#include "tests/platform/richtext_model/TestDocs.h"

#include <QImage>
#include <gtest/gtest.h>
#include <random>

using namespace platform;

namespace {

// Every item refers to a style the sheet has.
bool StylesValid(const TRVDocument &doc, const TRVStyle &sheet)
{
    // ForEachItem's result is returned as is. The visitor answers false at the first item whose
    // ParaNo lies outside [0, ParaStyleCount). For a text item it also answers false when StyleNo
    // is not below TextStyleCount. Non-text items such as tables and pictures are checked for
    // their paragraph only.
    return doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int) {
        const TRVItem &it = d.Item(i);
        return it.ParaNo >= 0 && it.ParaNo < sheet.ParaStyleCount()
            && (!it.IsText() || it.StyleNo < sheet.TextStyleCount());
    }));
}

// Collects the non-empty Tag of every item the walk visits, in visiting order. The
// libreoffice_cells row expects a link inside a cell, so cell documents are reached too. Comparing
// with an expected QStringList therefore checks both the targets and their order.
QStringList Tags(const TRVDocument &doc)
{
    QStringList tags;
    doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int) {
        if (!d.Item(i).Tag.isEmpty())
            tags << d.Item(i).Tag;
        // Always true, so the whole document is walked.
        return true;
    }));
    return tags;
}

// Looks only at the document's top-level items, so a table nested in a cell is never returned.
// Returns nullptr when the top level holds no table.
const TRVTable *FirstTable(const TRVDocument &doc)
{
    for (int i = 0; i < doc.ItemCount(); ++i)
        if (const TRVTable *t = doc.GetTable(i))
            return t;
    return nullptr;
}

// One row of the RtfSamples table: a sample file name and what reading it must produce. In brace
// initialisation the four counts follow the string lists in the order tables, pictures, line
// breaks, page breaks. So a row ending in 0, 2, 0, 0 means no tables and two pictures.
struct Sample {
    const char *file;
    QStringList present;        // paragraphs' plain text contains these
    // Strings that must occur nowhere in the plain text, such as field instruction keywords or
    // text of skipped destinations.
    QStringList absent;
    // Expected non-empty item tags in visiting order. With default options a link's tag is its
    // target.
    QStringList tags;
    int tables, pictures, lineBreaks, pageBreaks; // tables < 0: not counted
    // Defaults to false, so rows without the trailing flag search each string from the start of
    // the text.
    bool inOrder = false;       // `present` comes in this order
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a parameter in
// failure messages and test listings. A failure therefore names only the sample file instead of
// dumping the struct's bytes.
void PrintTo(const Sample &s, std::ostream *os)
{
    *os << s.file;
}

// Parameterised fixture with no state of its own; each instance receives one Sample through
// GetParam.
class RtfSamples : public testing::TestWithParam<Sample> {};

// What the writers' samples hold, each written from the same source text.
const QStringList kCyrillicText{
    "Уход за автомобилем", "Тормозная система",
    "Обычный текст, курсив, жирный, подчёркнутый и синий — «ёлка Ёж».", "Справа: моноширинный",
    "Первый пункт", "Второй пункт", "Шаг один", "Шаг два", "Новая страница"};
// Paragraph texts of the tables samples in document order. Rows using this list set inOrder, so
// the merged table's cells, the text between the tables and each nesting level must come out in
// this sequence.
const QStringList kTablesText{
    "До таблицы", "Слева", "Сверху", "Б2", "В2", "А3", "Б3", "В3", "Между таблицами", "Внешняя",
    "Перед вложенной", "Второй уровень", "Третий уровень", "Т2", "После вложенной", "После таблицы"};
const QStringList kLinksText{"Ссылки: сайт примера, почта и глава.", "Конец"};
// Targets of the links samples: a non-ASCII path with a query, a mailto address and a fragment.
// Each must come back unchanged as a tag, in this order.
const QStringList kLinkTargets{"https://example.org/путь?a=1&b=2", "mailto:info@example.org",
                               "https://example.org/док#глава"};
// Pictures add nothing to PlainText, as the shape test's expected "ab" around a picture shows. So
// the text runs around the pictures appear here directly after each other.
const QStringList kPicturesText{"Картинки", "PNG: ", "и JPEG: ", "Конец"};

} // namespace

// Reads one sample with default options, which the messages below call UseClosest. Every run and
// paragraph must then be mapped to an existing style, so the sheet keeps the counts it started
// with.
TEST_P(RtfSamples, ReadsTextLinksAndStructureWithoutAddingStyles)
{
    const Sample &s = GetParam();
    const QByteArray rtf = test::ReadSample(QString::fromLatin1(s.file));
    // Stops on an empty sample, since every later check would fail for that one reason.
    ASSERT_FALSE(rtf.isEmpty());
    TRVStyle sheet;
    const TRtfReadResult res = TRtfReader::Read(rtf, sheet);
    // A failed read ends the test here and prints the reader's error text.
    ASSERT_TRUE(res.Ok) << res.Error.toStdString();
    const QString text = res.Document.PlainText();
    // from is where the next inOrder search starts. Example: present {"Before", "Outer left"} with
    // "Before" found at 0 makes the next search start at 6, so "Outer left" must lie after it.
    // Without inOrder every search starts at 0; from is still advanced but unused.
    qsizetype from = 0;
    for (const QString &p : s.present) {
        const qsizetype at = text.indexOf(p, s.inOrder ? from : 0);
        EXPECT_GE(at, 0) << p.toStdString() << (s.inOrder ? " (in order)" : "") << "\nin:\n"
                         << text.toStdString();
        // A missing string leaves from unchanged, so the strings after it are still searched from
        // the last match and do not all fail in a chain.
        if (at >= 0)
            from = at + p.size();
    }
    for (const QString &a : s.absent)
        EXPECT_FALSE(text.contains(a)) << a.toStdString();
    // Compares ordered lists, so a tag in the wrong place fails as surely as a wrong tag.
    EXPECT_EQ(Tags(res.Document), s.tags);
    if (s.tables >= 0) {
        EXPECT_EQ(test::CountItems(res.Document, rvsTable), s.tables);
    }
    // Pictures, line breaks and page breaks are always counted; only the table count can be
    // switched off with a negative value.
    EXPECT_EQ(test::CountItems(res.Document, rvsPicture), s.pictures);
    EXPECT_EQ(test::CountItems(res.Document, rvsLineBreak), s.lineBreaks);
    EXPECT_EQ(test::CountItems(res.Document, rvsPageBreak), s.pageBreaks);
    // Fixed numbers rather than counts taken before reading. A default-constructed TRVStyle is
    // expected to hold exactly six text and two paragraph styles, and any style the reader added
    // would change them.
    EXPECT_EQ(sheet.TextStyleCount(), 6) << "UseClosest adds no text style";
    EXPECT_EQ(sheet.ParaStyleCount(), 2) << "UseClosest adds no paragraph style";
    // Even without added styles, each item's style indices must fall inside the sheet.
    EXPECT_TRUE(StylesValid(res.Document, sheet));
}

// Each row is one sample file, and the comments inside the list describe the writer that produced
// the files. There are 26 rows, the number EverySampleIsInTheTable expects.
INSTANTIATE_TEST_SUITE_P(
    Samples, RtfSamples,
    testing::Values(
        Sample{"hand_cp1251.rtf",
               {"Тормозная система", "Проверьте уровень жидкости ёЁ.", "Greek αβγ in a 1253 font.",
                "вторая строка", "Новая страница"},
               {"?"}, {}, 0, 0, 1, 1},
        Sample{"hand_ignorable.rtf",
               {"Visible text here.", "1.\tItem one", "7 and local"},
               {"Hidden", "Someone", "header", "footer", "skipped", "footnote", "hidden", "Hand"},
               {"#anchor"}, 0, 0, 0, 0},
        Sample{"hand_star_fldrslt.rtf",
               {"Ссылки: глава о тормозах, рисунок и сайт, стр. 3."},
               {"HYPERLINK", "PAGE", "not shown", "Hand-made"},
               {"doc:12", "img:5", "https://example.org/a?b=1"}, 0, 0, 0, 0},
        Sample{"hand_nested3.rtf",
               {"Before", "Outer left", "Outer right", "Middle left", "Inner one", "Inner two", "After inner",
                "After middle", "After"},
               {}, {}, 3, 0, 0, 0},
        Sample{"hand_late_nestrow.rtf", {"Before", "Outer left", "Outer right", "N1", "N2", "N3", "N4",
                                         "After nested", "After"},
               {}, {}, 2, 0, 0, 0, true},
        Sample{"hand_extra_cell.rtf", {"До таблицы", "А1", "Б1", "А2", "Б2", "лишняя", "После таблицы"},
               {}, {}, 1, 0, 0, 0},
        Sample{"lo_cyrillic.rtf",
               {"Уход за автомобилем", "Обычный текст, курсив и ёлка — «кавычки».",
                "Ελληνικά ✓ and English."},
               {"?"}, {}, 0, 0, 0, 0},
        Sample{"lo_links.rtf", {"Ссылки: глава о тормозах, рисунок и сайт."}, {"HYPERLINK"},
               {"doc:12", "img:5", "https://example.org/путь?a=1&b=2"}, 0, 0, 0, 0},
        Sample{"lo_merged.rtf", {"До таблицы", "Слева", "Сверху", "В2", "После таблицы"}, {}, {}, 1, 0, 0, 0},
        Sample{"lo_nested.rtf", {"внешняя", "вложенная", "ячейка", "после", "Конец"}, {}, {}, 2, 0, 0, 0},
        Sample{"lo_pictures.rtf", {"PNG: ", " и JPEG: "}, {}, {}, 0, 2, 0, 0},
        // Written by LibreOffice, AbiWord and pandoc themselves (rtf/README.md
        // says how); the tables sample nests three levels deep.
        Sample{"libreoffice_cyrillic.rtf", kCyrillicText, {"?"}, {}, 0, 0, 0, 1, true},
        Sample{"abiword_cyrillic.rtf", kCyrillicText, {"?"}, {}, 0, 0, 0, 0, true},
        // From an ODT AbiWord writes each list paragraph inside its \\listtext.
        Sample{"abiword_lists.rtf", kCyrillicText, {"?"}, {}, 0, 0, 0, 1, true},
        Sample{"pandoc_cyrillic.rtf", kCyrillicText, {"?"}, {}, 0, 0, 0, 0, true},
        // LibreOffice ends the outer cell before the nested table's last row.
        Sample{"libreoffice_tables.rtf", kTablesText, {"?"}, {}, 4, 0, 0, 0, true},
        Sample{"abiword_tables.rtf", kTablesText, {"?"}, {}, 4, 0, 0, 0, true},
        Sample{"pandoc_tables.rtf", kTablesText, {"?"}, {}, 2, 0, 0, 0, true},
        Sample{"libreoffice_links.rtf", kLinksText, {"HYPERLINK"}, kLinkTargets, 0, 0, 0, 0, true},
        Sample{"abiword_links.rtf", kLinksText, {"HYPERLINK"}, kLinkTargets, 0, 0, 0, 0, true},
        Sample{"pandoc_links.rtf", kLinksText, {"HYPERLINK"}, kLinkTargets, 0, 0, 0, 0, true},
        Sample{"libreoffice_pictures.rtf", kPicturesText, {"?"}, {}, 0, 2, 0, 0, true},
        Sample{"abiword_pictures.rtf", kPicturesText, {"?"}, {}, 0, 2, 0, 0, true},
        Sample{"pandoc_pictures.rtf", kPicturesText, {"?"}, {}, 0, 2, 0, 0, true},
        // A picture anchored to its paragraph: a shape holding the picture.
        // A link, a picture, a coloured run and a list item in the cells of a table
        // whose first cell spans three rows.
        Sample{"libreoffice_cells.rtf",
               {"Зелёный", "ссылка в ячейке", "Картинка ", " в ячейке", "Пункт в ячейке", "Конец"}, {"?"},
               {"https://example.org/ячейка"}, 1, 1, 0, 0, true},
        Sample{"libreoffice_floating.rtf", {"Плавающая картинка слева.", "Текст ", " в строке."}, {"?"},
               {}, 0, 2, 0, 0, true}),
    [](const testing::TestParamInfo<Sample> &info) {
        // Names each instance after the file name up to its first dot, so "hand_cp1251.rtf"
        // becomes "hand_cp1251". The names must stay unique among the rows and use only characters
        // GoogleTest accepts in test names.
        return QString::fromLatin1(info.param.file).section(QLatin1Char('.'), 0, 0).toStdString();
    });

TEST(RtfReader, EverySampleIsInTheTable)
{
    // The 26 here must match the 26 rows of the RtfSamples instantiation. A sample file added
    // without a row fails here until both the row and this number are updated.
    EXPECT_EQ(test::SampleNames().size(), 26) << "add new samples to RtfSamples";
}

// hand_cp1251.rtf read with default options maps each run and paragraph to the nearest existing
// style. Item 0 must get text style 1 and paragraph style 1. Item 1 must fall back to the plain
// styles 0 and 0, although its paragraph differs from style 0 in alignment and indents.
TEST(RtfReader, CodePageRunsMapToTheClosestStyles)
{
    TRVStyle sheet;
    const TRtfReadResult res = TRtfReader::Read(test::ReadSample(QStringLiteral("hand_cp1251.rtf")), sheet);
    ASSERT_TRUE(res.Ok);
    const TRVDocument &d = res.Document;
    ASSERT_GE(d.ItemCount(), 2);
    EXPECT_EQ(d.GetItemText(0), QStringLiteral("Тормозная система"));
    EXPECT_EQ(d.GetItemStyle(0), 1) << "bold blue 14 pt: Heading";
    EXPECT_EQ(d.GetItemPara(0), 1) << "centred: Centered";
    EXPECT_EQ(d.GetItemStyle(1), 0);
    EXPECT_EQ(d.GetItemPara(1), 0) << "justified with indents: closest is the plain left style";
}

// Only ParaStyleMode is AddIfNeeded, so text styles stay at six while a paragraph look no existing
// style matches is added once and then reused.
TEST(RtfReader, AddIfNeededAddsEachParagraphLookOnce)
{
    TRVStyle sheet;
    TRtfReadOptions opt;
    opt.ParaStyleMode = TRVStyleMode::AddIfNeeded;
    const QByteArray rtf = test::ReadSample(QStringLiteral("hand_cp1251.rtf"));
    const TRtfReadResult res = TRtfReader::Read(rtf, sheet, opt);
    ASSERT_TRUE(res.Ok);
    EXPECT_EQ(sheet.TextStyleCount(), 6);
    ASSERT_EQ(sheet.ParaStyleCount(), 3) << "justified with indents is new";
    // The added style is found through item 1's ParaNo and must carry the paragraph's alignment,
    // indents and spacing in pixels. The negative FirstIndent makes the first line start left of
    // the other lines.
    const TRVParaStyle &p = sheet.ParaStyles[res.Document.GetItemPara(1)];
    EXPECT_EQ(p.Alignment, TRVAlignment::Justify);
    EXPECT_EQ(p.LeftIndent, 24);
    EXPECT_EQ(p.RightIndent, 8);
    EXPECT_EQ(p.FirstIndent, -12);
    EXPECT_EQ(p.SpaceBefore, 4);
    EXPECT_EQ(p.SpaceAfter, 4);
    EXPECT_EQ(res.Document.GetItemPara(2), 0) << "a plain paragraph reuses style 0";
    // A second read into the same sheet finds the added style and adds none. The result is
    // discarded; only the sheet's count matters.
    TRtfReader::Read(rtf, sheet, opt);
    EXPECT_EQ(sheet.ParaStyleCount(), 3) << "reading again adds nothing";
}

// lo_merged.rtf must become a 3x3 grid. A merged cell is stored once at its top-left position with
// RowSpan or ColSpan, and each position it covers holds nullptr.
TEST(RtfReader, MergedCellsLandOnOneGrid)
{
    TRVStyle sheet;
    const TRtfReadResult res = TRtfReader::Read(test::ReadSample(QStringLiteral("lo_merged.rtf")), sheet);
    const TRVTable *t = FirstTable(res.Document);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->RowCount(), 3);
    ASSERT_EQ(t->ColCount(), 3);
    // Each cell pointer is asserted non-null before it is dereferenced, so a wrong grid fails
    // instead of crashing.
    ASSERT_NE(t->Cell(0, 0), nullptr);
    EXPECT_EQ(t->Cell(0, 0)->RowSpan, 2);
    EXPECT_EQ(t->Cell(0, 0)->Document().PlainText(), QStringLiteral("Слева"));
    ASSERT_NE(t->Cell(0, 1), nullptr);
    EXPECT_EQ(t->Cell(0, 1)->ColSpan, 2);
    EXPECT_EQ(t->Cell(0, 2), nullptr);
    EXPECT_EQ(t->Cell(1, 0), nullptr);
    ASSERT_NE(t->Cell(1, 2), nullptr);
    EXPECT_EQ(t->Cell(1, 2)->Document().PlainText(), QStringLiteral("Б2"));
    // Row 2 has no merged cells, so its three BestWidth values must add up to the table's
    // BestWidth exactly.
    EXPECT_GT(t->BestWidth, 400);
    EXPECT_EQ(t->Cell(2, 0)->BestWidth + t->Cell(2, 1)->BestWidth + t->Cell(2, 2)->BestWidth,
              t->BestWidth);
}

// hand_extra_cell.rtf has a row with one more cell than the table's right edge allows. The grid
// must stay 2x2.
TEST(RtfReader, AnExtraCellAddsNoColumnPastTheRightEdge)
{
    TRVStyle sheet;
    const TRtfReadResult res =
        TRtfReader::Read(test::ReadSample(QStringLiteral("hand_extra_cell.rtf")), sheet);
    ASSERT_TRUE(res.Ok) << res.Error.toStdString();
    const TRVTable *t = FirstTable(res.Document);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->RowCount(), 2);
    ASSERT_EQ(t->ColCount(), 2);
    // 6000 twips at 15 twips per pixel is 400; the extra cell adds neither a column nor width.
    EXPECT_EQ(t->BestWidth, 400) << "6000 twips";
    EXPECT_EQ(t->Cell(0, 1)->Document().PlainText(), QStringLiteral("Б1"));
    // The extra cell's text is appended to cell (1,1) as a further paragraph, hence the newline in
    // PlainText.
    EXPECT_EQ(t->Cell(1, 1)->Document().PlainText(), QStringLiteral("Б2\nлишняя"))
        << "text in a cell past the edges joins the last cell";
}

TEST(RtfReader, NestedTableStaysInsideItsCell)
{
    TRVStyle sheet;
    const TRtfReadResult res = TRtfReader::Read(test::ReadSample(QStringLiteral("lo_nested.rtf")), sheet);
    // Exactly two top-level items, the outer table and the closing paragraph, so nothing of the
    // nested table may leak out of its cell.
    ASSERT_EQ(res.Document.ItemCount(), 2);
    const TRVTable *outer = res.Document.GetTable(0);
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->RowCount(), 1);
    ASSERT_EQ(outer->ColCount(), 2);
    // The right cell must hold paragraph, nested table, paragraph at indices 0, 1 and 2.
    const TRVDocument &cell = outer->Cell(0, 1)->Document();
    ASSERT_EQ(cell.ItemCount(), 3);
    EXPECT_EQ(cell.GetItemText(0), QStringLiteral("перед"));
    const TRVTable *inner = cell.GetTable(1);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Cell(0, 0)->Document().PlainText(), QStringLiteral("вложенная"));
    EXPECT_EQ(inner->Cell(0, 1)->Document().PlainText(), QStringLiteral("ячейка"));
    EXPECT_EQ(cell.GetItemText(2), QStringLiteral("после"));
    EXPECT_EQ(res.Document.GetItemText(1), QStringLiteral("Конец"));
}

// hand_nested3.rtf nests tables through \itap levels 1 to 3. Each deeper table must become an item
// of the cell that contains it, three tables in all, as the sample row counts.
TEST(RtfReader, ItapLevelsNestEachTableInItsCell)
{
    TRVStyle sheet;
    const TRtfReadResult res = TRtfReader::Read(test::ReadSample(QStringLiteral("hand_nested3.rtf")), sheet);
    ASSERT_TRUE(res.Ok) << res.Error.toStdString();
    const TRVTable *outer = FirstTable(res.Document);
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->ColCount(), 2);
    const TRVDocument &right = outer->Cell(0, 1)->Document();
    ASSERT_EQ(right.ItemCount(), 3);
    EXPECT_EQ(right.GetItemText(0), QStringLiteral("Outer right"));
    EXPECT_EQ(right.GetItemText(2), QStringLiteral("After middle"));
    const TRVTable *middle = right.GetTable(1);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->Cell(0, 0)->Document().PlainText(), QStringLiteral("Middle left"));
    const TRVDocument &middleRight = middle->Cell(0, 1)->Document();
    ASSERT_EQ(middleRight.ItemCount(), 2);
    // The innermost table is the first item of the middle table's right cell, followed by the
    // "After inner" paragraph.
    const TRVTable *inner = middleRight.GetTable(0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Cell(0, 0)->Document().PlainText(), QStringLiteral("Inner one"));
    EXPECT_EQ(inner->Cell(0, 1)->Document().PlainText(), QStringLiteral("Inner two"));
    EXPECT_EQ(middleRight.GetItemText(1), QStringLiteral("After inner"));
}

// Pictures are collected from top-level items whose style is rvsPicture. Data must hold the image
// file bytes, which QImage decodes to the pixel size, while Width and Height give the displayed
// size. Example: 1.2 cm at 96 px per inch is 1.2 / 2.54 × 96 ≈ 45.4, expected as 45; 0.8 cm gives
// ≈ 30.2, expected as 30.
TEST(RtfReader, PicturesKeepTheirBytesAndSize)
{
    TRVStyle sheet;
    const TRtfReadResult res = TRtfReader::Read(test::ReadSample(QStringLiteral("lo_pictures.rtf")), sheet);
    std::vector<TRVPicture> pics;
    for (int i = 0; i < res.Document.ItemCount(); ++i)
        if (res.Document.GetItemStyle(i) == rvsPicture)
            pics.push_back(res.Document.Item(i).Picture);
    // Asserted before indexing pics[0] and pics[1].
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(pics[0].Format, TRVPictureFormat::Png);
    EXPECT_EQ(QImage::fromData(pics[0].Data).size(), QSize(4, 3));
    EXPECT_EQ(pics[1].Format, TRVPictureFormat::Jpeg);
    EXPECT_EQ(QImage::fromData(pics[1].Data).size(), QSize(6, 4));
    // Shown at 1.2 cm x 0.8 cm.
    EXPECT_EQ(pics[1].Width, 45);
    EXPECT_EQ(pics[1].Height, 30);
}

// OnReadHyperlink is called once per link, in document order, with the parsed target. Its return
// value is stored as that link's Tag, so every tag gains the "tag:" prefix.
TEST(RtfReader, EachHyperlinkAsksTheOwnerForItsTag)
{
    TRVStyle sheet;
    TRtfReadOptions opt;
    QStringList asked;
    opt.OnReadHyperlink = [&](const QString &target) {
        asked << target;
        return QStringLiteral("tag:") + target;
    };
    const TRtfReadResult res = TRtfReader::Read(test::ReadSample(QStringLiteral("lo_links.rtf")), sheet, opt);
    ASSERT_TRUE(res.Ok);
    EXPECT_EQ(asked, (QStringList{"doc:12", "img:5", "https://example.org/путь?a=1&b=2"}));
    EXPECT_EQ(Tags(res.Document), (QStringList{"tag:doc:12", "tag:img:5", "tag:https://example.org/путь?a=1&b=2"}));
    EXPECT_EQ(res.Document.LinkCount(sheet), 3) << "links map to the sheet's link styles";
}

// The first text item, anywhere in the document, whose text is `text`.
const TRVItem *FindRun(const TRVDocument &doc, const QString &text)
{
    // found is set by the first match. The visitor then returns false to end the walk, so a later
    // run with the same text cannot replace it.
    const TRVItem *found = nullptr;
    doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int) {
        if (d.Item(i).IsText() && d.Item(i).Text == text)
            found = &d.Item(i);
        return found == nullptr;
    }));
    return found;
}

// Each case reads its file into a fresh sheet with both style modes set to AddIfNeeded. The run's
// style then holds the writer's own look rather than the nearest existing one. A run is found by
// its exact text, so each case's text must equal one whole text item.
TEST(RtfReader, WritersRunsKeepTheirLook)
{
    const struct {
        const char *file, *text;
        bool bold, italic, underline;
        int size;
        const char *color;
        int align;              // TRVAlignment of the paragraph, -1: not checked
    } cases[] = {
        {"libreoffice_cyrillic.rtf", "Уход за автомобилем", true, false, false, 24, "#000000", 0},
        {"libreoffice_cyrillic.rtf", "Тормозная система", true, false, false, 16, "#c00000", 1},
        {"libreoffice_cyrillic.rtf", "Обычный текст, ", false, false, false, 10, "#000000", 3},
        {"libreoffice_cyrillic.rtf", "курсив", false, true, false, 12, "#000000", 3},
        {"libreoffice_cyrillic.rtf", "жирный", true, false, false, 12, "#000000", 3},
        {"libreoffice_cyrillic.rtf", "подчёркнутый", false, false, true, 12, "#000000", 3},
        {"libreoffice_cyrillic.rtf", "синий", false, false, false, 12, "#0000ff", 3},
        {"libreoffice_cyrillic.rtf", "моноширинный", false, false, false, 14, "#000000", 2},
        {"abiword_cyrillic.rtf", "Тормозная система", true, false, false, 16, "#c00000", 1},
        {"abiword_cyrillic.rtf", "Обычный текст, ", false, false, false, 10, "#000000", 3},
        {"abiword_cyrillic.rtf", "курсив", false, true, false, 12, "#000000", 3},
        {"abiword_cyrillic.rtf", "жирный", true, false, false, 12, "#000000", 3},
        {"abiword_cyrillic.rtf", "подчёркнутый", false, false, true, 12, "#000000", 3},
        {"abiword_cyrillic.rtf", "синий", false, false, false, 12, "#0000ff", 3},
        {"abiword_cyrillic.rtf", "моноширинный", false, false, false, 14, "#000000", 2},
        {"pandoc_cyrillic.rtf", "Уход за автомобилем", true, false, false, 18, "#000000", -1},
        {"pandoc_cyrillic.rtf", "курсив", false, true, false, 12, "#000000", -1},
        {"pandoc_cyrillic.rtf", "жирный", true, false, false, 12, "#000000", -1},
        {"pandoc_cyrillic.rtf", "подчёркнутый", false, false, true, 12, "#000000", -1},
        {"libreoffice_links.rtf", "сайт примера", false, false, true, 12, "#000080", -1},
        {"pandoc_links.rtf", "почта", false, false, true, 12, "#000000", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        TRVStyle sheet;
        TRtfReadOptions opt;
        opt.TextStyleMode = opt.ParaStyleMode = TRVStyleMode::AddIfNeeded;
        const TRtfReadResult res = TRtfReader::Read(test::ReadSample(QString::fromLatin1(c.file)), sheet, opt);
        ASSERT_TRUE(res.Ok) << res.Error.toStdString();
        const TRVItem *run = FindRun(res.Document, QString::fromUtf8(c.text));
        ASSERT_NE(run, nullptr);
        const TRVTextStyle &look = sheet.TextStyles[run->StyleNo];
        EXPECT_EQ(look.Bold, c.bold);
        EXPECT_EQ(look.Italic, c.italic);
        EXPECT_EQ(look.Underline, c.underline);
        EXPECT_EQ(look.Size, c.size);
        // QColor::name() gives lowercase #rrggbb, hence the lowercase hex in the table.
        EXPECT_EQ(look.Color.name(), QString::fromLatin1(c.color));
        if (c.align >= 0) {
            EXPECT_EQ(int(sheet.ParaStyles[run->ParaNo].Alignment), c.align);
        }
    }
}

// Both writers' tables samples must yield the same two top-level tables: a 3x3 grid with merged
// cells, and a 1x2 table nesting two more levels.
TEST(RtfReader, WritersMergedAndNestedTablesKeepTheirGrid)
{
    for (const char *file : {"libreoffice_tables.rtf", "abiword_tables.rtf"}) {
        SCOPED_TRACE(file);
        TRVStyle sheet;
        const TRtfReadResult res = TRtfReader::Read(test::ReadSample(QString::fromLatin1(file)), sheet);
        ASSERT_TRUE(res.Ok) << res.Error.toStdString();
        std::vector<const TRVTable *> top;
        for (int i = 0; i < res.Document.ItemCount(); ++i)
            if (const TRVTable *t = res.Document.GetTable(i))
                top.push_back(t);
        ASSERT_EQ(top.size(), 2u);

        // Columns set at 150, 200 and 250 px; "Слева" spans two rows, "Сверху" two columns.
        const TRVTable &m = *top[0];
        ASSERT_EQ(m.RowCount(), 3);
        ASSERT_EQ(m.ColCount(), 3);
        ASSERT_NE(m.Cell(0, 0), nullptr);
        EXPECT_EQ(m.Cell(0, 0)->Document().PlainText(), QStringLiteral("Слева"));
        EXPECT_EQ(m.Cell(0, 0)->RowSpan, 2);
        ASSERT_NE(m.Cell(0, 1), nullptr);
        EXPECT_EQ(m.Cell(0, 1)->Document().PlainText(), QStringLiteral("Сверху"));
        EXPECT_EQ(m.Cell(0, 1)->ColSpan, 2);
        EXPECT_EQ(m.Cell(0, 2), nullptr);
        EXPECT_EQ(m.Cell(1, 0), nullptr);
        ASSERT_NE(m.Cell(1, 1), nullptr);
        EXPECT_EQ(m.Cell(1, 1)->Document().PlainText(), QStringLiteral("Б2"));
        const int widths[] = {150, 200, 250};
        int sum = 0;
        for (int c = 0; c < 3; ++c) {
            ASSERT_NE(m.Cell(2, c), nullptr);
            // Each column may differ by up to 5 px from the width set in the writer, but the three
            // widths must still sum to the table's BestWidth exactly.
            EXPECT_NEAR(m.Cell(2, c)->BestWidth, widths[c], 5) << c;
            sum += m.Cell(2, c)->BestWidth;
        }
        EXPECT_EQ(sum, m.BestWidth);
        EXPECT_EQ(m.BorderWidth, 1);

        // Outer 1x2; its second cell holds a paragraph, the second level, a paragraph.
        const TRVTable &outer = *top[1];
        ASSERT_EQ(outer.RowCount(), 1);
        ASSERT_EQ(outer.ColCount(), 2);
        EXPECT_NEAR(outer.BestWidth, 500, 5);
        const TRVDocument &cell = outer.Cell(0, 1)->Document();
        // At least three items; only the first, second and last are checked, so further items in
        // the cell do not fail the test.
        ASSERT_GE(cell.ItemCount(), 3);
        EXPECT_EQ(cell.GetItemText(0), QStringLiteral("Перед вложенной"));
        const TRVTable *second = cell.GetTable(1);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(cell.GetItemText(cell.ItemCount() - 1), QStringLiteral("После вложенной"));
        // Counts tables at every level: the grid, the outer table and the second and third levels
        // make four. A nested row end arriving after the outer cell must not start a fifth table.
        EXPECT_EQ(test::CountItems(res.Document, rvsTable), 4) << "no table of a late row end";
        ASSERT_EQ(second->RowCount(), 1);
        ASSERT_EQ(second->ColCount(), 2);
        EXPECT_EQ(second->BorderWidth, 1) << "the row definition that came after the outer cell";
        const TRVDocument &secondCell = second->Cell(0, 0)->Document();
        ASSERT_GE(secondCell.ItemCount(), 2);
        EXPECT_EQ(secondCell.GetItemText(0), QStringLiteral("Второй уровень"));
        const TRVTable *third = secondCell.GetTable(1);
        ASSERT_NE(third, nullptr);
        ASSERT_EQ(third->RowCount(), 1);
        ASSERT_EQ(third->ColCount(), 2);
        EXPECT_EQ(third->Cell(0, 0)->Document().PlainText(), QStringLiteral("Третий уровень"));
        EXPECT_EQ(third->Cell(0, 1)->Document().PlainText(), QStringLiteral("Т2"));
    }
}

// Only TextStyleMode is AddIfNeeded, so text looks are exact while paragraphs are mapped to
// existing styles. The table's first column is one cell spanning all three rows.
TEST(RtfReader, WritersCellsKeepTheirLooks)
{
    TRVStyle sheet;
    TRtfReadOptions opt;
    opt.TextStyleMode = TRVStyleMode::AddIfNeeded;
    const TRtfReadResult res =
        TRtfReader::Read(test::ReadSample(QStringLiteral("libreoffice_cells.rtf")), sheet, opt);
    ASSERT_TRUE(res.Ok) << res.Error.toStdString();
    const TRVTable *t = FirstTable(res.Document);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->RowCount(), 3);
    ASSERT_EQ(t->ColCount(), 2);
    EXPECT_EQ(t->Cell(0, 0)->RowSpan, 3);
    EXPECT_EQ(t->Cell(1, 0), nullptr);
    EXPECT_EQ(t->Cell(2, 0), nullptr);
    const TRVDocument &green = t->Cell(0, 0)->Document();
    ASSERT_EQ(green.ItemCount(), 1);
    const TRVTextStyle &look = sheet.TextStyles[green.GetItemStyle(0)];
    EXPECT_TRUE(look.Bold);
    // Green is checked as the exact QColor, 0x80 in the green channel and 0 elsewhere.
    EXPECT_EQ(look.Color, QColor(0, 0x80, 0));
    const TRVDocument &link = t->Cell(0, 1)->Document();
    ASSERT_EQ(link.ItemCount(), 1);
    EXPECT_TRUE(sheet.TextStyles[link.GetItemStyle(0)].IsLink);
    EXPECT_EQ(test::CountItems(t->Cell(1, 1)->Document(), rvsPicture), 1);
}

// Each writer's pictures sample must yield two pictures, PNG then JPEG. Their display sizes are
// about 10 px wide. The 8x6 JPEG at width 10 gives a height of 7.5, within 2 of the expected 8;
// the square PNG gives 10.
TEST(RtfReader, WritersPicturesKeepTheirBytes)
{
    for (const char *file : {"libreoffice_pictures.rtf", "abiword_pictures.rtf", "pandoc_pictures.rtf"}) {
        SCOPED_TRACE(file);
        TRVStyle sheet;
        const TRtfReadResult res = TRtfReader::Read(test::ReadSample(QString::fromLatin1(file)), sheet);
        ASSERT_TRUE(res.Ok) << res.Error.toStdString();
        std::vector<TRVPicture> pics;
        for (int i = 0; i < res.Document.ItemCount(); ++i)
            if (res.Document.GetItemStyle(i) == rvsPicture)
                pics.push_back(res.Document.Item(i).Picture);
        ASSERT_EQ(pics.size(), 2u) << "the metafile copies LibreOffice adds are left out";
        EXPECT_EQ(pics[0].Format, TRVPictureFormat::Png);
        EXPECT_EQ(QImage::fromData(pics[0].Data).size(), QSize(8, 8));
        EXPECT_EQ(pics[1].Format, TRVPictureFormat::Jpeg);
        EXPECT_EQ(QImage::fromData(pics[1].Data).size(), QSize(8, 6));
        for (const TRVPicture &p : pics) {
            EXPECT_NEAR(p.Width, 10, 2);
            EXPECT_NEAR(p.Height, p.Format == TRVPictureFormat::Png ? 10 : 8, 2);
        }
    }
}

// pib wraps the tiny PNG, hex-encoded as \pict expects, in a shape property group. Each case puts
// a shape between "a" and "b" and checks the plain text and picture count.
TEST(RtfReader, AShapesPictureStandsWhereTheShapeIs)
{
    const QByteArray png = test::TinyPng().toHex();
    const QByteArray pib = "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + png + "}}}";
    const struct {
        QByteArray rtf;
        const char *text;
        int pictures;
    } cases[] = {
        {"{\\rtf1 a{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}{\\sv 75}}" + pib + "}}b\\par}", "ab", 1},
        // The drawn result repeats the picture: it is skipped.
        {"{\\rtf1 a{\\shp{\\*\\shpinst" + pib + "}{\\shprslt{\\pict\\pngblip " + png + "}}}b\\par}", "ab", 1},
        // A shape without a picture keeps its drawn result's text.
        {"{\\rtf1 a{\\shp{\\*\\shpinst{\\shptxt in box}}{\\shprslt drawn}}b\\par}", "adrawnb", 0},
        // One picture per shape.
        {"{\\rtf1 a{\\shp{\\*\\shpinst" + pib + pib + "}}b\\par}", "ab", 1},
    };
    for (const auto &c : cases) {
        TRVStyle sheet;
        const TRtfReadResult res = TRtfReader::Read(c.rtf, sheet);
        ASSERT_TRUE(res.Ok) << res.Error.toStdString();
        EXPECT_EQ(res.Document.PlainText(), QString::fromUtf8(c.text)) << c.rtf.toStdString();
        EXPECT_EQ(test::CountItems(res.Document, rvsPicture), c.pictures) << c.rtf.toStdString();
        if (c.pictures > 0) {
            // With a picture the document must be exactly three items: "a", the picture, "b". The
            // picture's Data must equal the PNG bytes decoded back from hex.
            ASSERT_EQ(res.Document.ItemCount(), 3);
            EXPECT_EQ(res.Document.Item(1).Picture.Data, test::TinyPng());
        }
    }
}

// Bytes in a field instruction that form valid UTF-8 are read as UTF-8, even though the first
// document declares code page 1252. The \'xx escapes and raw bytes that are not valid UTF-8 are
// converted with the declared code page 1251. The last case ends on a byte that starts a UTF-8
// sequence without completing it.
TEST(RtfReader, RawUtf8InAFieldInstructionReadsAsUtf8)
{
    const struct {
        QByteArray rtf;
        const char *tag;
    } cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1252{\\field{\\*\\fldinst HYPERLINK \"https://x.org/\xd0\xbf\xd1\x83\"}"
         "{\\fldrslt a}}\\par}", "https://x.org/пу"},
        // Code-page bytes stay code-page text: \'xx, and raw bytes that are no UTF-8.
        {"{\\rtf1\\ansi\\ansicpg1251{\\field{\\*\\fldinst HYPERLINK \"\\'e0\\'e1\"}{\\fldrslt a}}\\par}", "аб"},
        {"{\\rtf1\\ansi\\ansicpg1251{\\field{\\*\\fldinst HYPERLINK \"\xe0\xe1\"}{\\fldrslt a}}\\par}", "аб"},
        {"{\\rtf1\\ansi\\ansicpg1251{\\field{\\*\\fldinst HYPERLINK \"x\xd0\"}{\\fldrslt a}}\\par}", "xР"},
    };
    for (const auto &c : cases) {
        TRVStyle sheet;
        const TRtfReadResult res = TRtfReader::Read(c.rtf, sheet);
        ASSERT_TRUE(res.Ok) << res.Error.toStdString();
        // Each snippet holds one field, so exactly one tag is expected.
        EXPECT_EQ(Tags(res.Document), QStringList{QString::fromUtf8(c.tag)}) << c.rtf.toStdString();
    }
}

// The nested row's end arrives after the outer cell has ended. It must still end the nested table
// in the outer right cell and give it the late row definition's borders and width. 3000 twips at
// 15 twips per pixel gives the expected 200.
TEST(RtfReader, ANestedRowEndAfterTheOuterCellEndsTheTableItCameFrom)
{
    TRVStyle sheet;
    const TRtfReadResult res =
        TRtfReader::Read(test::ReadSample(QStringLiteral("hand_late_nestrow.rtf")), sheet);
    ASSERT_TRUE(res.Ok) << res.Error.toStdString();
    const TRVTable *outer = FirstTable(res.Document);
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->RowCount(), 1);
    ASSERT_EQ(outer->ColCount(), 2);
    const TRVDocument &cell = outer->Cell(0, 1)->Document();
    ASSERT_EQ(cell.ItemCount(), 4);
    EXPECT_EQ(cell.GetItemText(0), QStringLiteral("Outer right"));
    const TRVTable *nested = cell.GetTable(1);
    ASSERT_NE(nested, nullptr);
    ASSERT_EQ(nested->RowCount(), 2);
    ASSERT_EQ(nested->ColCount(), 2);
    EXPECT_EQ(nested->Cell(1, 1)->Document().PlainText(), QStringLiteral("N4"));
    EXPECT_EQ(nested->BorderWidth, 1) << "the late row's borders";
    EXPECT_EQ(nested->BestWidth, 200) << "3000 twips";
    EXPECT_EQ(cell.GetItemText(3), QStringLiteral("After nested"));

    // Two levels closed by one cell end, each row end coming late; and one
    // that never comes keeps the row definition the table had.
    const struct {
        const char *rtf;
        int tables, borders;
    } cases[] = {
        {"{\\rtf1\\trowd\\cellx4000\\pard\\intbl\\itap2 a\\nestcell\\pard\\intbl\\itap3 b\\nestcell\\cell"
         "{\\*\\nesttableprops\\trowd\\clbrdrt\\brdrs\\cellx1000\\nestrow}"
         "\\pard\\intbl\\itap2{\\*\\nesttableprops\\trowd\\clbrdrt\\brdrs\\cellx2000\\nestrow}\\pard\\intbl c\\cell\\row}",
         3, 2},
        {"{\\rtf1\\trowd\\cellx4000\\pard\\intbl\\itap2 a\\nestcell"
         "{\\*\\nesttableprops\\trowd\\clbrdrt\\brdrs\\cellx1000\\nestrow}"
         "\\pard\\intbl\\itap2 b\\nestcell\\cell\\pard\\intbl c\\cell\\row}",
         2, 1},
    };
    // Case one: the single \cell closes both \itap2 and \itap3, then each level's \nestrow arrives
    // late with a bordered row. Three tables result; the outer one defines no border, so the two
    // nested ones give the sum of 2. Case two: the second nested row never gets a \nestrow, and
    // the nested table keeps its first bordered definition: two tables, borders 1.
    for (const auto &c : cases) {
        TRVStyle s;
        const TRtfReadResult r = TRtfReader::Read(c.rtf, s);
        ASSERT_TRUE(r.Ok) << c.rtf;
        int tables = 0, borders = 0;
        // Walks every level and sums BorderWidth over all tables found.
        r.Document.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int) {
            if (const TRVTable *t = d.GetTable(i)) {
                ++tables;
                borders += t->BorderWidth;
            }
            return true;
        }));
        EXPECT_EQ(tables, c.tables) << c.rtf;
        EXPECT_EQ(borders, c.borders) << c.rtf;
        // "c" is the outer table's only cell text after the late row ends. It must appear exactly
        // once, neither lost nor duplicated.
        EXPECT_EQ(r.Document.PlainText().count(u'c'), 1) << c.rtf;
    }
}

// Each snippet's number text, given by \listtext or \pntext, must start its paragraph exactly
// once. Table words inside number text build nothing, so a table is expected only when the snippet
// contains \intbl.
TEST(RtfReader, ListNumberTextStartsItsParagraphOnce)
{
    const struct {
        const char *rtf, *text;
    } cases[] = {
        {"{\\rtf1 {\\listtext 1.\\tab}One\\par {\\listtext\\pard\\plain 2.\\tab}Two\\par}", "1.\tOne\n2.\tTwo"},
        // AbiWord's form: the whole paragraph, its end included, in the group.
        {"{\\rtf1 {\\listtext\\pard\\li720{\\b\\tab One}{\\par}}{\\listtext\\pard{\\tab Two}{\\par}}After\\par}",
         "\tOne\n\tTwo\nAfter"},
        // Older writers' \\pntext; a symbol font's bullet byte (\\'b7 is a
        // letter in 1251); a second number text of the same paragraph.
        {"{\\rtf1\\ansicpg1251{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
         "{\\pntext\\f1\\'b7\\tab}A\\par{\\listtext 2.\\tab}{\\pntext 2.\\tab}B\\par}",
         "\xe2\x80\xa2\tA\n2.\tB"},
        // A blank label adds no indent; a number alone is a paragraph.
        {"{\\rtf1 {\\listtext\\pard\\plain \\tab}Heading\\par{\\listtext 3.}\\par}", "Heading\n3."},
        // In a cell, also after a \\pard in the group (LibreOffice's form).
        {"{\\rtf1\\trowd\\cellx1000\\cellx2000\\pard\\intbl{\\listtext 1.\\tab}A\\cell"
         "\\pard\\intbl{\\listtext\\pard\\plain 2.\\tab}B\\cell\\row}",
         "1.\tA\n2.\tB"},
        // Table words in number text build nothing.
        {"{\\rtf1 A{\\listtext\\trowd\\cellx100 x\\cell\\row}B\\par}", "AxB"},
        {"{\\rtf1 {\\listtext{\\listtext x}y}z\\par}", "yz"},
    };
    for (const auto &c : cases) {
        TRVStyle sheet;
        const TRtfReadResult res = TRtfReader::Read(c.rtf, sheet);
        ASSERT_TRUE(res.Ok) << c.rtf << ": " << res.Error.toStdString();
        EXPECT_EQ(res.Document.PlainText(), QString::fromUtf8(c.text)) << c.rtf;
        // Only the in-cell snippet contains \intbl; the \listtext holding \trowd, \cell and \row
        // has none and must yield no table.
        EXPECT_EQ(test::CountItems(res.Document, rvsTable), QByteArray(c.rtf).contains("\\intbl") ? 1 : 0)
            << c.rtf;
    }
    // cases[1] is read again with ParaStyleMode AddIfNeeded. \li720 inside the \listtext group is
    // 720 twips, which at 15 twips per pixel is 48, and it must become the paragraph's left
    // indent.
    TRVStyle sheet;
    TRtfReadOptions opt;
    opt.ParaStyleMode = TRVStyleMode::AddIfNeeded;
    const TRtfReadResult res = TRtfReader::Read(QByteArray(cases[1].rtf), sheet, opt);
    ASSERT_GE(res.Document.ItemCount(), 1);
    EXPECT_EQ(sheet.ParaStyles[res.Document.GetItemPara(0)].LeftIndent, 48) << "the group's own indent";
    // Same sheet with default options. \qc before the number text must leave the paragraph mapped
    // to style 1, the centred style CodePageRunsMapToTheClosestStyles expects. So the number text
    // changes nothing about its paragraph's look.
    const TRtfReadResult centred = TRtfReader::Read("{\\rtf1\\qc{\\listtext 1.\\tab}One\\par}", sheet);
    ASSERT_EQ(centred.Document.ItemCount(), 1);
    EXPECT_EQ(centred.Document.GetItemPara(0), 1) << "the number is in its paragraph's style";
}

// Splits each sample's plain text into paragraphs and requires each listed paragraph, number text
// included, to occur exactly once. A number text read twice, or a repeated paragraph, fails.
TEST(RtfReader, WritersListNumbersShowOnce)
{
    const struct {
        const char *file;
        QStringList paragraphs;
    } cases[] = {
        {"libreoffice_cyrillic.rtf",
         {"•\tПервый пункт", "•\tВторой пункт", " 1.\tШаг один", " 2.\tШаг два"}},
        // AbiWord writes its bullets, but no numbers, from HTML.
        {"abiword_cyrillic.rtf", {"•\tПервый пункт", "•\tВторой пункт", "Шаг один", "Шаг два"}},
        // From an ODT: no numbers either, and the paragraphs inside \listtext.
        {"abiword_lists.rtf", {"\tПервый пункт", "\tВторой пункт", "\tШаг один", "\tШаг два"}},
        {"libreoffice_cells.rtf", {" 1.\tПункт в ячейке"}},
        // LibreOffice gives a heading a blank label.
        {"libreoffice_pictures.rtf", {"Картинки"}},
    };
    for (const auto &c : cases) {
        TRVStyle sheet;
        const TRtfReadResult res = TRtfReader::Read(test::ReadSample(QString::fromLatin1(c.file)), sheet);
        ASSERT_TRUE(res.Ok) << c.file;
        const QStringList lines = res.Document.PlainText().split(u'\n');
        for (const QString &p : c.paragraphs)
            EXPECT_EQ(lines.count(p), 1) << c.file << ": " << p.toStdString() << "\nin:\n"
                                         << lines.join(u'\n').toStdString();
    }
}

// RtfHyperlinkTarget must match the HYPERLINK keyword case-insensitively and only as a whole word.
// It skips a \o switch with its argument, unescapes backslashes inside quotes and trims an
// unquoted target. A \l argument is appended after '#', and an unterminated quote runs to the end.
// Any other instruction yields an empty string.
TEST(RtfReader, HyperlinkTargets)
{
    const struct {
        const char *inst, *target;
    } cases[] = {
        {"HYPERLINK \"doc:12\"", "doc:12"},
        {" HYPERLINK  https://example.org/x ", "https://example.org/x"},
        {"hyperlink \"a b\" \\o \"tip\"", "a b"},
        {"HYPERLINK \\o \"tip\" \"target\"", "target"},
        {"HYPERLINK \"C:\\\\dir\\\\f.txt\"", "C:\\dir\\f.txt"},
        {"HYPERLINK \"say \\\"hi\\\"\"", "say \"hi\""},
        {"HYPERLINK \"page.html\" \\l \"part\"", "page.html#part"},
        {"HYPERLINK \"unterminated", "unterminated"},
        {"HYPERLINKS \"x\"", ""},
        {"PAGEREF x", ""},
        {"HYPERLINK", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RtfHyperlinkTarget(QString::fromUtf8(c.inst)), QString::fromUtf8(c.target)) << c.inst;
}

// \binN takes the next N bytes raw. Here N is the PNG's exact length, so the picture's Data equals
// the PNG and the items are "a", the picture, "b".
TEST(RtfReader, BinDataIsReadAndClampedToTheInput)
{
    const QByteArray png = test::TinyPng();
    const QByteArray exact = "{\\rtf1 a{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}b\\par}";
    TRVStyle sheet;
    const TRtfReadResult ok = TRtfReader::Read(exact, sheet);
    ASSERT_TRUE(ok.Ok) << ok.Error.toStdString();
    ASSERT_EQ(ok.Document.ItemCount(), 3);
    EXPECT_EQ(ok.Document.Item(1).Picture.Data, png);

    // N far beyond the input: reading stops at the input's end, leaving the picture and its groups
    // open. Ok is false, the finished paragraph "a" is kept, and the unfinished picture is not
    // added.
    const QByteArray tooLong = "{\\rtf1 a\\par{\\pict\\pngblip\\bin2000000000 " + png + "}}";
    const TRtfReadResult cut = TRtfReader::Read(tooLong, sheet);
    EXPECT_FALSE(cut.Ok) << "the groups never close";
    EXPECT_EQ(cut.Document.PlainText(), QStringLiteral("a"));
    EXPECT_EQ(test::CountItems(cut.Document, rvsPicture), 0) << "an unfinished picture is dropped";
}

TEST(RtfReader, GroupDepthIsCapped)
{
    TRVStyle sheet;
    // 200000 nested braces exceed the default depth cap. The read fails with an error containing
    // "deep", and the paragraph finished before the deep groups is kept.
    const QByteArray deep = "{\\rtf1 kept\\par" + QByteArray(200000, '{') + "x" + QByteArray(200000, '}') + "}";
    const TRtfReadResult res = TRtfReader::Read(deep, sheet);
    EXPECT_FALSE(res.Ok);
    EXPECT_TRUE(res.Error.contains(QStringLiteral("deep")));
    EXPECT_EQ(res.Document.PlainText(), QStringLiteral("kept"));

    TRtfReadOptions opt;
    // MaxGroupDepth counts the outermost group: "{\rtf1{{{a}}}}" opens four groups and passes at a
    // cap of 4, while one more brace pair fails.
    opt.MaxGroupDepth = 4;
    EXPECT_TRUE(TRtfReader::Read("{\\rtf1{{{a}}}}", sheet, opt).Ok);
    EXPECT_FALSE(TRtfReader::Read("{\\rtf1{{{{a}}}}}", sheet, opt).Ok);
}

// Every sample is cut to prefixes shorter than the position of its last '}', so no prefix is a
// complete document. Each read must fail with an error text, yet leave a document whose style
// references all lie inside the sheet.
TEST(RtfReader, CutInputKeepsWhatWasRead)
{
    for (const QString &name : test::SampleNames()) {
        const QByteArray rtf = test::ReadSample(name);
        const qsizetype end = rtf.lastIndexOf('}');
        // The step 1 + n / 64 grows with n. Prefixes 0 to 63 are all tried, then every second
        // length, and near n = 640 every eleventh.
        for (qsizetype n = 0; n <= end; n += 1 + n / 64) {
            TRVStyle sheet;
            const TRtfReadResult res = TRtfReader::Read(rtf.left(n), sheet);
            ASSERT_FALSE(res.Ok) << name.toStdString() << " prefix " << n;
            ASSERT_FALSE(res.Error.isEmpty());
            ASSERT_TRUE(StylesValid(res.Document, sheet));
        }
    }
}

// Builds 3000 random documents from pieces of RTF: unbalanced braces, table, field, shape, list
// and picture words, extreme numeric parameters and broken escapes. Each read must either succeed
// or give an error text, and must leave valid style references.
TEST(RtfReader, NonsenseNeverCrashes)
{
    static const char *const pieces[] = {
        "{", "}", "{", "}", "\\par ", "\\cell ", "\\row ", "\\nestcell ", "\\nestrow ", "\\trowd",
        "\\cellx1000", "\\cellx-5", "\\clvmrg", "\\clvmgf", "\\clmgf", "\\clmrg", "\\intbl", "\\itap3",
        "\\itap99", "{\\*\\nesttableprops", "\\pict", "\\pngblip ", "\\bin5 ", "ab12", "\\'e9",
        "\\u1055?", "\\uc3", "\\u-4000 ", "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt ", "\\f1",
        "{\\fonttbl\\f1\\fcharset204 A;}", "{\\colortbl;\\red9;}", "\\cf1", "\\fs0", "\\page", "\\line",
        "\\pard", "\\plain", "text", " ", "\\\\", "\\{", "\\*", "\\b\\i\\ul", "\\trleft2000000000",
        "\\cellx2147483647", "\\li-99999999", "\\sect", "\\'zz", "\\", "\\ansicpg932", "\\'82\\'a0",
        "{\\listtext ", "{\\pntext ", "{\\fonttbl\\f2\\fcharset2 S;}", "\\f2", "{\\shp",
        "{\\*\\shpinst", "{\\sp{\\sn pib}{\\sv ", "{\\shprslt ", "\xd0\xbf"};
    // A fixed seed makes every run build the same documents, so a failing document printed below
    // can be reproduced.
    std::mt19937 rng(42);
    for (int round = 0; round < 3000; ++round) {
        QByteArray rtf = "{\\rtf1";
        // Between 0 and 59 pieces follow "{\rtf1". No closing brace is added, so an input is
        // balanced only when its own pieces close the group.
        const int n = int(rng() % 60);
        for (int k = 0; k < n; ++k)
            rtf += pieces[rng() % std::size(pieces)];
        TRVStyle sheet;
        TRtfReadOptions opt;
        // Odd rounds set AddIfNeeded for both style kinds, so the style-adding paths also meet the
        // random input.
        if (round % 2)
            opt.TextStyleMode = opt.ParaStyleMode = TRVStyleMode::AddIfNeeded;
        const TRtfReadResult res = TRtfReader::Read(rtf, sheet, opt);
        ASSERT_TRUE(res.Ok || !res.Error.isEmpty());
        ASSERT_TRUE(StylesValid(res.Document, sheet)) << rtf.toStdString();
    }
}

// Input without an RTF header must fail with an error text and leave the document empty.
TEST(RtfReader, NotRtfIsAnError)
{
    TRVStyle sheet;
    const TRtfReadResult res = TRtfReader::Read("plain text", sheet);
    EXPECT_FALSE(res.Ok);
    EXPECT_FALSE(res.Error.isEmpty());
    EXPECT_TRUE(res.Document.IsEmpty());
}
