/*
 * Builds the catalogue's search window and supplies the two steps it adds to book::TSearchForm.
 * Run binds the search query to the main window's connection each time a search starts. The click
 * handler sends a hit to the main window's tree and text view. The constructor only lays out the
 * edit, the two buttons, the result list and the progress bar, sets the style sheet the texts are
 * read onto, and then calls Wire().
 */
#include "catalog/UnitSearch.h"

#include "book/SearchWindow.h"
#include "catalog/SearchDocuments.h"
#include "catalog/UnitUser.h"

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/Screen.h"
#include "platform/ui/TreeView.h"

namespace vitrane {

using namespace platform;

TFormSearch *FormSearch = nullptr;

TFormSearch::TFormSearch()
{
    SetCaption(QStringLiteral("Поиск"));
    SetClientSize(310, 343);
    SetPosition(poScreenCenter);

    // No full-size button: the window's controls stand where the form puts
    // them and would only leave an empty screen around them.
    TeFormSearch->SetBorderIcons(biClose);
    TeFormSearch->SetSizeable(false);

    TePanelSearch = Named<TTePanel>(this, "TePanelSearch");
    TePanelSearch->SetAlign(alClient);

    TeEditSearch = Named<TTeEdit>(TePanelSearch, "TeEditSearch");
    TeEditSearch->SetBounds(28, 17, 253, 21);
    TeEditSearch->SetFontName(QStringLiteral("MS Sans Serif"));
    TeEditSearch->SetFontSize(8);
    TeEditSearch->SetFontColor(clBlack);

    TeButtonSearch = Named<TTeButton>(TePanelSearch, "TeButtonSearch");
    TeButtonSearch->SetCaption(QStringLiteral("Искать"));
    TeButtonSearch->SetBounds(40, 51, 75, 25);
    TeButtonSearch->SetCursor(crHandPoint);
    TeButtonCancel = Named<TTeButton>(TePanelSearch, "TeButtonCancel");
    TeButtonCancel->SetCaption(QStringLiteral("Отмена"));
    TeButtonCancel->SetBounds(205, 51, 75, 25);
    TeButtonCancel->SetCursor(crHandPoint);
    // The cancel button carries mrAbort as its modal result, so a click on it ends the modal show.
    TeButtonCancel->SetModalResult(mrAbort);

    TeListBoxResultSearch = Named<TTeListBox>(TePanelSearch, "TeListBoxResultSearch");
    TeListBoxResultSearch->SetBounds(2, 88, 305, 228);
    TeListBoxResultSearch->SetItemHeight(16);
    TeListBoxResultSearch->setFrameShape(QFrame::Box); // flat
    TeProgressBarSearch = Named<TTeProgressBar>(TePanelSearch, "TeProgressBarSearch");
    TeProgressBarSearch->SetBounds(0, 320, 305, 16);

    setTabOrder(TeEditSearch, TeButtonSearch);

    // Run hands this sheet to SearchDocuments on every search, so it must be set before the first
    // one.
    RVStylesBuff = book::SearchStyleSheet();

    // The query is bound to the main window's connection when a search
    // starts: this window is created before the main window.
    Wire();
}

void TFormSearch::Run(const QString &text, const book::TSearchReport &report)
{
    // Without a main window the connection is null, and it is passed on as null to both the query
    // and PoolFor.
    TADOConnection *connection = FormUser ? FormUser->ADOConnectionUser.get() : nullptr;
    ADOQuerySearch->SetConnection(connection);
    SearchDocuments(PoolFor(connection), *ADOQuerySearch, *RVStylesBuff, text, report);
}

void TFormSearch::TeListBoxResultSearchClick(QObject *)
{
    // Without a main window a click does nothing. Otherwise ShowSearchHit looks for the edit's
    // current text, which may differ from the text of the search that filled the list.
    if (FormUser)
        book::ShowSearchHit(*TeListBoxResultSearch, *FormUser->TeTreeViewUser, *FormUser->DBRichViewText,
                            TeEditSearch->Text());
}

} // namespace vitrane
