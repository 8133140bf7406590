/*
 * Checks the rich text model: table merges and their limits, the paragraph rules applied when
 * items are added, the recursive walk through table cells, link lookup by jump id, and deep
 * copies. Most tests build on test::EveryKindDocument, a fixture holding nested tables and links,
 * and compare with test::DocDiff, which gives an empty string when two documents are equal.
 */
#include "platform/richtext/RVDocument.h"
#include "tests/platform/richtext_model/TestDocs.h"

#include <gtest/gtest.h>

#include <limits>

using namespace platform;

TEST(RVTable, MergeCoversPlacesAndRefusesOverlaps)
{
    TRVTable t(3, 3);
    // Arguments read as row, column, row count, column count, as the refusals below bear out; the
    // merged area's top-left place holds the spans.
    ASSERT_TRUE(t.MergeCells(0, 0, 2, 2));
    EXPECT_EQ(t.Cell(0, 0)->RowSpan, 2);
    EXPECT_EQ(t.Cell(0, 0)->ColSpan, 2);
    // Places covered by a merge answer null.
    EXPECT_EQ(t.Cell(0, 1), nullptr);
    EXPECT_EQ(t.Cell(1, 0), nullptr);
    EXPECT_EQ(t.Cell(1, 1), nullptr);
    EXPECT_NE(t.Cell(1, 2), nullptr);
    // Row 1 still counts 3 with two of its places covered.
    EXPECT_EQ(t.CellCount(1), 3);

    // Rows and columns 1 to 2 would take in (1, 1), already covered by the first merge.
    EXPECT_FALSE(t.MergeCells(1, 1, 2, 2)) << "cuts through the first merge";
    // Two rows from row 2 would need row 3 of a 3-row table.
    EXPECT_FALSE(t.MergeCells(2, 2, 2, 1)) << "leaves the table";
    EXPECT_FALSE(t.MergeCells(2, 0, 0, 1)) << "empty span";
    // Places outside the table answer null rather than failing.
    EXPECT_EQ(t.Cell(9, 9), nullptr);
    EXPECT_EQ(t.Cell(-1, 0), nullptr);
}

// Spans come from stored documents: a huge one must be refused, not wrap round.
TEST(RVTable, MergeRefusesHugeSpans)
{
    // INT_MAX rows or columns from place 1 would overflow an int sum; both must be refused and the
    // cell keep spans of 1.
    constexpr int kHuge = std::numeric_limits<int>::max();
    TRVTable t(3, 3);
    EXPECT_FALSE(t.MergeCells(1, 1, kHuge, 1));
    EXPECT_FALSE(t.MergeCells(1, 1, 1, kHuge));
    EXPECT_EQ(t.Cell(1, 1)->RowSpan, 1);
    EXPECT_EQ(t.Cell(1, 1)->ColSpan, 1);
    // A legal merge still succeeds, so the refused ones left the table as it was.
    EXPECT_TRUE(t.MergeCells(1, 1, 2, 2));
}

TEST(RVDocument, ParagraphRulesOnAdding)
{
    TRVDocument doc;
    doc.AddText(QStringLiteral("a"), 0);              // first item starts a paragraph
    // Added with NewParagraph false and para style 1, it joins item 0's paragraph and takes its
    // ParaNo.
    doc.AddItem(TRVItem::MakeText(QStringLiteral("b"), 0, 1, false));
    doc.AddTable(1, 1, 0);
    doc.AddItem(TRVItem::MakeText(QStringLiteral("c"), 0, 1, false));
    ASSERT_EQ(doc.ItemCount(), 4);
    EXPECT_TRUE(doc.Item(0).NewParagraph);
    EXPECT_EQ(doc.Item(1).ParaNo, doc.Item(0).ParaNo) << "a paragraph keeps one style";
    EXPECT_TRUE(doc.Item(2).NewParagraph);
    EXPECT_EQ(doc.GetItemStyle(2), rvsTable);
    EXPECT_TRUE(doc.Item(3).NewParagraph) << "the item after a table starts a paragraph";

    TRVDocument lines;
    // Both "\r\n" and "\n" split into items, three here, and PlainText joins them with "\n".
    lines.AddTextNL(QStringLiteral("one\r\ntwo\nthree"), 0, 1);
    EXPECT_EQ(lines.ItemCount(), 3);
    EXPECT_EQ(lines.PlainText(), QStringLiteral("one\ntwo\nthree"));
}

