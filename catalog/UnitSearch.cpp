#include "catalog/UnitSearch.h"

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

    const QColor green = ToQColor(clGreen);
    RVStylesBuff = std::make_unique<TRVStyle>();
    RVStylesBuff->TextStyles = {
        TRVTextStyle::Make("Normal text", 10, false, false, false, ToQColor(clBlack), false),
        TRVTextStyle::Make("Heading", 10, true, false, false, ToQColor(clBlue), false),
        TRVTextStyle::Make("Subheading", 10, true, false, false, ToQColor(clNavy), false),
        TRVTextStyle::Make("Keywords", 10, false, true, false, ToQColor(clMaroon), false),
        TRVTextStyle::Make("Jump 1", 10, false, false, true, green, true),
        TRVTextStyle::Make("Jump 2", 10, false, false, true, green, true),
    };
    RVStylesBuff->ParaStyles = TRVStyle::DefaultParaStyles();
    RichViewBuff = Make<TRichView>(this, "RichViewBuff");
    RichViewBuff->SetStyle(RVStylesBuff.get());
    RichViewBuff->setVisible(false);

    // Bound to the main window's connection when a search starts: this
    // window is created before the main window.
    ADOQuerySearch = new TADOQuery(this);
    ADOQuerySearch->setObjectName(QStringLiteral("ADOQuerySearch"));

    TeEditSearch->OnKeyDown = Bind(this, &TFormSearch::TeEditSearchKeyDown);
    TeButtonSearch->OnClick = Bind(this, &TFormSearch::Search);
    TeButtonCancel->OnClick = Bind(this, &TFormSearch::CloseForm);
    TeListBoxResultSearch->OnClick = Bind(this, &TFormSearch::TeListBoxResultSearchClick);
}

TFormSearch::~TFormSearch()
{
    // The viewer outlives this body (Qt deletes children later).
    RichViewBuff->SetStyle(nullptr);
    if (FormSearch == this)
        FormSearch = nullptr;
}

void TFormSearch::Search(QObject *)
{
    // The bar lets events through while a search runs: Enter in the field
    // must not start another one on the same query and list.
    if (searching_)
        return;
    const QString text = TeEditSearch->Text();
    if (text.isEmpty())
        return;
    searching_ = true;
    TeButtonSearch->SetEnabled(false);
    TeButtonCancel->SetEnabled(false);
    // Back to idle however the search ends: the bar at 0, then both buttons.
    struct Idle {
        TFormSearch &form;
        ~Idle()
        {
            form.TeProgressBarSearch->SetPosition(0);
            form.TeButtonSearch->SetEnabled(true);
            form.TeButtonCancel->SetEnabled(true);
            form.searching_ = false;
        }
    } idle{*this};
    TeProgressBarSearch->SetMin(0);
    TeProgressBarSearch->SetMax(0);
    TeProgressBarSearch->SetPosition(0);
    TeListBoxResultSearch->Clear();

    ADOQuerySearch->SetConnection(FormUser ? FormUser->ADOConnectionUser.get() : nullptr);
    TSearchReport report;
    report.Rows = [this](int rows) { TeProgressBarSearch->SetMax(rows); };
    report.Visited = [this](int recNo) { TeProgressBarSearch->SetPosition(recNo); };
    report.Hit = [this](const QString &caption, int section) {
        TeListBoxResultSearch->AddItem(caption, section);
    };
    SearchDocuments(*ADOQuerySearch, *RichViewBuff, text, report);
}

void TFormSearch::TeListBoxResultSearchClick(QObject *)
{
    if (TeListBoxResultSearch->Count() == 0 || !FormUser)
        return;
    const int index = TeListBoxResultSearch->ItemIndex();
    if (index < 0)
        return; // a click that left no hit selected
    TTreeView &tree = *FormUser->TeTreeViewUser;
    tree.SetSelected(tree.Item(TeListBoxResultSearch->ItemData(index)));
    FormUser->DBRichViewText->SearchText(TeEditSearch->Text());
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
