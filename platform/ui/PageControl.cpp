/*
 * Builds a styled QTabWidget whose pages append themselves when they are constructed. settingPage_
 * is set while code adds or switches pages, so currentChanged runs OnChange only for the user's
 * tab picks. Page captions are pushed into the tab text through CaptionChanged.
 */
#include "platform/ui/PageControl.h"

#include "platform/ui/HandlerGuard.h"

#include <QStyle>
#include <QTabBar>

namespace platform {

namespace {

// The tabs in the programs' metallic grey; the hover look only with
// HotTrack on.
const char *const kPageStyle = R"(
QTabWidget::pane { border: 1px solid #8a8f9c; top: -1px; background: #f4f4f4; }
QTabBar::tab {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f5f7, stop:1 #d9dbe0);
    border: 1px solid #8a8f9c;
    border-bottom: none;
    border-top-left-radius: 3px;
    border-top-right-radius: 3px;
    padding: 2px 8px;
    margin-right: 1px;
    color: #1e2129;
}
QTabBar::tab:!selected { margin-top: 2px; color: #4a4f5c; }
QTabBar::tab:selected { background: #f4f4f4; }
QTabBar[hotTrack="true"]::tab:hover:!selected { background: #eef1f7; color: #2f4a8a; }
)";

} // namespace

TTePageControl::TTePageControl(QWidget *parent) : QTabWidget(parent), TControl(this)
{
    setObjectName(QStringLiteral("TTePageControl"));
    setStyleSheet(QString::fromUtf8(kPageStyle));
    setDocumentMode(false);
    // False at start, so the hover rule in the style sheet stays off until SetHotTrack(true).
    tabBar()->setProperty("hotTrack", false);
    connect(this, &QTabWidget::currentChanged, this, [this](int) {
        // currentChanged also comes from setCurrentIndex and addTab; the flag filters those out.
        if (!settingPage_)
            FireGuarded(OnChange, this);
    });
}

TTeTabSheet *TTePageControl::Pages(int index) const
{
    // With no pages currentIndex() is -1, so ActivePage() yields nullptr here.
    if (index < 0 || index >= count())
        return nullptr;
    // The cast relies on pages being added through Append.
    return static_cast<TTeTabSheet *>(widget(index));
}

TTeTabSheet *TTePageControl::ActivePage() const
{
    return Pages(currentIndex());
}

void TTePageControl::SetActivePage(TTeTabSheet *page)
{
    // A null page, or a page of another control, leaves the page unchanged.
    if (!page || page->PageControl() != this)
        return;
    SetActivePageIndex(page->PageIndex());
}

void TTePageControl::SetActivePageIndex(int index)
{
    // An index out of range is ignored and no page change happens.
    if (index < 0 || index >= count())
        return;
    settingPage_ = true;
    setCurrentIndex(index);
    settingPage_ = false;
}

void TTePageControl::SetHotTrack(bool on)
{
    hotTrack_ = on;
    tabBar()->setProperty("hotTrack", on);
    // Property selectors are matched when the style is applied.
    tabBar()->style()->unpolish(tabBar());
    tabBar()->style()->polish(tabBar());
    tabBar()->update();
}

void TTePageControl::Append(TTeTabSheet *page)
{
    // Adding the first tab makes it current and emits currentChanged; the flag keeps that from
    // running OnChange.
    settingPage_ = true;
    addTab(page, page->Caption());
    settingPage_ = false;
}

void TTePageControl::CaptionChanged(TTeTabSheet *page)
{
    const int index = indexOf(page);
    // A page no longer in the control is not updated.
    if (index >= 0)
        setTabText(index, page->Caption());
}

// No parent at first; addTab reparents the page into the control's stack.
TTeTabSheet::TTeTabSheet(TTePageControl *pageControl)
    : QWidget(nullptr), TControl(this), pageControl_(pageControl)
{
    SetColor(TColor(0xF4F4F4));
    // Appended while the caption is still empty; SetCaption later updates the tab text.
    pageControl_->Append(this);
}

int TTeTabSheet::PageIndex() const
{
    // indexOf takes a non-const pointer, hence the const_cast.
    return pageControl_->indexOf(const_cast<TTeTabSheet *>(this));
}

void TTeTabSheet::SetCaption(const QString &caption)
{
    caption_ = caption;
    pageControl_->CaptionChanged(this);
}

} // namespace platform
