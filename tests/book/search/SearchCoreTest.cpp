// The search core on single documents: the same answer as the item-model
// walk of the old hidden viewer, over many random documents, damaged ones
// included; documents beyond the viewer's display budget searched whole.

#include "RandomDocuments.h"
#include "SearchReference.h"

#include "book/SearchDocument.h"
#include "catalog/SearchDocuments.h"
#include "platform/richtext/RVBudget.h"
#include "platform/richtext/RVNative.h"
#include "platform/richtext/RVTextSearch.h"
#include "platform/richtext/RtfWriter.h"
#include "reader/ReaderSettings.h"
#include "reader/SearchPhases.h"
#include "tools/makebook/SectionCipher.h"

#include <gtest/gtest.h>

namespace searchtest {
namespace {

using namespace platform;

// Builds the needle from the typed text and the tester from the rules and needle, then passes a
// view over the stored bytes.
bool CoreHolds(const book::TSearchRules &rules, const QByteArray &stored, const QString &text)
{
    const book::TSearchNeedle needle(text);
    book::TDocumentTester tester(rules, needle);
    return tester.Holds(std::string_view(stored.constData(), size_t(stored.size())));
}

// Enciphers with the default content key, the same key the reader rules here are made with.
QByteArray Enciphered(const QByteArray &plain)
{
    return makebook::EncipherSection(plain, folistra::kDefaultContentKey);
}

// Stored the way the reader keeps sections: saved, sometimes damaged, then enciphered. For each
// query, the core's answer must equal the reference walk on the same bytes.
TEST(SearchCore, ReaderDocumentsAnswerAsTheItemModelWalk)
{
    const book::TSearchRules rules = folistra::ReaderSearchRules(folistra::kDefaultContentKey);
    TRandomDocuments random(20);
    int hits = 0, checks = 0;
    for (int d = 0; d < 600; ++d) {
        const TRVDocument doc = random.Document();
        const QByteArray stored = Enciphered(random.Damaged(TRVNative::Save(doc, WindowSheet())));
        for (const QString &text : random.Queries(doc)) {
            const bool expected = ReaderDocumentHolds(stored, text);
            ASSERT_EQ(CoreHolds(rules, stored, text), expected) << "document " << d << ", text "
                                                                  << text.toStdString();
            hits += expected;
            ++checks;
        }
    }
    // The cases must cover both answers well.
    EXPECT_GT(hits, checks / 5);
    EXPECT_LT(hits, checks * 4 / 5);
}

// Every kind of damage at every place: single bytes of the stream set to
// small numbers (counts, flags, spans, style numbers) or to anything.
TEST(SearchCore, DamagedReaderDocumentsAnswerAsTheItemModelWalk)
{
    const book::TSearchRules rules = folistra::ReaderSearchRules(folistra::kDefaultContentKey);
    TRandomDocuments random(23);
    int damagedHits = 0;
    for (int d = 0; d < 150; ++d) {
        const TRVDocument doc = random.Document();
        const QByteArray plain = TRVNative::Save(doc, WindowSheet());
        const QStringList texts = random.Queries(doc).mid(0, 3);
        // Each of the 24 changes starts from a fresh copy of the plain stream. It is enciphered
        // afterwards, so the damage lands in the deciphered stream.
        for (int m = 0; m < 24; ++m) {
            QByteArray bytes = plain;
            const int at = int(random.Rng().bounded(int(bytes.size())));
            // Six fixed values and one random byte, chosen evenly among the seven.
            const int values[] = {0, 1, 2, 3, 5, 0xFF, int(random.Rng().bounded(256))};
            bytes[at] = char(values[random.Rng().bounded(7)]);
            const QByteArray stored = Enciphered(bytes);
            for (const QString &text : texts) {
                const bool expected = ReaderDocumentHolds(stored, text);
                ASSERT_EQ(CoreHolds(rules, stored, text), expected)
                    << "document " << d << ", byte " << at << ", text " << text.toStdString();
                damagedHits += expected;
            }
        }
    }
    // Over 1000 hits in all keeps the damaged comparisons from being only misses.
    EXPECT_GT(damagedHits, 1000);
}

// Tables nested around the native reader's depth limit: beyond it the
// stream counts as damaged there, and what came before still counts.
TEST(SearchCore, NestingAtTheLimitAnswersAsTheItemModelWalk)
{
    const book::TSearchRules rules = folistra::ReaderSearchRules(folistra::kDefaultContentKey);
    // Five depths, from MaxNesting - 2 to MaxNesting + 2. The outer word comes before every table.
    for (int depth = TRVNative::MaxNesting - 2; depth <= TRVNative::MaxNesting + 2; ++depth) {
        TRVDocument doc;
        doc.AddTextNL(QStringLiteral("наверху"), 0, 0);
        TRVDocument *inner = &doc;
        for (int d = 0; d < depth; ++d)
            inner = &inner->AddTable(1, 1).Cell(0, 0)->Document();
        inner->AddTextNL(QStringLiteral("на дне"), 0, 0);
        const QByteArray stored = Enciphered(TRVNative::Save(doc, WindowSheet()));
        for (const QString &text : {QStringLiteral("НА ДНЕ"), QStringLiteral("НАВЕРХУ")})
            EXPECT_EQ(CoreHolds(rules, stored, text), ReaderDocumentHolds(stored, text))
                << depth << " " << text.toStdString();
    }
}

// The programs give the core what the tests here give it.
TEST(SearchCore, TheProgramsRulesAreTheTestsRules)
{
    const book::TSearchRules reader = folistra::ReaderSearchRules(folistra::kDefaultContentKey);
    const book::TSearchRules tests = ReaderRules();
    EXPECT_EQ(reader.Form, tests.Form);
    EXPECT_EQ(reader.Scope, tests.Scope);
    // Byte i is i * 7 + 3, cut to a char. Because 7 and 256 share no factor, every byte value
    // occurs in the 4000 bytes.
    QByteArray stored(4000, Qt::Uninitialized);
    for (qsizetype i = 0; i < stored.size(); ++i)
        stored[i] = char(i * 7 + 3);
    QByteArray plain(stored.size(), Qt::Uninitialized);
    reader.Decipher(reinterpret_cast<const unsigned char *>(stored.constData()),
                    reinterpret_cast<unsigned char *>(plain.data()), size_t(stored.size()));
    EXPECT_EQ(plain, Deciphered(stored));
    // The catalogue rules read RTF, look at top-level items only and have no decipher function.
    const book::TSearchRules catalog = vitrane::CatalogSearchRules(WindowSheet());
    EXPECT_EQ(catalog.Form, book::TStoredForm::Rtf);
    EXPECT_EQ(catalog.Scope, book::TItemScope::TopLevelItems);
    EXPECT_FALSE(catalog.Decipher);
}

TEST(SearchCore, NativeDocumentsInTheTopLevelScopeSkipEveryCell)
{
    // Native form in top-level scope, with no decipher function set. The expected answer loads the
    // same bytes and asks for the first top-level item matching the text in upper case, so words
    // inside table cells must not count.
    book::TSearchRules rules;
    rules.Form = book::TStoredForm::Native;
    rules.Scope = book::TItemScope::TopLevelItems;
    TRandomDocuments random(21);
    for (int d = 0; d < 300; ++d) {
        const TRVDocument doc = random.Document();
        const QByteArray plain = random.Damaged(TRVNative::Save(doc, TRVStyle()));
        const TRVDocument loaded = TRVNative::Load(plain).Document;
        for (const QString &text : random.Queries(doc))
            ASSERT_EQ(CoreHolds(rules, plain, text),
                      FirstTopLevelItemContaining(loaded, TAnsiMatcher(text, TAnsiCase::Upper)) >= 0)
                << "document " << d << ", text " << text.toStdString();
    }
}

TEST(SearchCore, CatalogueDocumentsAnswerAsTheItemModelWalk)
{
    const book::TSearchRules rules = vitrane::CatalogSearchRules(WindowSheet());
    TRandomDocuments random(22);
    int hits = 0, checks = 0;
    for (int d = 0; d < 400; ++d) {
        const TRVDocument doc = random.Document();
        // Every third document is hand-written RTF rather than doc's own, so pieces cut from doc
        // often miss it. The fixed words added below give those documents hits too.
        const QByteArray rtf = random.Damaged(d % 3 == 0 ? random.HandWrittenRtf()
                                                         : TRtfWriter::Write(doc, WindowSheet()));
        QStringList texts = random.Queries(doc);
        texts << QStringLiteral("колесо") << QStringLiteral("ЁЖ") << QStringLiteral("ступица")
              << QStringLiteral("шестерня") << QStringLiteral("Колесо ёж");
        for (const QString &text : texts) {
            const bool expected = CatalogDocumentHolds(rtf, text);
            ASSERT_EQ(CoreHolds(rules, rtf, text), expected) << "document " << d << ", text "
                                                               << text.toStdString();
            hits += expected;
            ++checks;
        }
    }
    // Between a tenth and nine tenths of all checks must hit.
    EXPECT_GT(hits, checks / 10);
    EXPECT_LT(hits, checks * 9 / 10);
}

// More paragraphs than the viewer's display budget allows: the viewer held
// its notice instead of the text, so the word was never found and a word of
// the notice was. The core reads the document itself.
TEST(SearchCore, ADocumentBeyondTheDisplayBudgetIsSearchedWholeAndTheNoticeNever)
{
    TRVDocument doc;
    // The loop runs MaxParagraphs + 1 times, so the budget is already exceeded before the last
    // word is added.
    for (int i = 0; i <= TRVBudget().MaxParagraphs; ++i)
        doc.AddTextNL(QStringLiteral("строка %1").arg(i), 0, 0);
    doc.AddTextNL(QStringLiteral("Последнее слово: пентаграмма."), 0, 0);
    const QString notice = QStringLiteral("велик");

    const QByteArray stored = Enciphered(TRVNative::Save(doc, WindowSheet()));
    const book::TSearchRules reader = folistra::ReaderSearchRules(folistra::kDefaultContentKey);
    ASSERT_FALSE(ReaderDocumentHolds(stored, QStringLiteral("ПЕНТАГРАММА"))); // the old fault
    ASSERT_TRUE(ReaderDocumentHolds(stored, notice));
    EXPECT_TRUE(CoreHolds(reader, stored, QStringLiteral("ПЕНТАГРАММА")));
    EXPECT_FALSE(CoreHolds(reader, stored, notice));

    const QByteArray rtf = TRtfWriter::Write(doc, WindowSheet());
    const book::TSearchRules catalog = vitrane::CatalogSearchRules(WindowSheet());
    ASSERT_FALSE(CatalogDocumentHolds(rtf, QStringLiteral("ПЕНТАГРАММА")));
    ASSERT_TRUE(CatalogDocumentHolds(rtf, notice));
    EXPECT_TRUE(CoreHolds(catalog, rtf, QStringLiteral("ПЕНТАГРАММА")));
    EXPECT_FALSE(CoreHolds(catalog, rtf, notice));
}

TEST(SearchCore, CaseChangesNoCaselessBitSoWholeDocumentsAreSkippedAtOnce)
{
    // The check below means something only while this holds. The first byte string must pass the
    // quick test for the needle. The second, a phrase of other words, must be rejected without a
    // full search.
    ASSERT_TRUE(book::TSearchNeedle::CaselessKeysHold());
    const book::TSearchNeedle needle(QStringLiteral("ЁЛКА Ґанок WHEEL"));
    book::TFoldScratch scratch;
    EXPECT_TRUE(needle.MayOccurIn("xx \xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0 \xD2\x91\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xBA wheel", scratch));
    EXPECT_FALSE(needle.MayOccurIn("колесо и шестерня", scratch));
}

struct NeedleCase {
    const char *text;   // as stored, UTF-8
    const char *needle; // as typed
    bool found;
};

class Needle : public ::testing::TestWithParam<NeedleCase> {};

// Each case is checked on the stored UTF-8 bytes and again on the decoded string. Both must give
// the expected answer, so the byte path never changes a result.
TEST_P(Needle, FoldsByTheCodePageAndComparesBytesOnlyWhereThatIsExact)
{
    const NeedleCase &c = GetParam();
    const book::TSearchNeedle needle(QString::fromUtf8(c.needle));
    book::TFoldScratch scratch;
    const std::string_view text(c.text);
    EXPECT_EQ(needle.InUtf8(text, scratch), c.found) << c.text << " / " << c.needle;
    // The decoded comparison agrees, whatever the bytes were.
    EXPECT_EQ(needle.In(QString::fromUtf8(c.text), scratch), c.found);
}

// Folding covers only letters of the code page, so ß, µ and İ find no match in another case.
// Invalid byte sequences compare as the replacement character. An empty needle finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Needle,
    ::testing::Values(NeedleCase{"Запасное колесо", "КОЛЕСО", true},
                      NeedleCase{"ЁЛКА и ёж", "ёлка", true},
                      NeedleCase{"Ґанок", "ґАНОК", true},
                      NeedleCase{"Straße", "STRASSE", false},  // no folding outside the page
                      NeedleCase{"µ-metre", "Μ-METRE", false}, // µ has no capital in the page
                      NeedleCase{"İstanbul", "istanbul", false},
                      NeedleCase{"wheel", "WHEEL", true},
                      NeedleCase{"a\xD0" "b", "B", true},             // a cut sequence: decoded
                      NeedleCase{"a\xD0" "b", "\xEF\xBF\xBD" "B", true}, // its replacement matches
                      NeedleCase{"\xEF\xBB\xBF" "колесо", "колесо", true},
                      NeedleCase{"\xED\xA0\x80", "\xEF\xBF\xBD", true}, // a surrogate's bytes
                      NeedleCase{"колесо", "", false},
                      NeedleCase{"😀 колесо", "😀 КОЛЕСО", true}));

} // namespace
} // namespace searchtest
