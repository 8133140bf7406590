// The main window's column state, geometry, keys and commands (the window's
// layout and section road are in UnitUser.cpp, the picture strip in
// UnitUserStrip.cpp).

#include "catalog/UnitUser.h"

#include "book/SectionSteps.h"
#include "catalog/ColumnLimits.h"
#include "catalog/UnitAbout.h"
#include "catalog/UnitPrint.h"
#include "catalog/UnitSearch.h"

#include <QApplication>

namespace vitrane {

using namespace platform;

namespace {

// Whether the keyboard focus is on `widget` or inside it.
bool HasFocusWithin(const QWidget *widget)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

// Collapses a column to its strip, saving its width, or restores the saved
// width, as its check box now says. The focus never stays in the collapsed
// part (`content`), out of sight and keeping the arrow keys: the window
// takes it.
void FollowCheckBox(TTeCheckBox *box, TPanel *column, QWidget *content, int &saved)
{
    if (!box->Checked()) {
        saved = column->Width();
        if (HasFocusWithin(content))
            column->window()->setFocus();
        column->SetWidth(kCollapsedColumnWidth);
    }
    if (box->Checked())
        column->SetWidth(saved);
}

} // namespace

// --- column state -----------------------------------------------------------------

void TFormUser::TeCheckBoxShowTreeClick(QObject *)
{
    FollowCheckBox(TeCheckBoxShowTree, PanelTree, TeTreeViewUser, TreeWidthSaved);
}

void TFormUser::TeCheckBoxShowTextClick(QObject *)
{
    FollowCheckBox(TeCheckBoxShowText, PanelText, PanelTextView, TextWidthSaved);
}

void TFormUser::PanelButtonShowClick(QObject *)
{
    TeCheckBoxShowTree->SetChecked(!TeCheckBoxShowTree->Checked());
}

void TFormUser::PanelTextSmallClick(QObject *)
{
    TeCheckBoxShowText->SetChecked(!TeCheckBoxShowText->Checked());
}

void TFormUser::ShowTree(QObject *)
{
    TeCheckBoxShowTree->SetChecked(true);
}

void TFormUser::HideTree(QObject *)
{
    TeCheckBoxShowTree->SetChecked(false);
}

void TFormUser::CustomItemTextShowClick(QObject *)
{
    TeCheckBoxShowText->SetChecked(true);
}

void TFormUser::CustomItemTextHideClick(QObject *)
{
    TeCheckBoxShowText->SetChecked(false);
}

// --- geometry -----------------------------------------------------------------------

void TFormUser::SplitterTTMoved(QObject *)
{
    PanelTree->SetWidth(TreeWidthAfterSplitter(PanelTree->Width()));
    // Reopening replaces the dragged width by the one saved at the collapse.
    TeCheckBoxShowTree->SetChecked(true);
}

void TFormUser::SplitterTIMoved(QObject *)
{
    PanelText->SetWidth(TextWidthAfterSplitter(PanelText->Width(), PanelTree->Width(), Width()));
    TeCheckBoxShowText->SetChecked(true);
}

void TFormUser::FormResize(QObject *)
{
    const int w = Width();
    if (!NeedsResplit(PanelTree->Width(), PanelText->Width(), PanelImage->Width(), w))
        return;
    // The check boxes and saved widths stay: a collapsed column gets its
    // share back while its box stays unchecked.
    const TColumnWidths split = ColumnSplit(w);
    PanelTree->SetWidth(split.tree);
    PanelText->SetWidth(split.text);
    PanelImage->SetWidth(split.picture); // the alignment decides in the end
    // The picture panel's resize refills the strip, once, when its size
    // really changed; a re-split that leaves it as it was refills nothing.
}

void TFormUser::TePanelButtonsUserResize(QObject *)
{
    const TRightButtonLefts lefts = RightButtonLefts(
        TePanelButtonsUser->Width(), TeSpeedButtonAboutUser->Width(), TeSpeedButtonExitUser->Width());
    TeSpeedButtonExitUser->SetLeft(lefts.exit);
    TeSpeedButtonAboutUser->SetLeft(lefts.about);
}

void TFormUser::PanelButtonShowResize(QObject *)
{
    TeCheckBoxShowTree->SetTop(TreeCheckBoxTop(PanelButtonShow->Height()));
}

void TFormUser::FormKeyUp(QObject *, int &key, TShiftState)
{
    // The tree moves its own selection with the arrow keys.
    if (HasFocusWithin(TeTreeViewUser))
        return;
    const bool textFocused = HasFocusWithin(DBRichViewText);
    switch (key) {
    case VK_UP:
        if (!textFocused)
            PrevNode(this);
        break;
    case VK_DOWN:
        if (!textFocused)
            NextNode(this);
        break;
    case VK_LEFT:
        PrevImage(this);
        break;
    case VK_RIGHT:
        NextImage(this);
        break;
    default:
        break;
    }
}

// --- commands -----------------------------------------------------------------------

void TFormUser::NextNode(QObject *)
{
    book::SelectNextSection(*TeTreeViewUser);
}

void TFormUser::PrevNode(QObject *)
{
    book::SelectPreviousSection(*TeTreeViewUser);
}

void TFormUser::CollapseTree(QObject *)
{
    TeTreeViewUser->FullCollapse();
}

void TFormUser::ExpandTree(QObject *)
{
    TeTreeViewUser->FullExpand();
}

void TFormUser::PrintText(QObject *)
{
    if (FormPrint)
        FormPrint->ShowModal();
}

void TFormUser::SearchFromAll(QObject *)
{
    if (FormSearch)
        FormSearch->ShowModal();
}

void TFormUser::AboutProgramm(QObject *)
{
    if (FormAbout)
        FormAbout->ShowModal();
}

void TFormUser::ExitUser(QObject *)
{
    Close();
}

} // namespace vitrane
