/*
 * Supplies the search windows' shared pieces: a fixed style sheet, a session that locks the
 * controls for one search along with a report that drives them, and the handler for a click on a
 * hit. TSearchSession's constructor and destructor bracket a search, so the controls come back on
 * any exit. Report() captures pointers to the session's bar and list, so the report must not be
 * used after those controls are gone.
 */
#include "book/SearchWindow.h"

#include "platform/richtext/RVStyle.h"
#include "platform/richtext/RichView.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TreeView.h"

#include <QCoreApplication>

namespace book {

using namespace platform;

std::shared_ptr<TRVStyle> SearchStyleSheet()
{
    const QColor green = ToQColor(clGreen);
    auto sheet = std::make_shared<TRVStyle>();
    // Six text styles in this order: normal, heading, subheading, keywords and two identical jump
    // styles.
    sheet->TextStyles = {
        TRVTextStyle::Make("Normal text", 10, false, false, false, ToQColor(clBlack), false),
        TRVTextStyle::Make("Heading", 10, true, false, false, ToQColor(clBlue), false),
        TRVTextStyle::Make("Subheading", 10, true, false, false, ToQColor(clNavy), false),
        TRVTextStyle::Make("Keywords", 10, false, true, false, ToQColor(clMaroon), false),
        TRVTextStyle::Make("Jump 1", 10, false, false, true, green, true),
        TRVTextStyle::Make("Jump 2", 10, false, false, true, green, true),
    };
    sheet->ParaStyles = TRVStyle::DefaultParaStyles();
    return sheet;
}

TSearchSession::TSearchSession(TTeButton &search, TTeButton &cancel, TTeProgressBar &bar,
                               TTeListBox &hits, bool &searching)
    : search_(search), cancel_(cancel), bar_(bar), hits_(hits), searching_(searching)
{
    searching_ = true;
    search_.SetEnabled(false);
    cancel_.SetEnabled(false);
    bar_.SetMin(0);
    // The maximum stays 0 until Rows reports the count.
    bar_.SetMax(0);
    bar_.SetPosition(0);
    hits_.Clear();
}

TSearchSession::~TSearchSession()
{
    bar_.SetPosition(0);
    search_.SetEnabled(true);
    cancel_.SetEnabled(true);
    searching_ = false;
}

TSearchReport TSearchSession::Report() const
{
    TSearchReport report;
    TTeProgressBar *bar = &bar_;
    TTeListBox *hits = &hits_;
    report.Rows = [bar](int rows) { bar->SetMax(rows); };
    report.Visited = [bar](int visited) { bar->SetPosition(visited); };
    report.Hit = [hits](const QString &caption, int section) { hits->AddItem(caption, section); };
    // Processes pending events so the window repaints and handles input while the workers read.
    report.Pump = [] { QCoreApplication::processEvents(); };
    // The search ends early only when the application reports it is terminating; the cancel button
    // stays disabled throughout.
    report.Stopped = [] { return Application().Terminated(); };
    return report;
}

void ShowSearchHit(TTeListBox &hits, TTreeView &tree, TRichView &view, const QString &text)
{
    if (hits.Count() == 0)
        return;
    const int index = hits.ItemIndex();
    if (index < 0)
        return; // a click that left no hit selected
    // The item's data is the section index stored by Hit, which picks the tree item to select.
    tree.SetSelected(tree.Item(hits.ItemData(index)));
    view.SearchText(text);
}

} // namespace book
