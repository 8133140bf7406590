/*
 * Checks the native stream reader and writer: round trips, every prefix of a stream, flipped bytes
 * and random junk after a valid header, and hand-built streams whose counts, lengths, table sizes
 * or nesting go beyond what the reader accepts. Streams are built with Le32 for little-endian
 * 32-bit fields. Each Load gives Ok, an Error text and whatever document was read so far; the
 * tests require that a failure always carries a message and that a partial result is a faithful
 * beginning of the document.
 */
#include "platform/richtext/RVNative.h"
#include "tests/platform/richtext_model/TestDocs.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <random>

using namespace platform;

namespace {

// Sets its own fonts, colours and indents, so the round trip can show the style tables come back
// from the stream.
TRVStyle SheetWithOwnLook()
{
    TRVStyle sheet;
    sheet.TextStyles[0].FontName = QStringLiteral("Liberation Serif");
    sheet.TextStyles[0].Size = 11;
    sheet.TextStyles[0].Color = QColor(255, 255, 255);
    sheet.TextStyles[1].Color = QColor(245, 130, 32);
    sheet.ParaStyles[1].LeftIndent = 12;
    sheet.ParaStyles[1].SpaceAfter = 4;
    return sheet;
}

// Little-endian bytes of v; Le32(5) gives 05 00 00 00.
QByteArray Le32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

} // namespace

TEST(NativeStream, RoundTripKeepsEveryItemKindAndTheStyleTables)
{
    const TRVStyle sheet = SheetWithOwnLook();
    const TRVDocument doc = test::EveryKindDocument();
    const QByteArray bytes = TRVNative::Save(doc, sheet);
    ASSERT_TRUE(TRVNative::LooksNative(bytes));

    const TRvfReadResult res = TRVNative::Load(bytes);
    ASSERT_TRUE(res.Ok) << res.Error.toStdString();
    EXPECT_EQ(test::DocDiff(doc, res.Document), QString());
    EXPECT_EQ(res.Document.Color, doc.Color);
    ASSERT_TRUE(res.Document.TextStyles.has_value());
    ASSERT_TRUE(res.Document.ParaStyles.has_value());
    EXPECT_EQ(*res.Document.TextStyles, sheet.TextStyles);
    EXPECT_EQ(*res.Document.ParaStyles, sheet.ParaStyles);
    // Saving with an empty sheet still gives the same bytes, so a loaded document writes its own
    // tables, not the sheet passed in.
    EXPECT_EQ(TRVNative::Save(res.Document, TRVStyle()), bytes)
        << "a loaded document writes its own tables back";
}

TEST(NativeStream, DocumentWithoutColourStaysWithout)
{
    TRVDocument doc;
    doc.AddTextNL(QStringLiteral("x"), 0, 0);
    const TRvfReadResult res = TRVNative::Load(TRVNative::Save(doc, TRVStyle()));
    ASSERT_TRUE(res.Ok);
    EXPECT_FALSE(res.Document.Color.isValid());
}

// Every cut of a valid stream is an error, never a crash, and whatever was
// read is a faithful beginning of the document.
TEST(NativeStream, EveryPrefixFailsAndKeepsWhatWasRead)
{
    const TRVStyle sheet;
    const TRVDocument doc = test::EveryKindDocument();
    const QByteArray bytes = TRVNative::Save(doc, sheet);
    int lastCount = 0;
    // Every prefix from empty up to one byte short of the whole stream.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        const TRvfReadResult res = TRVNative::Load(bytes.left(n));
        ASSERT_FALSE(res.Ok) << "prefix " << n;
        ASSERT_FALSE(res.Error.isEmpty());
        const TRVDocument &got = res.Document;
        ASSERT_LE(got.ItemCount(), doc.ItemCount());
        // A longer prefix never yields fewer items than a shorter one.
        ASSERT_GE(got.ItemCount(), lastCount) << "prefix " << n;
        lastCount = got.ItemCount();
        // All but a table cut in its middle are complete and equal.
        for (int i = 0; i < got.ItemCount(); ++i) {
            // Only the last item, when it is a table, may be cut inside, so it alone is skipped.
            if (got.Item(i).IsTable() && i == got.ItemCount() - 1)
                continue;
            // Items are compared inside one-item documents, since DocDiff compares whole
            // documents.
            TRVDocument a, b;
            a.AddItem(doc.Item(i));
            b.AddItem(got.Item(i));
            ASSERT_EQ(test::DocDiff(a, b), QString()) << "prefix " << n << " item " << i;
        }
    }
    // The prefix one byte short still holds every item.
    EXPECT_EQ(lastCount, doc.ItemCount());
}

