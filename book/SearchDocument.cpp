#include "book/SearchDocument.h"

#include "platform/richtext/RtfReader.h"


namespace book {

namespace {

// The RTF reader makes the items (where a run ends depends on the sheet), so
// an RTF document is read into a plain document, never into a view; the
// item texts are then tested as they stand.
bool DocumentHolds(const platform::TRVDocument &doc, const TSearchNeedle &needle, TItemScope scope,
                   TFoldScratch &scratch)
{
    for (int i = 0; i < doc.ItemCount(); ++i) {
        const platform::TRVItem &item = doc.Item(i);
        if (item.IsText()) {
            if (needle.In(item.Text, scratch))
                return true;
        } else if (scope == TItemScope::ItemsAndCells) {
            if (const platform::TRVTable *table = doc.GetTable(i))
                for (int r = 0; r < table->RowCount(); ++r)
                    for (int c = 0; c < table->CellCount(r); ++c)
                        if (const platform::TRVTableCell *cell = table->Cell(r, c))
                            if (DocumentHolds(cell->Document(), needle, scope, scratch))
                                return true;
        }
    }
    return false;
}

} // namespace

TDocumentTester::TDocumentTester(const TSearchRules &rules, const TSearchNeedle &needle)
    : rules_(rules), needle_(needle), sheet_(rules.RtfSheet)
{
}

bool TDocumentTester::Holds(std::string_view stored)
{
    if (needle_.Empty() || stored.empty())
        return false;
    std::string_view plain = stored;
    if (rules_.Decipher) {
        // One buffer per thread, grown to the largest document met.
        plain_.resize(qsizetype(stored.size()));
        rules_.Decipher(reinterpret_cast<const unsigned char *>(stored.data()),
                        reinterpret_cast<unsigned char *>(plain_.data()), stored.size());
        plain = std::string_view(plain_.constData(), size_t(plain_.size()));
    }
    if (rules_.Form == TStoredForm::Native)
        return needle_.MayOccurIn(plain, scratch_.fold) && NativeStreamHolds(plain, needle_, rules_.Scope, scratch_);
    platform::TRtfReadOptions options;
    options.TextStyleMode = platform::TRVStyleMode::UseClosest;
    options.ParaStyleMode = platform::TRVStyleMode::UseClosest;
    const platform::TRtfReadResult read = platform::TRtfReader::Read(
        QByteArray::fromRawData(plain.data(), qsizetype(plain.size())), sheet_, options);
    return DocumentHolds(read.Document, needle_, rules_.Scope, scratch_.fold);
}

} // namespace book
