// Tables nested far deeper than layout can afford: the model keeps them, the
// shown (and printed) document holds at most TRVRender::MaxTableNesting
// tables inside one another, and every cell's text is there in reading order
// for the eye, the find and the search walk alike.

#include "Fixtures.h"

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/Printers.h"
#include "platform/richtext/RVNative.h"
#include "platform/richtext/RVPrint.h"
#include "platform/richtext/RVRender.h"
#include "platform/richtext/RVTextSearch.h"
#include "platform/richtext/RtfDocBuilder.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace platform;
using namespace fixtures;

namespace {

// Level k (1-based) is a 2 x 2 table: "Аk" and "Бk" on top, below it the
// next level and "Вk"; the deepest level's cell below holds "дно".
void Nest(TRVDocument &doc, int level, int depth)
{
    TRVTable &t = doc.AddTable(2, 2);
    t.Cell(0, 0)->Document().AddTextNL(QStringLiteral("А%1").arg(level), kNormal, 0);
    t.Cell(0, 1)->Document().AddTextNL(QStringLiteral("Б%1").arg(level), kNormal, 0);
    if (level < depth)
        Nest(t.Cell(1, 0)->Document(), level + 1, depth);
    else
        t.Cell(1, 0)->Document().AddTextNL(QStringLiteral("дно"), kNormal, 0);
    t.Cell(1, 1)->Document().AddTextNL(QStringLiteral("В%1").arg(level), kNormal, 0);
}

TRVDocument NestedDocument(int depth)
{
    TRVDocument doc;
    doc.AddTextNL(QStringLiteral("Начало"), kNormal, 0);
    Nest(doc, 1, depth);
    doc.AddTextNL(QStringLiteral("Конец"), kNormal, 0);
    return doc;
}

// The texts of NestedDocument in reading order.
QStringList ReadingOrder(int depth)
{
    QStringList texts{QStringLiteral("Начало")};
    for (int k = 1; k <= depth; ++k)
        texts << QStringLiteral("А%1").arg(k) << QStringLiteral("Б%1").arg(k);
    texts << QStringLiteral("дно");
    for (int k = depth; k >= 1; --k)
        texts << QStringLiteral("В%1").arg(k);
    texts << QStringLiteral("Конец");
    return texts;
}

// A 1 x 2 table per level, as LibreOffice writes nested tables: paragraphs
// marked \itapN, cells ended by \nestcell and rows by \nestrow inside
// \*\nesttableprops below the top level. Left cells hold "Лk", the right
// cell the next level and then "Пk"; the deepest right cell holds "дно".
QByteArray LibreOfficeNested(int depth)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}}"
                     "\\pard\\plain Start\\par\r\n";
    auto para = [](int level, const QByteArray &text) {
        return "\\pard\\plain\\intbl\\itap" + QByteArray::number(level) + "{\\loch " + text + "}";
    };
    auto cellEnd = [](int level) { return QByteArray(level == 1 ? "\\cell" : "\\nestcell"); };
    const QByteArray rowDef = "\\trowd\\trql\\cellx2000\\cellx9000";
    rtf += rowDef;
    for (int k = 1; k <= depth; ++k) {
        rtf += para(k, "L" + QByteArray::number(k)) + cellEnd(k) + "\r\n";
        if (k == depth)
            rtf += para(k, "bottom") + cellEnd(k) + "\r\n";
    }
    for (int k = depth; k >= 1; --k) {
        if (k < depth)
            rtf += para(k, "R" + QByteArray::number(k)) + cellEnd(k) + "\r\n";
        if (k == 1)
            rtf += "\\row\r\n";
        else
            rtf += "{\\*\\nesttableprops" + rowDef + "\\nestrow}{\\nonesttables\\par}\r\n";
    }
    rtf += "\\pard\\plain End\\par}";
    return rtf;
}

QStringList LibreOfficeReadingOrder(int depth)
{
    QStringList texts{QStringLiteral("Start")};
    for (int k = 1; k <= depth; ++k)
        texts << QStringLiteral("L%1").arg(k);
    texts << QStringLiteral("bottom");
    for (int k = depth - 1; k >= 1; --k)
        texts << QStringLiteral("R%1").arg(k);
    texts << QStringLiteral("End");
    return texts;
}

// Tables inside one another in a laid-out frame.
int TableDepth(const QTextFrame *frame)
{
    int deepest = 0;
    for (const QTextFrame *child : frame->childFrames())
        deepest = qMax(deepest, (qobject_cast<const QTextTable *>(child) ? 1 : 0) + TableDepth(child));
    return deepest;
}

// Tables inside one another in a model.
int ModelDepth(const TRVDocument &doc)
{
    int deepest = 0;
    doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int depth) {
        if (d.GetTable(i))
            deepest = qMax(deepest, depth + 1);
        return true;
    }));
    return deepest;
}

// Empty when each text occurs in `in` after the one before it.
QString OutOfOrder(const QString &in, const QStringList &texts)
{
    qsizetype from = 0;
    for (const QString &t : texts) {
        const qsizetype at = in.indexOf(t, from);
        if (at < 0)
            return t;
        from = at + t.size();
    }
    return {};
}

struct NestCase {
    const char *name;
    QByteArray stored;          // as the section's field holds it
    QStringList texts;          // in reading order
    int modelDepth;             // tables inside one another as read
    const char *deepest;        // a text of the deepest cell
};

