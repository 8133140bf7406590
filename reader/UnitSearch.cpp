#include "reader/UnitSearch.h"

#include "book/SearchPool.h"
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

namespace {

using namespace platform;

template <class T>
T *Make(QWidget *parent, const char *name)
{
    auto *control = new T(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

TFormSearch::TFormSearch()
{
    setObjectName(QStringLiteral("FormSearch"));
    SetCaption(QStringLiteral("Поиск"));
    SetClientSize(299, 335);
    SetPosition(poScreenCenter);

    TeFormSearch = new TTeForm(this);
    TeFormSearch->SetBorderIcons(biClose);
    TeFormSearch->SetSizeable(false);
    TeFormSearch->SetStayOnTop(true);

    TePanelSearch = Make<TTePanel>(this, "TePanelSearch");
    TePanelSearch->SetColor(clSilver);
    TePanelSearch->setContentsMargins(5, 5, 5, 5); // the skin panel's border
    TePanelSearch->SetAlign(alClient);

    TeEditSearch = Make<TTeEdit>(TePanelSearch, "TeEditSearch");
    TeEditSearch->SetBounds(22, 17, 253, 21);
    TeEditSearch->SetFontName(QStringLiteral("MS Sans Serif"));
    TeEditSearch->SetFontSize(8);
    TeEditSearch->SetFontColor(clBlack);

    TeRadioButtonText = Make<TTeRadioButton>(TePanelSearch, "TeRadioButtonText");
    TeRadioButtonText->SetCaption(QStringLiteral("В тексте"));
    TeRadioButtonText->SetBounds(23, 43, 113, 17);
    TeRadioButtonText->SetChecked(true);
    TeRadioButtonTree = Make<TTeRadioButton>(TePanelSearch, "TeRadioButtonTree");
    TeRadioButtonTree->SetCaption(QStringLiteral("В содержании"));
    TeRadioButtonTree->SetBounds(176, 43, 113, 17);

    TeButtonSearch = Make<TTeButton>(TePanelSearch, "TeButtonSearch");
    TeButtonSearch->SetCaption(QStringLiteral("Искать"));
    TeButtonSearch->SetBounds(29, 67, 75, 25);
    TeButtonSearch->SetCursor(crHandPoint);
    TeButtonCancel = Make<TTeButton>(TePanelSearch, "TeButtonCancel");
    TeButtonCancel->SetCaption(QStringLiteral("Отмена"));
    TeButtonCancel->SetBounds(194, 67, 75, 25);
    TeButtonCancel->SetCursor(crHandPoint);
    TeButtonCancel->SetModalResult(mrAbort);

    // The first bottom-aligned control is the lowest.
    TeProgressBarSearch = Make<TTeProgressBar>(TePanelSearch, "TeProgressBarSearch");
    TeProgressBarSearch->SetHeight(16);
    TeProgressBarSearch->SetAlign(alBottom);
    TeListBoxResultSearch = Make<TTeListBox>(TePanelSearch, "TeListBoxResultSearch");
    TeListBoxResultSearch->SetHeight(212);
    TeListBoxResultSearch->SetItemHeight(16);
    TeListBoxResultSearch->setFrameShape(QFrame::Box); // flat
    TeListBoxResultSearch->SetAlign(alBottom);

    setTabOrder(TeEditSearch, TeRadioButtonText);

    RVStyleBuff = book::SearchStyleSheet();

    ADOQuerySearch = new TADOQuery(this);
    ADOQuerySearch->setObjectName(QStringLiteral("ADOQuerySearch"));
    if (FormWelcome)
        ADOQuerySearch->SetConnection(FormWelcome->ADOConnectionUser.get());

    TeEditSearch->OnKeyDown = Bind(this, &TFormSearch::TeEditSearchKeyDown);
    TeButtonSearch->OnClick = Bind(this, &TFormSearch::Search);
    TeButtonCancel->OnClick = Bind(this, &TFormSearch::CloseForm);
    TeListBoxResultSearch->OnClick = Bind(this, &TFormSearch::TeListBoxResultSearchClick);
}

TFormSearch::~TFormSearch() = default;

void TFormSearch::Search(QObject *)
{
    // Events go through while a search runs: Enter in the field must not
    // start another one on the same query and list.
    if (searching_)
        return;
    const QString text = TeEditSearch->Text();
    if (text.isEmpty())
        return;
    book::TSearchSession session(*TeButtonSearch, *TeButtonCancel, *TeProgressBarSearch,
                                 *TeListBoxResultSearch, searching_);
    const TSearchReport report = session.Report();
    if (TeRadioButtonTree->Checked())
        SearchTitles(*ADOQuerySearch, text, report);
    // Tested afresh: the mode may change while the titles are searched.
    if (TeRadioButtonText->Checked()) {
        TADOConnection *connection = ADOQuerySearch->Connection();
        if (connection && connection->Connected()
            && (!pool_ || pool_->Connection() != connection || pool_->FileName() != connection->FileName()))
            pool_ = std::make_unique<book::TSearchPool>(*connection);
        SearchTexts(pool_.get(), *ADOQuerySearch, text, ContentKey(), report);
    }
}

void TFormSearch::TeListBoxResultSearchClick(QObject *)
{
    if (FormUser)
        book::ShowSearchHit(*TeListBoxResultSearch, *FormUser->TeTreeViewUser, *FormUser->DBRichViewText,
                            TeEditSearch->Text());
}

void TFormSearch::CloseForm(QObject *)
{
    Close();
}

void TFormSearch::TeEditSearchKeyDown(QObject *sender, int &key, TShiftState)
{
    if (key == VK_RETURN)
        Search(sender);
}

} // namespace folistra
