#pragma once
// What the search core needs to know of one program's documents, and the
// test of one stored document against a search text. The programs differ
// only in what they pass in here: the reader's documents are native streams
// enciphered by its own cipher, searched with their table cells; the
// catalogue's are plain RTF, searched in their top-level items. No widget,
// no display budget: a document of any size is searched whole.

#include "book/SearchNative.h"
#include "book/SearchNeedle.h"

#include "platform/richtext/RVStyle.h"

#include <QByteArray>

#include <functional>
#include <string_view>

namespace book {

enum class TStoredForm { Native, Rtf };

struct TSearchRules {
    TStoredForm Form = TStoredForm::Native;
    TItemScope Scope = TItemScope::ItemsAndCells;
    // Turns n stored bytes into n plain bytes (another buffer); none: the
    // documents are stored plain. Called from several threads at once, so it
    // must keep no state.
    std::function<void(const unsigned char *stored, unsigned char *plain, size_t n)> Decipher;
    // The styles RTF runs are mapped to (closest style, none added), as the
    // program's own text view maps them.
    platform::TRVStyle RtfSheet;
};

// One thread's tester: the needle, the rules and the buffers that it reuses
// from document to document. Several testers may share one needle and one
// rules object, each on its own thread.
class TDocumentTester {
public:
    TDocumentTester(const TSearchRules &rules, const TSearchNeedle &needle);

    // Whether the stored document gives a hit: one of its text items in
    // scope holds the needle. A document that does not read gives whatever
    // the items before the damage give; an empty one gives none.
    bool Holds(std::string_view stored);

private:
    const TSearchRules &rules_;
    const TSearchNeedle &needle_;
    QByteArray plain_;
    TNativeScratch scratch_;
    platform::TRVStyle sheet_; // this thread's copy: the RTF reader takes it by reference
};

} // namespace book
