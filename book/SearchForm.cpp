/*
 * Base of both programs' search windows. The constructor makes the skin and the query, the derived
 * window creates its controls and calls Wire, and Search refuses to re-enter through searching_
 * before handing the text to the program's Run. The worker pool is kept across searches and
 * rebuilt only when the connection or its file changes.
 */
#include "book/SearchForm.h"

#include "book/SearchPool.h"
#include "book/SearchWindow.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressBar.h"

namespace book {

using namespace platform;

TSearchForm::TSearchForm()
{
    setObjectName(QStringLiteral("FormSearch"));
    TeFormSearch = new TTeForm(this);
    ADOQuerySearch = new TADOQuery(this);
    ADOQuerySearch->setObjectName(QStringLiteral("ADOQuerySearch"));
}

TSearchForm::~TSearchForm() = default;

void TSearchForm::Wire()
{
    TeEditSearch->OnKeyDown = Bind(this, &TSearchForm::TeEditSearchKeyDown);
    TeButtonSearch->OnClick = Bind(this, &TSearchForm::Search);
    TeButtonCancel->OnClick = Bind(this, &TSearchForm::CloseForm);
    TeListBoxResultSearch->OnClick = Bind(this, &TSearchForm::TeListBoxResultSearchClick);
}

TSearchPool *TSearchForm::PoolFor(TADOConnection *connection)
{
    // A null or disconnected connection leaves the kept pool as it is, which may still be null.
    if (connection && connection->Connected()
        && (!pool_ || pool_->Connection() != connection || pool_->FileName() != connection->FileName()))
        pool_ = std::make_unique<TSearchPool>(*connection);
    return pool_.get();
}

void TSearchForm::Search(QObject *)
{
    if (searching_)
        return;
    const QString text = TeEditSearch->Text();
    if (text.isEmpty())
        return;
    // The session receives searching_ by reference, and the check at the top reads the same flag.
    // So a second Search reached through events while Run is working does nothing.
    TSearchSession session(*TeButtonSearch, *TeButtonCancel, *TeProgressBarSearch, *TeListBoxResultSearch,
                           searching_);
    Run(text, session.Report());
}

void TSearchForm::CloseForm(QObject *)
{
    Close();
}

void TSearchForm::TeEditSearchKeyDown(QObject *sender, int &key, TShiftState)
{
    // Only Enter starts a search; other keys are left untouched.
    if (key == VK_RETURN)
        Search(sender);
}

} // namespace book
