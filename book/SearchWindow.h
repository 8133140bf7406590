#pragma once
// What the two search windows share, their layouts, captions and queries
// aside: the style sheet texts are read onto, the run of one search on their
// controls and the hit click.

#include "book/SearchReport.h"

#include <QString>

#include <memory>

namespace platform {
class TTeButton;
class TTeListBox;
class TTeProgressBar;
class TRichView;
class TTreeView;
class TRVStyle;
} // namespace platform

namespace book {

// The six text and two paragraph styles of the old hidden parser, which the
// search windows keep: the catalogue's RTF texts are read onto them.
std::shared_ptr<platform::TRVStyle> SearchStyleSheet();

// One search on a window's controls. Begins it: both buttons disabled, the
// bar's range and position 0, the hit list cleared, `searching` set. Ends it
// however it ends (also by an exception): the bar at 0, both buttons
// enabled, `searching` cleared. Report() feeds the bar and the list.
class TSearchSession {
public:
    TSearchSession(platform::TTeButton &search, platform::TTeButton &cancel,
                   platform::TTeProgressBar &bar, platform::TTeListBox &hits, bool &searching);
    ~TSearchSession();
    TSearchSession(const TSearchSession &) = delete;
    TSearchSession &operator=(const TSearchSession &) = delete;

    // Rows set the bar's maximum, visited rows its position, hits add items
    // (caption, section index); events go through while workers read, and
    // the search stops when the program is ending.
    TSearchReport Report() const;

private:
    platform::TTeButton &search_;
    platform::TTeButton &cancel_;
    platform::TTeProgressBar &bar_;
    platform::TTeListBox &hits_;
    bool &searching_;
};

// The hit click: selects the selected hit's section in the tree (which shows
// it) and finds the text in the view from the end of its selection. Nothing
// for an empty list or no selected hit. Throws platform::EInvalidIndex for a
// section the tree does not have.
void ShowSearchHit(platform::TTeListBox &hits, platform::TTreeView &tree, platform::TRichView &view,
                   const QString &text);

} // namespace book