TEST(NativeStream, DamagedBytesNeverCrashAndValidResultsAreStable)
{
    const QByteArray bytes = TRVNative::Save(test::EveryKindDocument(), TRVStyle());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Each byte is flipped three ways: every bit, the lowest bit and the highest bit.
        for (char mask : {char(0xFF), char(0x01), char(0x80)}) {
            QByteArray damaged = bytes;
            damaged[i] = char(damaged[i] ^ mask);
            const TRvfReadResult res = TRVNative::Load(damaged);
            if (!res.Ok) {
                ASSERT_FALSE(res.Error.isEmpty());
                continue;
            }
            // A damaged stream that still loads must settle: saving, loading and saving again
            // gives the same bytes.
            const QByteArray again = TRVNative::Save(res.Document, TRVStyle());
            const TRvfReadResult res2 = TRVNative::Load(again);
            ASSERT_TRUE(res2.Ok) << "byte " << i;
            ASSERT_EQ(TRVNative::Save(res2.Document, TRVStyle()), again);
        }
    }
    // A fixed seed makes the 2000 rounds the same on every run.
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        QByteArray junk("FRVF\x01\x00\x00\x00", 8);
        const int n = int(rng() % 200);
        for (int k = 0; k < n; ++k)
            junk.append(char(rng() % 4 == 0 ? 0xFF : rng()));
        const TRvfReadResult res = TRVNative::Load(junk);
        EXPECT_TRUE(res.Ok || !res.Error.isEmpty()) << "a failure always says why";
    }
}

// Counts and lengths far beyond the input are refused before anything is
// allocated for them (the sanitizer build would report a wild allocation).
TEST(NativeStream, LengthsBeyondTheInputAreRefused)
{
    // The header of the other cases plus one zero byte; what follows is read as the style tables.
    const QByteArray head = QByteArray("FRVF\x01\x00\x00\x00", 8) + QByteArray(1, '\0');
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // Minimal one-entry style tables, so the later cases reach the item part of the stream.
    const QByteArray oneTextStyle = Le32(1) + Le32(0) + Le32(5) + "Arial" + Le32(10)
        + QByteArray(1, 0) + QByteArray("\0\0\0\xff", 4);
    const QByteArray oneParaStyle = Le32(1) + Le32(0) + QByteArray(1, 0) + QByteArray(20, 0);
    // Each case sets a single count or length beyond the bytes left: for example 0xFFFFFFFF text
    // styles in a 13-byte stream, a 0xFFFFFFF0-byte string with 3 bytes behind it, or a 4096 x
    // 4096 table (16,777,216 places) with 12 bytes behind it.
    const Case cases[] = {
        {"text style count", head + Le32(0xFFFFFFFFu)},
        {"paragraph style count", head + Le32(0) + Le32(0x40000000u)},
        {"item count", head + oneTextStyle + oneParaStyle + Le32(0x7FFFFFFFu)},
        {"string length", head + Le32(1) + Le32(0xFFFFFFF0u) + "abc"},
        {"table size", head + oneTextStyle + oneParaStyle + Le32(1) + QByteArray("\x04\x01", 2)
                           + Le32(0) + Le32(4096) + Le32(4096) + QByteArray(12, 0)},
        {"negative table size", head + oneTextStyle + oneParaStyle + Le32(1)
                                    + QByteArray("\x04\x01", 2) + Le32(0) + Le32(0xFFFFFFFFu)
                                    + Le32(2) + QByteArray(12, 0)},
        {"unknown text style", head + oneTextStyle + oneParaStyle + Le32(1)
                                   + QByteArray("\x00\x01", 2) + Le32(0) + Le32(7) + Le32(0)
                                   + Le32(0)},
        {"picture blob", head + oneTextStyle + oneParaStyle + Le32(1) + QByteArray("\x01\x01", 2)
                             + Le32(0) + QByteArray(1, 0) + Le32(1) + Le32(1) + QByteArray(1, 0)
                             + Le32(0x7FFFFFFF)},
    };
    // Each must fail with a message, with no allocation sized by the bogus field.
    for (const Case &c : cases) {
        const TRvfReadResult res = TRVNative::Load(c.bytes);
        EXPECT_FALSE(res.Ok) << c.what;
        EXPECT_FALSE(res.Error.isEmpty()) << c.what;
    }
}

