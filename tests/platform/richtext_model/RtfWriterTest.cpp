/*
 * Tests TRtfWriter by writing documents to RTF and reading them back with TRtfReader into a
 * TRVStyle sheet. The results are compared with test::DocDiff, with PlainText or with the raw
 * output bytes. Each test builds its own sheet, and the same sheet goes to both writer and reader
 * unless a different sheet is what the test is about. Reading can add styles to a sheet or map
 * runs onto looks it already has. Other cases check the written bytes themselves: how text is
 * escaped and encoded, links without an address, tables placed back to back, and clamping of
 * oversized measurements.
 */
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "tests/platform/richtext_model/TestDocs.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Reads RTF and records a non-fatal failure with the reader's error text when reading fails. It
// still returns whatever document the reader built, so the test goes on and reports any later
// differences as well.
TRVDocument ReadOk(const QByteArray &rtf, TRVStyle &sheet, const TRtfReadOptions &opt = {})
{
    const TRtfReadResult res = TRtfReader::Read(rtf, sheet, opt);
    EXPECT_TRUE(res.Ok) << res.Error.toStdString();
    return res.Document;
}

} // namespace

// RTF -> model -> RTF -> model keeps text, styles, tables (with widths),
// pictures and links; and writing is stable from then on.
TEST(RtfWriter, SamplesSurviveTheRoundTrip)
{
    for (const QString &name : test::SampleNames()) {
        SCOPED_TRACE(name.toStdString());
        TRVStyle sheet;
        // Models are compared, not the sample bytes: the writer only has to reproduce what the
        // reader made of the sample.
        const TRVDocument first = ReadOk(test::ReadSample(name), sheet);
        const QByteArray out = TRtfWriter::Write(first, sheet);
        const TRVDocument second = ReadOk(out, sheet);
        EXPECT_EQ(test::DocDiff(first, second), QString());
        // Writing the reread model must give exactly the same bytes as the first write, so one
        // write-read cycle reaches a fixed point.
        EXPECT_EQ(TRtfWriter::Write(second, sheet), out);
    }
}

TEST(RtfWriter, EveryItemKindSurvivesTheRoundTrip)
{
    TRVStyle sheet;
    const TRVDocument doc = test::EveryKindDocument();
    const TRVDocument back = ReadOk(TRtfWriter::Write(doc, sheet), sheet);
    // RTF carries no picture alignment, and widths <= 0 come back as 0.
    TRVDocument expected = doc;
    // The visitor resets VAlign on every item it reaches, nested cells included. Returning true
    // keeps the walk going.
    expected.ForEachItem(TRVDocument::Visitor([](TRVDocument &d, int i, int) {
        d.Item(i).Picture.VAlign = TRVVAlign::Baseline;
        return true;
    }));
    // Widths are left out here because the cell given -48 comes back as 0. The explicit width
    // checks below cover widths instead.
    EXPECT_EQ(test::DocDiff(expected, back, false), QString());
    // Reading must not add text styles: every written run maps back onto the six styles of the
    // default sheet.
    EXPECT_EQ(sheet.TextStyleCount(), 6);
    // The outer table is the second-to-last item because EveryKindDocument ends with an empty
    // paragraph after it.
    const TRVTable *t = back.GetTable(back.ItemCount() - 2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->BestWidth, 600);
    EXPECT_EQ(t->Cell(0, 0)->BestWidth, 200);
    // EveryKindDocument gave this cell a width of -48.
    EXPECT_EQ(t->Cell(1, 2)->BestWidth, 0);
}

// Another sheet with the same looks in another order: runs find their look again.
TEST(RtfWriter, StyleLooksSurviveIntoAnotherSheet)
{
    TRVStyle source;
    source.TextStyles[0].Color = QColor(116, 116, 116);
    source.TextStyles[1].Size = 14;
    const TRVDocument doc = test::EveryKindDocument();
    // The target holds the source's styles in reverse order. A run therefore keeps its look only
    // if the reader matches styles by look, not by number.
    TRVStyle target;
    target.TextStyles.clear();
    for (int i = source.TextStyleCount() - 1; i >= 0; --i)
        target.TextStyles << source.TextStyles[i];
    const TRVDocument back = ReadOk(TRtfWriter::Write(doc, source), target);
    for (int i = 0; i < back.ItemCount(); ++i) {
        if (!back.Item(i).IsText() || back.Item(i).Text.isEmpty())
            continue;
        // Runs without text are skipped. Item indices are taken to line up between doc and back.
        EXPECT_TRUE(target.TextStyles[back.GetItemStyle(i)].SameLook(source.TextStyles[doc.GetItemStyle(i)]))
            << i;
    }
}

