#pragma once
// The catalogue's search window: finds the sections whose text holds a string
// and lists them in section order; a click on a hit shows the section in the
// main window and highlights the next occurrence there. Shown modally;
// "Отмена" hides it. Created hidden at start-up, before the main window: its
// query takes the main window's connection when a search starts. What it
// shares with the reader's is book::TSearchForm.

#include "book/SearchForm.h"
#include "platform/richtext/RVStyle.h"

#include <memory>

namespace vitrane {

class TFormSearch : public book::TSearchForm {
    Q_OBJECT
public:
    TFormSearch();

    // The styles the RTF texts are read onto, as the old hidden parser's
    // sheet; the texts are searched by the book layer's core, not in a view.
    std::shared_ptr<platform::TRVStyle> RVStylesBuff;

    // Selects the clicked hit's section in the main window and finds the
    // field's text in its text view, from the end of the selection. Throws
    // platform::EInvalidIndex for a section the tree does not have.
    void TeListBoxResultSearchClick(QObject *sender) override;

protected:
    // The search over the texts, on the main window's connection. Throws
    // platform::EDatabaseError.
    void Run(const QString &text, const book::TSearchReport &report) override;
};

// The one search window (owned by the application); null after it is
// destroyed.
extern TFormSearch *FormSearch;

} // namespace vitrane
