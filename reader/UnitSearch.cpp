/*
 * Runs the search window: a text box, two mode radio buttons, a Search and a Cancel button, and at
 * the bottom a result list above a progress bar. Run searches section titles when "В содержании"
 * is checked and section texts when "В тексте" is checked. Both searches use ADOQuerySearch on the
 * welcome window's user connection. A click on a result shows that hit in the main window's tree
 * and text view, using the text still in the edit box. The handlers are connected by Wire at the
 * end of the constructor.
 */
#include "reader/UnitSearch.h"

#include "book/SearchWindow.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/Screen.h"
#include "platform/ui/TreeView.h"
#include "reader/SearchPhases.h"
#include "reader/UnitUser.h"
#include "reader/UnitWelCome.h"
#include "reader/tmcrypt.h"

namespace folistra {

TFormSearch *FormSearch = nullptr;

using namespace platform;

TFormSearch::TFormSearch()
{
    SetCaption(QStringLiteral("Поиск"));
    SetClientSize(299, 335);
    SetPosition(poScreenCenter);

    // The skin frame has only a close icon, cannot be resized and stays on top of the other
    // windows.
    TeFormSearch->SetBorderIcons(biClose);
    TeFormSearch->SetSizeable(false);
    TeFormSearch->SetStayOnTop(true);

    TePanelSearch = Named<TTePanel>(this, "TePanelSearch");
    TePanelSearch->SetColor(clSilver);
    TePanelSearch->setContentsMargins(5, 5, 5, 5); // the skin panel's border
    TePanelSearch->SetAlign(alClient);

    TeEditSearch = Named<TTeEdit>(TePanelSearch, "TeEditSearch");
    TeEditSearch->SetBounds(22, 17, 253, 21);
    TeEditSearch->SetFontName(QStringLiteral("MS Sans Serif"));
    TeEditSearch->SetFontSize(8);
    TeEditSearch->SetFontColor(clBlack);

    TeRadioButtonText = Named<TTeRadioButton>(TePanelSearch, "TeRadioButtonText");
    TeRadioButtonText->SetCaption(QStringLiteral("В тексте"));
    TeRadioButtonText->SetBounds(23, 43, 113, 17);
    TeRadioButtonText->SetChecked(true);
    TeRadioButtonTree = Named<TTeRadioButton>(TePanelSearch, "TeRadioButtonTree");
    TeRadioButtonTree->SetCaption(QStringLiteral("В содержании"));
    TeRadioButtonTree->SetBounds(176, 43, 113, 17);

    TeButtonSearch = Named<TTeButton>(TePanelSearch, "TeButtonSearch");
    TeButtonSearch->SetCaption(QStringLiteral("Искать"));
    TeButtonSearch->SetBounds(29, 67, 75, 25);
    TeButtonSearch->SetCursor(crHandPoint);
    TeButtonCancel = Named<TTeButton>(TePanelSearch, "TeButtonCancel");
    TeButtonCancel->SetCaption(QStringLiteral("Отмена"));
    TeButtonCancel->SetBounds(194, 67, 75, 25);
    TeButtonCancel->SetCursor(crHandPoint);
    // Cancel closes a modal show with mrAbort.
    TeButtonCancel->SetModalResult(mrAbort);

    // The first bottom-aligned control is the lowest.
    TeProgressBarSearch = Named<TTeProgressBar>(TePanelSearch, "TeProgressBarSearch");
    TeProgressBarSearch->SetHeight(16);
    TeProgressBarSearch->SetAlign(alBottom);
    TeListBoxResultSearch = Named<TTeListBox>(TePanelSearch, "TeListBoxResultSearch");
    TeListBoxResultSearch->SetHeight(212);
    TeListBoxResultSearch->SetItemHeight(16);
    TeListBoxResultSearch->setFrameShape(QFrame::Box); // flat
    TeListBoxResultSearch->SetAlign(alBottom);

    // Tab moves from the search box straight to the "В тексте" button.
    setTabOrder(TeEditSearch, TeRadioButtonText);

    // RVStyleBuff is replaced with the style sheet given by book::SearchStyleSheet.
    RVStyleBuff = book::SearchStyleSheet();

    // The query gets a connection only if the welcome window exists when this constructor runs.
    if (FormWelcome)
        ADOQuerySearch->SetConnection(FormWelcome->ADOConnectionUser.get());

    Wire();
}

void TFormSearch::Run(const QString &text, const book::TSearchReport &report)
{
    // Title search runs only in contents mode.
    if (TeRadioButtonTree->Checked())
        SearchTitles(*ADOQuerySearch, text, report);
    // Tested afresh: the mode may change while the titles are searched.
    if (TeRadioButtonText->Checked())
        SearchTexts(PoolFor(ADOQuerySearch->Connection()), *ADOQuerySearch, text, ContentKey(), report);
}

void TFormSearch::TeListBoxResultSearchClick(QObject *)
{
    // Nothing happens before the main window exists. The current edit text is passed so the hit is
    // shown for the words now in the box.
    if (FormUser)
        book::ShowSearchHit(*TeListBoxResultSearch, *FormUser->TeTreeViewUser, *FormUser->DBRichViewText,
                            TeEditSearch->Text());
}

} // namespace folistra
