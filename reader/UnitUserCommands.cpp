// The main window's commands: stepping through sections, the tree's collapse
// and expand, the tree column, the splitter, the keys, the other windows, the
// bookmarks, the catalogue label and closing.

#include "reader/UnitUser.h"

#include "book/SectionSteps.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/Application.h"
#include "platform/system/Registry.h"
#include "platform/system/Shell.h"
#include "platform/ui/ArrowKeysKeepFocus.h"
#include "platform/ui/HandlerGuard.h"
#include "reader/ReaderSettings.h"
#include "reader/SectionSteps.h"
#include "reader/UnitAbout.h"
#include "reader/UnitFavorites.h"
#include "reader/UnitImagesView.h"
#include "reader/UnitPrint.h"
#include "reader/UnitSearch.h"

#include <QAbstractButton>

namespace folistra {

using namespace platform;

// Called last by the constructor: every control and item bound here must already exist.
void TFormUser::BindCommands()
{
    TeButton1->OnClick = Bind(this, &TFormUser::PrevNode);
    TeButton2->OnClick = Bind(this, &TFormUser::NextNode);
    TeButton3->OnClick = Bind(this, &TFormUser::TeButton3Click);
    TeButton4->OnClick = Bind(this, &TFormUser::PrintText);
    TeButton5->OnClick = Bind(this, &TFormUser::AboutProgramm);
    TeButton6->OnClick = Bind(this, &TFormUser::ExitUser);
    TeButton7->OnClick = Bind(this, &TFormUser::SearchFromAll);
    TeButtonImagesView->OnClick = Bind(this, &TFormUser::TeButtonImagesViewClick);
    LabelkiExecute->OnClick = Bind(this, &TFormUser::LabelkiExecuteClick);

    TeCheckBoxShowTree->OnClick = Bind(this, &TFormUser::TeCheckBoxShowTreeClick);
    PanelButtonShow->OnClick = Bind(this, &TFormUser::PanelButtonShowClick);
    SplitterTT->OnMoved = Bind(this, &TFormUser::SplitterTTMoved);
    TeTreeViewUser->OnMouseMove = Bind(this, &TFormUser::TeTreeViewUserMouseMove);
    PanelText->OnResize = Bind(this, &TFormUser::PanelTextResize);
    TePanelButtonsUser->OnResize = Bind(this, &TFormUser::TePanelButtonsUserResize);
    // This works together with the key preview set in the constructor.
    OnKeyUp = Bind(this, &TFormUser::FormKeyUp);
    // The Up and Down keys step sections while a button keeps the focus.
    auto *arrows = new ArrowKeysKeepFocus(this);
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        button->installEventFilter(arrows);

    // The tree and text menu items reuse the bar buttons' handlers.
    CustomItemTreeNext->OnClick = Bind(this, &TFormUser::NextNode);
    CustomItemTreePrev->OnClick = Bind(this, &TFormUser::PrevNode);
    CustomItemTreePrint->OnClick = Bind(this, &TFormUser::PrintText);
    CustomItemTreeCollapse->OnClick = Bind(this, &TFormUser::CollapseTree);
    CustomItemTreeExpand->OnClick = Bind(this, &TFormUser::ExpandTree);
    CustomItemAddFavorites->OnClick = Bind(this, &TFormUser::FavoritesUdd);
    CustomItemTreeShow->OnClick = Bind(this, &TFormUser::ShowTree);
    CustomItemTreeHide->OnClick = Bind(this, &TFormUser::HideTree);

    CustomItemTextSearch->OnClick = Bind(this, &TFormUser::SearchFromAll);
    CustomItemTextPrint->OnClick = Bind(this, &TFormUser::PrintText);
    // All three size items share one handler, which tells them apart by their tags.
    CustomItemTextLarge->OnClick = Bind(this, &TFormUser::CustomItemTextFontSize);
    CustomItemTextMedium->OnClick = Bind(this, &TFormUser::CustomItemTextFontSize);
    CustomItemTextSmall->OnClick = Bind(this, &TFormUser::CustomItemTextFontSize);
    CustomItemFavorites->OnClick = Bind(this, &TFormUser::FavoritesUdd);
    CustomItemTextNext->OnClick = Bind(this, &TFormUser::NextNode);
    CustomItemTextPrev->OnClick = Bind(this, &TFormUser::PrevNode);

    // The view's events come from Qt's event handling: run them guarded.
    DBRichViewText->OnClick = [this] { RunGuarded([this] { DBRichViewTextClick(DBRichViewText); }); };
    DBRichViewText->OnJump = [this](int jumpId) {
        RunGuarded([this, jumpId] { DBRichViewText1Jump(DBRichViewText, jumpId); });
    };
    // These two return values to the view and are not guarded, so their exceptions reach the view.
    DBRichViewText->OnReadHyperlink = [this](const QString &target) {
        return DBRichViewText1ReadHyperlink(target);
    };
    DBRichViewText->OnURLNeeded = [this](int jumpId) { return DBRichViewText1URLNeeded(jumpId); };
}

// --- sections -----------------------------------------------------------------

void TFormUser::PrevNode(QObject *)
{
    // Only the selection changes here. The tree's OnChange then loads the section through
    // TreeViewUserChange.
    book::SelectPreviousSection(*TeTreeViewUser);
}

void TFormUser::NextNode(QObject *)
{
    book::SelectNextSection(*TeTreeViewUser);
}

void TFormUser::CollapseTree(QObject *)
{
    // A selection hidden by the collapse moves to its top-level node, which loads that section.
    TeTreeViewUser->FullCollapse();
}

void TFormUser::ExpandTree(QObject *)
{
    TeTreeViewUser->FullExpand();
}

// --- the tree column ------------------------------------------------------------

void TFormUser::ShowTree(QObject *)
{
    // Changing the state runs TeCheckBoxShowTreeClick, which resizes the column.
    TeCheckBoxShowTree->SetChecked(true);
}

void TFormUser::HideTree(QObject *)
{
    TeCheckBoxShowTree->SetChecked(false);
}

void TFormUser::PanelButtonShowClick(QObject *)
{
    TeCheckBoxShowTree->SetChecked(!TeCheckBoxShowTree->Checked());
}

void TFormUser::TeCheckBoxShowTreeClick(QObject *)
{
    if (TeCheckBoxShowTree->Checked()) {
        // The saved width is raised to at least kMinTreeWidth. At start TreeWidthSaved is 0, so
        // the first show uses kMinTreeWidth.
        TreeWidthSaved = RestoredTreeWidth(TreeWidthSaved);
        PanelTree->SetWidth(TreeWidthSaved);
    } else {
        // The width is saved before the column shrinks, so the next show can restore it.
        TreeWidthSaved = PanelTree->Width();
        PanelTree->SetWidth(kCollapsedTreeWidth);
    }
}

// For example, dragging the tree wider until the text column is below kMinTextWidth sets the tree
// to the window's width less kMinTextWidth.
void TFormUser::SplitterTTMoved(QObject *)
{
    if (PanelTree->Width() < kMinTreeWidth)
        PanelTree->SetWidth(kMinTreeWidth);
    // Last, and it may undo the first step.
    if (PanelText->Width() < kMinTextWidth)
        PanelTree->SetWidth(Width() - kMinTextWidth);
}

// --- keys -------------------------------------------------------------------------

void TFormUser::FormKeyUp(QObject *, int &key, TShiftState)
{
    // KeyStep decides from the key and from which control has the focus. The tree and the view
    // handle Up and Down themselves.
    switch (KeyStep(key, TeTreeViewUser->Focused(), DBRichViewText->hasFocus())) {
    case TKeyStep::Previous: PrevNode(this); break;
    case TKeyStep::Next: NextNode(this); break;
    case TKeyStep::None: break;
    }
}

// --- other windows ------------------------------------------------------------------

void TFormUser::SearchFromAll(QObject *)
{
    // Showing a window that is already shown brings it to the front.
    if (FormSearch)
        FormSearch->Show();
}

void TFormUser::PrintText(QObject *)
{
    if (FormPrint)
        FormPrint->ShowModal();
}

void TFormUser::TeButton3Click(QObject *)
{
    if (FormFavorites)
        FormFavorites->Show();
}

void TFormUser::TeButtonImagesViewClick(QObject *)
{
    if (!FormImagesView)
        return;
    // Each click flips the picture list between shown and hidden.
    if (FormImagesView->Visible())
        FormImagesView->Hide();
    else
        FormImagesView->Show();
}

void TFormUser::AboutProgramm(QObject *)
{
    if (FormAbout)
        FormAbout->ShowModal();
}

void TFormUser::FavoritesUdd(QObject *)
{
    const TTreeNode *selected = TeTreeViewUser->Selected();
    // Without a selected node there is also no caption to store.
    if (!selected)
        return; // an empty book: no section to bookmark
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    const QString key = QString::fromUtf8(kFavoritesKey);
    // The key is opened as it exists, and created only when that fails. The exception is thrown
    // only if both fail.
    if (!registry.OpenKey(key, false) && !registry.OpenKey(key, true))
        throw ERegistryException(QStringLiteral("Failed to create key %1").arg(key));
    const QString caption = ADOQueryTree->FieldByName(QStringLiteral("caption")).AsString();
    // The value name is the node's absolute index in decimal, so a section at index 12 is stored
    // under "12". Bookmarking it again overwrites the same value.
    registry.WriteString(QString::number(selected->AbsoluteIndex()), caption);
    registry.CloseKey();
}

// --- the rest -------------------------------------------------------------------------

void TFormUser::ExitUser(QObject *)
{
    // Closing runs FormClose, which also closes the welcome window.
    Close();
}

void TFormUser::DBRichViewTextClick(QObject *)
{
    // A single click in the text clears any selection.
    DBRichViewText->Deselect();
}

void TFormUser::LabelkiExecuteClick(QObject *)
{
    // The reader is minimised before the catalogue is started.
    Application().Minimize();
    // Whether the catalogue started is not asked: the reader only steps aside.
    ShellExecute(QStringLiteral("open"), QStringLiteral("info\\vitrane.exe"), QString(), QString(),
                 SW_SHOWNORMAL);
}

void TFormUser::PanelTextResize(QObject *) {}

void TFormUser::TePanelButtonsUserResize(QObject *) {}

void TFormUser::TeTreeViewUserMouseMove(QObject *, TShiftState, int, int) {}

} // namespace folistra
