#include "catalog/UnitSearch.h"

#include "book/SearchPool.h"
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

namespace {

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
    SetClientSize(310, 343);
    SetPosition(poScreenCenter);

    TeFormSearch = new TTeForm(this);
    // No full-size button: the window's controls stand where the form puts
    // them and would only leave an empty screen around them.
    TeFormSearch->SetBorderIcons(biClose);
    TeFormSearch->SetSizeable(false);

    TePanelSearch = Make<TTePanel>(this, "TePanelSearch");
    TePanelSearch->SetAlign(alClient);

    TeEditSearch = Make<TTeEdit>(TePanelSearch, "TeEditSearch");
    TeEditSearch->SetBounds(28, 17, 253, 21);
    TeEditSearch->SetFontName(QStringLiteral("MS Sans Serif"));
    TeEditSearch->SetFontSize(8);
    TeEditSearch->SetFontColor(clBlack);

    TeButtonSearch = Make<TTeButton>(TePanelSearch, "TeButtonSearch");
    TeButtonSearch->SetCaption(QStringLiteral("Искать"));
    TeButtonSearch->SetBounds(40, 51, 75, 25);
    TeButtonSearch->SetCursor(crHandPoint);
    TeButtonCancel = Make<TTeButton>(TePanelSearch, "TeButtonCancel");
    TeButtonCancel->SetCaption(QStringLiteral("Отмена"));
    TeButtonCancel->SetBounds(205, 51, 75, 25);
    TeButtonCancel->SetCursor(crHandPoint);
    TeButtonCancel->SetModalResult(mrAbort);

    TeListBoxResultSearch = Make<TTeListBox>(TePanelSearch, "TeListBoxResultSearch");
    TeListBoxResultSearch->SetBounds(2, 88, 305, 228);
    TeListBoxResultSearch->SetItemHeight(16);
    TeListBoxResultSearch->setFrameShape(QFrame::Box); // flat
    TeProgressBarSearch = Make<TTeProgressBar>(TePanelSearch, "TeProgressBarSearch");
    TeProgressBarSearch->SetBounds(0, 320, 305, 16);

    setTabOrder(TeEditSearch, TeButtonSearch);

    RVStylesBuff = book::SearchStyleSheet();

    // Bound to the main window's connection when a search starts: this
    // window is created before the main window.
    ADOQuerySearch = new TADOQuery(this);
    ADOQuerySearch->setObjectName(QStringLiteral("ADOQuerySearch"));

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
    TADOConnection *connection = FormUser ? FormUser->ADOConnectionUser.get() : nullptr;
    ADOQuerySearch->SetConnection(connection);
    if (connection && connection->Connected()
        && (!pool_ || pool_->Connection() != connection || pool_->FileName() != connection->FileName()))
        pool_ = std::make_unique<book::TSearchPool>(*connection);
    SearchDocuments(pool_.get(), *ADOQuerySearch, *RVStylesBuff, text, session.Report());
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

} // namespace vitrane
