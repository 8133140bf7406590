#pragma once
// The skinned page control (TTePageControl) and its pages (TTeTabSheet): a
// row of tabs over a stack of pages, one page shown at a time. A page is a
// container like a panel: aligned children dock inside it (DockLayout.h).
//
//   auto *pages = new TTePageControl(form);
//   auto *doc = new TTeTabSheet(pages);      // appended as the last page
//   doc->SetCaption("Документа");
//   pages->SetActivePage(doc);
//
// Setting the active page from code runs nothing; OnChange runs (guarded)
// when the user picks another tab. HotTrack highlights the tab under the
// mouse. Nothing here throws but std::bad_alloc.

#include "platform/ui/Control.h"

#include <QTabWidget>
#include <QWidget>

namespace platform {

class TTeTabSheet;

class TTePageControl : public QTabWidget, public TControl {
    Q_OBJECT
public:
    explicit TTePageControl(QWidget *parent = nullptr);

    int PageCount() const { return count(); }
    // nullptr outside 0..PageCount()-1.
    TTeTabSheet *Pages(int index) const;

    // nullptr when there are no pages. A page of another control is ignored.
    TTeTabSheet *ActivePage() const;
    void SetActivePage(TTeTabSheet *page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index);

    bool HotTrack() const { return hotTrack_; }
    void SetHotTrack(bool on);

    TNotifyEvent OnChange;

protected:
    bool ClickFromMouse() const override { return false; }

private:
    friend class TTeTabSheet;
    void Append(TTeTabSheet *page);
    void CaptionChanged(TTeTabSheet *page);

    bool hotTrack_ = false;
    bool settingPage_ = false;
};

class TTeTabSheet : public QWidget, public TControl {
    Q_OBJECT
public:
    // Appends the page to `pageControl` (which owns it).
    explicit TTeTabSheet(TTePageControl *pageControl);

    TTePageControl *PageControl() const { return pageControl_; }
    // The page's position among the control's pages.
    int PageIndex() const;

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);

private:
    TTePageControl *pageControl_;
    QString caption_;
};

} // namespace platform
