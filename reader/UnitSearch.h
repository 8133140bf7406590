#pragma once
// The search window: finds the sections whose title, or whose text, holds a
// string and lists them in section order; a click on a hit shows the section
// in the main window and highlights the next occurrence there. Not modal,
// stays on top; closing it only hides it. Created once at start-up.

#include "platform/richtext/RVStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RadioButton.h"

#include <memory>

namespace platform {
class TADOQuery;
} // namespace platform

namespace book {
class TSearchPool;
} // namespace book

namespace folistra {

class TFormSearch : public platform::TForm {
    Q_OBJECT
public:
    // The query uses the welcome window's connection when it exists.
    TFormSearch();
    ~TFormSearch() override; // where the pool's type is complete

    platform::TTePanel *TePanelSearch;
    platform::TTeEdit *TeEditSearch;
    platform::TTeRadioButton *TeRadioButtonText; // "В тексте"
    platform::TTeRadioButton *TeRadioButtonTree; // "В содержании"
    platform::TTeButton *TeButtonSearch;
    platform::TTeButton *TeButtonCancel;
    platform::TTeListBox *TeListBoxResultSearch; // caption, section index
    platform::TTeProgressBar *TeProgressBarSearch;
    // The six text and two paragraph styles of the old hidden parser; the
    // texts are searched by the book layer's core, not in a view.
    std::shared_ptr<platform::TRVStyle> RVStyleBuff;
    platform::TADOQuery *ADOQuerySearch;
    platform::TTeForm *TeFormSearch;

    // The search: nothing for an empty field; else the titles or the texts
    // phase into a fresh hit list, both buttons disabled and the bar running
    // meanwhile. Ignored while a search runs (the bar lets events through).
    // Buttons and bar come back also when a phase fails. Throws
    // platform::EDatabaseError and the settings store's errors.
    void Search(QObject *sender);
    // Selects the clicked hit's section in the main window and finds the
    // field's text in its text view, from the end of the selection. Throws
    // platform::EInvalidIndex for a section the tree does not have.
    void TeListBoxResultSearchClick(QObject *sender);
    // Hides the window.
    void CloseForm(QObject *sender);
    // Enter runs Search; the key goes on to the field.
    void TeEditSearchKeyDown(QObject *sender, int &key, platform::TShiftState shift);

    bool Searching() const { return searching_; }
    // The texts phase's workers and their connections, opened at the first
    // texts search and kept while the window lives; null before.
    book::TSearchPool *SearchPool() const { return pool_.get(); }

private:
    bool searching_ = false;
    std::unique_ptr<book::TSearchPool> pool_;
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormSearch *FormSearch;

} // namespace folistra