TEST(RtfWriter, LinkTargetsGoOutThroughTheOwnerAndComeBackAsTags)
{
    TRVStyle sheet;
    const TRVDocument doc = test::EveryKindDocument();
    TRtfWriteOptions wopt;
    QList<int> ids;
    // The handler is called once for each link, with a jump id and the linked item, and its return
    // value becomes the written address. The quotes and backslash in the suffix check that the
    // address is escaped inside the field and restored when read.
    wopt.OnURLNeeded = [&](int jumpId, const TRVItem &item) {
        ids << jumpId;
        return QStringLiteral("https://host/") + item.Tag + QStringLiteral("?q=\"1\"\\2");
    };
    const QByteArray rtf = TRtfWriter::Write(doc, sheet, wopt);
    EXPECT_EQ(ids, (QList<int>{0, 1})) << "jump ids in walking order, nested cell included";

    TRtfReadOptions ropt;
    ropt.OnReadHyperlink = [](const QString &target) { return target.section(QLatin1Char('/'), 3); };
    TRVDocument back = ReadOk(rtf, sheet, ropt);
    ASSERT_EQ(back.LinkCount(sheet), 2);
    EXPECT_EQ(back.FindLink(sheet, 0).Item().Tag, QStringLiteral("doc:12?q=\"1\"\\2"));
    EXPECT_EQ(back.FindLink(sheet, 1).Item().Tag, QStringLiteral("img:5?q=\"1\"\\2"));

    // Without handlers the tag is the address both ways.
    TRVDocument plain = ReadOk(TRtfWriter::Write(doc, sheet), sheet);
    EXPECT_EQ(plain.FindLink(sheet, 0).Item().Tag, QStringLiteral("doc:12"));
    EXPECT_EQ(plain.FindLink(sheet, 1).Item().Tag, QStringLiteral("img:5"));
}

TEST(RtfWriter, LinkWithoutAddressIsWrittenAsText)
{
    TRVStyle sheet;
    TRVDocument doc;
    // Style 4 is a link style, but this run has no tag and so no target. The writer must emit it
    // as plain text rather than as a HYPERLINK field.
    doc.AddTextNL(QStringLiteral("no target"), 4, 0);
    const QByteArray rtf = TRtfWriter::Write(doc, sheet);
    EXPECT_FALSE(rtf.contains("HYPERLINK"));
    const TRVDocument back = ReadOk(rtf, sheet);
    EXPECT_EQ(back.PlainText(), QStringLiteral("no target"));
}

TEST(RtfWriter, CyrillicIsWrittenIn1251AndTheRestAsUnicode)
{
    TRVStyle sheet;
    TRVDocument doc;
    doc.AddTextNL(QStringLiteral("Пё€ α✓ {\\} 😀"), 0, 0);
    const QByteArray rtf = TRtfWriter::Write(doc, sheet);
    // The first three characters fit code page 1251 and are written as \'hh byte escapes.
    EXPECT_TRUE(rtf.contains("\\'cf\\'b8\\'88")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\u945?\\u10003?"));
    // Braces and the backslash each get a backslash in front.
    EXPECT_TRUE(rtf.contains("\\{\\\\\\}"));
    for (char c : rtf)
        ASSERT_LT(uchar(c), 0x80) << "RTF is 7-bit";
    // Reading back must give the same plain text, including the emoji, which has no byte check of
    // its own above.
    EXPECT_EQ(ReadOk(rtf, sheet).PlainText(), doc.PlainText());
}

TEST(RtfWriter, AdjacentTablesStayApart)
{
    TRVStyle sheet;
    TRVDocument doc;
    doc.AddTable(1, 1).Cell(0, 0)->Document().AddTextNL(QStringLiteral("a"), 0, 0);
    // The two tables are added back to back with nothing between them. The reader must still see
    // two tables, not one table with merged rows.
    doc.AddTable(1, 2).Cell(0, 1)->Document().AddTextNL(QStringLiteral("b"), 0, 0);
    const TRVDocument back = ReadOk(TRtfWriter::Write(doc, sheet), sheet);
    EXPECT_EQ(test::CountItems(back, rvsTable), 2);
}

TEST(RtfWriter, FuzzFindingsRoundTrip)
{
    for (const QByteArray &input : test::RtfRegressionInputs()) {
        SCOPED_TRACE(input.toStdString());
        TRVStyle sheet;
        // The first read is not required to succeed because these inputs are malformed. Only the
        // written-and-reread copy has to read cleanly.
        const TRtfReadResult first = TRtfReader::Read(input, sheet);
        const TRVDocument second = ReadOk(TRtfWriter::Write(first.Document, sheet), sheet);
        EXPECT_EQ(second.PlainText(), first.Document.PlainText());
        EXPECT_EQ(test::DocDiff(first.Document, second, false), QString());
    }
}

// A stored document may claim absurd pixel sizes; their twips must stay
// numbers RTF readers take, not wrap round to negative ones.
TEST(RtfWriter, HugeSizesAreWrittenClampedNotWrapped)
{
    TRVStyle sheet;
    // This indent, like the widths below, is large enough that the twips value passes the int
    // range. The writer must clamp it to 2147483647, the largest 32-bit signed int, instead of
    // overflowing.
    sheet.ParaStyles[0].LeftIndent = 200000000;
    TRVDocument doc;
    doc.AddTextNL(QStringLiteral("a"), 0, 0);
    TRVTable &t = doc.AddTable(1, 2);
    t.BestWidth = 300000000;
    for (int c = 0; c < 2; ++c) {
        t.Cell(0, c)->BestWidth = 200000000;
        t.Cell(0, c)->Document().AddTextNL(QStringLiteral("b"), 0, 0);
    }
    const QByteArray rtf = TRtfWriter::Write(doc, sheet);
    EXPECT_TRUE(rtf.contains("\\li2147483647")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\trwWidth2147483647"));
    EXPECT_TRUE(rtf.contains("\\clwWidth2147483647"));
    EXPECT_TRUE(rtf.contains("\\cellx2147483647"));
    EXPECT_FALSE(rtf.contains("-")) << "no size wrapped to a negative one";
    const TRVDocument back = ReadOk(rtf, sheet);
    EXPECT_EQ(back.PlainText(), doc.PlainText());
}
