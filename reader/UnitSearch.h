#pragma once
// The search window: finds the sections whose title, or whose text, holds a
// string and lists them in section order; a click on a hit shows the section
// in the main window and highlights the next occurrence there. Not modal,
// stays on top; closing it only hides it. Created once at start-up. What it
// shares with the catalogue's is book::TSearchForm.

#include "book/SearchForm.h"
#include "platform/richtext/RVStyle.h"
#include "platform/ui/RadioButton.h"

#include <memory>

namespace folistra {

class TFormSearch : public book::TSearchForm {
    Q_OBJECT
public:
    // The query uses the welcome window's connection when it exists.
    TFormSearch();

    platform::TTeRadioButton *TeRadioButtonText; // "В тексте"
    platform::TTeRadioButton *TeRadioButtonTree; // "В содержании"
    // The six text and two paragraph styles of the old hidden parser; the
    // texts are searched by the book layer's core, not in a view.
    std::shared_ptr<platform::TRVStyle> RVStyleBuff;

    // Selects the clicked hit's section in the main window and finds the
    // field's text in its text view, from the end of the selection. Throws
    // platform::EInvalidIndex for a section the tree does not have.
    void TeListBoxResultSearchClick(QObject *sender) override;

protected:
    // The titles or the texts phase, as the radio buttons say. Throws
    // platform::EDatabaseError and the settings store's errors.
    void Run(const QString &text, const book::TSearchReport &report) override;
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormSearch *FormSearch;

} // namespace folistra
