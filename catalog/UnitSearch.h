#pragma once
// The catalogue's search window: finds the sections whose text holds a string
// and lists them in section order; a click on a hit shows the section in the
// main window and highlights the next occurrence there. Shown modally;
// "Отмена" hides it. Created hidden at start-up, before the main window: its
// query takes the main window's connection when a search starts.

#include "platform/richtext/RVStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

#include <memory>

namespace platform {
class TADOQuery;
} // namespace platform

namespace book {
class TSearchPool;
} // namespace book

namespace vitrane {

class TFormSearch : public platform::TForm {
    Q_OBJECT
public:
    TFormSearch();
    ~TFormSearch() override; // where the pool's type is complete

    platform::TTePanel *TePanelSearch;
    platform::TTeEdit *TeEditSearch;
    platform::TTeButton *TeButtonSearch;
    platform::TTeButton *TeButtonCancel;
    platform::TTeListBox *TeListBoxResultSearch; // caption, section index
    platform::TTeProgressBar *TeProgressBarSearch;
    // The styles the RTF texts are read onto, as the old hidden parser's
    // sheet; the texts are searched by the book layer's core, not in a view.
    std::shared_ptr<platform::TRVStyle> RVStylesBuff;
    platform::TADOQuery *ADOQuerySearch;
    platform::TTeForm *TeFormSearch;

    // The search over the texts: nothing for an empty field; else a fresh hit
    // list, both buttons disabled and the bar running meanwhile. Ignored while
    // a search runs. Bar and buttons come back also when it fails. Throws
    // platform::EDatabaseError.
    void Search(QObject *sender);
    // Selects the clicked hit's section in the main window and finds the
    // field's text in its text view, from the end of the selection. Throws
    // platform::EInvalidIndex for a section the tree does not have.
    void TeListBoxResultSearchClick(QObject *sender);
    // Hides the window (ending its modal showing).
    void CloseForm(QObject *sender);
    // Enter runs Search; the key goes on to the field.
    void TeEditSearchKeyDown(QObject *sender, int &key, platform::TShiftState shift);

    bool Searching() const { return searching_; }
    // The search's workers and their connections, opened at the first
    // search and kept while the window lives; null before.
    book::TSearchPool *SearchPool() const { return pool_.get(); }

private:
    bool searching_ = false;
    std::unique_ptr<book::TSearchPool> pool_;
};

// The one search window (owned by the application).
extern TFormSearch *FormSearch;

} // namespace vitrane
