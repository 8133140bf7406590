#pragma once
// What both search windows are, their layouts, captions and queries aside:
// the controls both have, a search ignored while one runs, the worker pool
// kept for the program's connection, Enter in the field and "Отмена". Each
// program's window creates and places the controls in its own order, then
// calls Wire(), and runs its own search and hit click.

#include "book/SearchReport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ProgressBar.h"

#include <QLatin1String>

#include <memory>

namespace platform {
class TADOConnection;
class TADOQuery;
} // namespace platform

namespace book {

class TSearchPool;

class TSearchForm : public platform::TForm {
public:
    ~TSearchForm() override;

    platform::TTePanel *TePanelSearch = nullptr;
    platform::TTeEdit *TeEditSearch = nullptr;
    platform::TTeButton *TeButtonSearch = nullptr;
    platform::TTeButton *TeButtonCancel = nullptr;
    platform::TTeListBox *TeListBoxResultSearch = nullptr; // caption, section index
    platform::TTeProgressBar *TeProgressBarSearch = nullptr;
    platform::TADOQuery *ADOQuerySearch = nullptr;
    platform::TTeForm *TeFormSearch = nullptr;

    // The search: nothing while one runs (events go through meanwhile, so
    // Enter must not start another on the same query and list) or for an
    // empty field; else the program's search into a fresh hit list, both
    // buttons disabled and the bar running meanwhile, and both back, the bar
    // at 0, however it ends. Throws what the program's search throws.
    void Search(QObject *sender);
    // Selects the clicked hit's section in the program's main window; see its
    // window.
    virtual void TeListBoxResultSearchClick(QObject *sender) = 0;
    // Hides the window (ending a modal showing).
    void CloseForm(QObject *sender);
    // Enter runs Search; the key goes on to the field.
    void TeEditSearchKeyDown(QObject *sender, int &key, platform::TShiftState shift);

    bool Searching() const { return searching_; }
    // The texts search's workers and their connections, opened at the first
    // search on a connected connection and kept while the window lives (and
    // the connection and its file stay the same); null before.
    TSearchPool *SearchPool() const { return pool_.get(); }

protected:
    // Makes the skin and the query (named as the programs name them); the
    // window makes its controls.
    TSearchForm();

    // A control of the window, named.
    template <class T>
    static T *Named(QWidget *parent, const char *name)
    {
        auto *control = new T(parent);
        control->setObjectName(QLatin1String(name));
        return control;
    }

    // The program's search of `text` (not empty), reporting to the window.
    virtual void Run(const QString &text, const TSearchReport &report) = 0;

    // Binds the field's Enter, both buttons and the hit list to the handlers.
    void Wire();
    // The pool for `connection` when it is connected, made afresh when the
    // one kept serves another connection or file; else the one kept.
    TSearchPool *PoolFor(platform::TADOConnection *connection);

private:
    bool searching_ = false;
    std::unique_ptr<TSearchPool> pool_;
};

} // namespace book