TEST(NativeStream, TableCellsBeyondTheDocumentBudgetAreRefusedBeforeAllocating)
{
    // One 1x1 table, then a 1024x1024 one: together one place over the budget,
    // with enough bytes behind them to pass the per-table size check.
    const QByteArray head = QByteArray("FRVF\x01\x00\x00\x00", 8) + QByteArray(1, '\0');
    const QByteArray oneTextStyle = Le32(1) + Le32(0) + Le32(5) + "Arial" + Le32(10)
        + QByteArray(1, 0) + QByteArray("\0\0\0\xff", 4);
    const QByteArray oneParaStyle = Le32(1) + Le32(0) + QByteArray(1, 0) + QByteArray(20, 0);
    const QByteArray tableHead = QByteArray("\x04\x01", 2) + Le32(0);
    const QByteArray small = tableHead + Le32(1) + Le32(1) + QByteArray(12, 0)
        + QByteArray(1, 1) + Le32(1) + Le32(1) + Le32(0) + Le32(0);
    const QByteArray big = tableHead + Le32(1024) + Le32(1024) + QByteArray(12, 0);
    // 1 + 1024 x 1024 = 1,048,577 places, one over TRVTable::MaxPlacesPerDocument.
    ASSERT_EQ(1 + 1024LL * 1024, TRVTable::MaxPlacesPerDocument + 1);
    // The padding of 1024 x 1024 + 16 zero bytes leaves the document-wide budget as the only
    // reason to refuse the big table.
    const QByteArray bytes = head + oneTextStyle + oneParaStyle + Le32(2) + small + big
        + QByteArray(1024 * 1024 + 16, 0);
    const TRvfReadResult res = TRVNative::Load(bytes);
    EXPECT_FALSE(res.Ok);
    EXPECT_TRUE(res.Error.contains(QStringLiteral("too many table cells"))) << res.Error.toStdString();
    // The small table read before the refusal stays in the result.
    EXPECT_EQ(res.Document.ItemCount(), 1) << "the first table is kept";
}

TEST(NativeStream, ForeignNewerAndOverNestedInputIsRefused)
{
    // Empty bytes and RTF text are both refused.
    EXPECT_FALSE(TRVNative::Load(QByteArray()).Ok);
    EXPECT_FALSE(TRVNative::Load(QByteArray("{\\rtf1 hello}")).Ok);
    QByteArray newer = TRVNative::Save(TRVDocument(), TRVStyle());
    // Raising byte 4 above what the reader supports must give an error naming a newer stream.
    newer[4] = 9;
    const TRvfReadResult res = TRVNative::Load(newer);
    EXPECT_FALSE(res.Ok);
    EXPECT_TRUE(res.Error.contains(QStringLiteral("newer")));

    // Tables nested one level deeper than the reader accepts.
    TRVDocument deep;
    TRVDocument *cur = &deep;
    // Makes MaxNesting + 2 tables, each inside the first cell of the one before.
    for (int i = 0; i <= TRVNative::MaxNesting + 1; ++i)
        cur = &cur->AddTable(1, 1).Cell(0, 0)->Document();
    cur->AddTextNL(QStringLiteral("bottom"), 0, 0);
    const TRvfReadResult deepRes = TRVNative::Load(TRVNative::Save(deep, TRVStyle()));
    EXPECT_FALSE(deepRes.Ok);
    // Only the outermost table is kept in the failed result.
    EXPECT_EQ(deepRes.Document.ItemCount(), 1) << "the outer table is kept";
}