TEST(RVDocument, WalkVisitsCellsInOrderAndSkipsCoveredPlaces)
{
    const TRVDocument doc = test::EveryKindDocument();
    QStringList texts;
    // The visitor gets the document holding the item (a cell's own document when nested), the
    // index in it, and the nesting depth.
    doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int depth) {
        if (d.Item(i).IsText() && !d.Item(i).Text.isEmpty())
            texts << QStringLiteral("%1:%2").arg(depth).arg(d.Item(i).Text);
        return true;
    }));
    // Cells come row by row, covered places are skipped, and the table inside a cell shows as
    // depth 2.
    EXPECT_EQ(texts.join(QLatin1Char('|')),
              QStringLiteral("0:Тормозная система|0:Обычный текст, |0:ссылка|0: и курсив|"
                             "0:после разрыва строки|0: между |1:слева, две строки|"
                             "1:сверху, два столбца|2:вложенная|2:картинка|1:Б2|1:В0|1:В1|1:В2"));

    int visited = 0;
    // Returning false stops the walk at once, and ForEachItem then returns false; the third visit
    // is the last.
    EXPECT_FALSE(doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &, int, int) {
        return ++visited < 3;
    })));
    EXPECT_EQ(visited, 3);
}

TEST(RVDocument, JumpIdsReachLinksInsideNestedCells)
{
    TRVStyle sheet;
    TRVDocument doc = test::EveryKindDocument();
    // Both links count, including the one inside a nested cell.
    ASSERT_EQ(doc.LinkCount(sheet), 2);
    const TRVItemRef first = doc.FindLink(sheet, 0);
    const TRVItemRef second = doc.FindLink(sheet, 1);
    ASSERT_TRUE(first.IsValid());
    ASSERT_TRUE(second.IsValid());
    EXPECT_EQ(first.Item().Tag, QStringLiteral("doc:12"));
    EXPECT_EQ(second.Item().Tag, QStringLiteral("img:5"));
    // FindLink gives the nested cell's document and index, and JumpIdOf maps that pair back to 1.
    EXPECT_NE(second.Doc, &doc) << "the second link sits in a nested cell";
    EXPECT_EQ(doc.JumpIdOf(sheet, second.Doc, second.Index), 1);
    EXPECT_EQ(doc.JumpIdOf(sheet, &doc, 0), -1) << "a heading is no link";
    EXPECT_FALSE(doc.FindLink(sheet, 2).IsValid());
    EXPECT_FALSE(doc.FindLink(sheet, -1).IsValid());
}

TEST(RVDocument, CopiesAreDeep)
{
    const TRVDocument original = test::EveryKindDocument();
    TRVDocument copy = original;
    // DocDiff empty means the copy equals the original.
    EXPECT_EQ(test::DocDiff(original, copy), QString());
    TRVTable *t = nullptr;
    for (int i = 0; i < copy.ItemCount() && !t; ++i)
        t = copy.GetTable(i);
    ASSERT_NE(t, nullptr);
    // Changes to a nested cell's text and the table's width in the copy must not reach the
    // original.
    t->Cell(2, 0)->Document().Item(0).Text = QStringLiteral("changed");
    t->BestWidth = 1;
    EXPECT_NE(test::DocDiff(original, copy), QString());
    EXPECT_EQ(original.PlainText().contains(QStringLiteral("changed")), false);

    TRVDocument appended;
    appended.AddTextNL(QStringLiteral("head"), 4, 0);
    appended.AppendDocument(original);
    EXPECT_EQ(appended.ItemCount(), original.ItemCount() + 1);
    // AppendDocument adds items only; the document's Color is left unset.
    EXPECT_FALSE(appended.Color.isValid()) << "appending takes items only";
}