void PrintTo(const NestCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeepNesting : public ::testing::TestWithParam<NestCase> {};

TEST_P(DeepNesting, ShownWithBoundedDepthAndEveryCellsTextInReadingOrder)
{
    const NestCase &c = GetParam();
    TDBRichView view;
    view.resize(600, 400);
    view.show();
    view.LoadFieldBytes(c.stored);

    EXPECT_EQ(ModelDepth(view.Document()), c.modelDepth) << "the model keeps every table it read";
    EXPECT_EQ(OutOfOrder(view.Document().PlainText(), c.texts), QString()) << "missing or out of order in the model";
    EXPECT_EQ(TableDepth(view.document()->rootFrame()), TRVRender::MaxTableNesting);
    const QString shown = view.document()->toPlainText();
    EXPECT_EQ(OutOfOrder(shown, c.texts), QString()) << "missing or out of order in:\n" << shown.toStdString();

    // The search windows walk the model; the view's find walks what is shown.
    const QString deepest = QString::fromUtf8(c.deepest);
    EXPECT_EQ(CountTextItemsContaining(view.Document(), TAnsiMatcher(deepest)), 1);
    ASSERT_TRUE(view.SearchText(deepest));
    EXPECT_EQ(view.GetSelText(), deepest);
    ASSERT_TRUE(view.SearchText(c.texts.last()));
    EXPECT_EQ(view.GetSelText(), c.texts.last()) << "finds go on downward past the flattened cells";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DeepNesting,
    ::testing::Values(NestCase{"Native", TRVNative::Save(NestedDocument(30), TRVStyle()), ReadingOrder(30), 30,
                               "дно"},
                      NestCase{"LibreOfficeRtf", LibreOfficeNested(40), LibreOfficeReadingOrder(40),
                               TRtfDocBuilder::MaxTableDepth, "bottom"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DeepNesting, ShallowTablesStayTables)
{
    TRichView view;
    view.Document() = NestedDocument(TRVRender::MaxTableNesting);
    ShowFormatted(view);
    EXPECT_EQ(TableDepth(view.document()->rootFrame()), TRVRender::MaxTableNesting);
    EXPECT_EQ(OutOfOrder(view.document()->toPlainText(), ReadingOrder(TRVRender::MaxTableNesting)), QString());
}

TEST(DeepNesting, FlattenedCellsKeepLinksMergedCellsAndSelections)
{
    TRVDocument doc;
    TRVDocument *cell = &doc;
    for (int k = 0; k < TRVRender::MaxTableNesting; ++k)
        cell = &cell->AddTable(1, 1).Cell(0, 0)->Document();
    TRVTable &deep = cell->AddTable(2, 3);
    ASSERT_TRUE(deep.MergeCells(0, 0, 2, 1));
    deep.Cell(0, 0)->Document().AddTextNL(QStringLiteral("merged"), kNormal, 0);
    deep.Cell(0, 1)->Document().AddTextNL(QStringLiteral("first "), kNormal, 0);
    deep.Cell(0, 1)->Document().AddText(QStringLiteral("deep link"), kJump, QStringLiteral("doc:5"));
    // (0, 2) stays empty.
    deep.Cell(1, 1)->Document().AddTextNL(QStringLiteral("second"), kNormal, 0);
    deep.Cell(1, 2)->Document().AddTextNL(QStringLiteral("third"), kNormal, 0);
    doc.AddTextNL(QStringLiteral("after"), kNormal, 0);

    TRichView view;
    view.Document() = doc;
    ShowFormatted(view);
    EXPECT_EQ(TableDepth(view.document()->rootFrame()), TRVRender::MaxTableNesting);
    EXPECT_EQ(OutOfOrder(view.document()->toPlainText(),
                         {"merged", "first deep link", "second", "third", "after"}),
              QString());

    // The one link keeps its anchor, jump id 0, its tag and its top-level table.
    ASSERT_TRUE(view.SearchText(QStringLiteral("deep link")));
    QTextCursor at = view.textCursor();
    at.setPosition(at.selectionStart() + 1);
    EXPECT_EQ(at.charFormat().anchorHref(), TRVRender::JumpScheme + QStringLiteral(":0"));
    EXPECT_EQ(view.GetJumpTag(0), QStringLiteral("doc:5"));
    EXPECT_EQ(view.GetJumpPointItemNo(0), 0);

    // A selection inside one flattened cell copies that cell's part only.
    ASSERT_TRUE(view.SearchText(QStringLiteral("second")));
    const TRVDocument part = view.SelectionDocument();
    EXPECT_EQ(part.PlainText(), QStringLiteral("second"));
    EXPECT_EQ(ModelDepth(part), 0);
}

TEST(DeepNesting, PrintLaysOutTheBoundedDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetPrinters(std::make_unique<TPdfPrinterSource>(dir.filePath("out.pdf")));
    TRichView source;
    source.Document() = NestedDocument(30);
    source.Format();
    TRVPrint print;
    print.AssignSource(&source);
    ASSERT_GE(print.FormatPages(), 1);
    QImage page(200, 280, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    print.DrawPage(painter, 1, QRectF(page.rect()));
    painter.end();
    SetPrinters(nullptr);
}

} // namespace
