#pragma once
// The main reading window: the head bar with the section heading, the button
// bar, the contents tree column and the text column. Its creation handler
// builds the contents tree; selecting a node loads that section (the section
// road, TreeViewUserChange). The commands of its buttons, menus, keys,
// splitter, tree column and catalogue label are in UnitUserCommands.cpp, the
// links of its text and the text size in UnitUserLinks.cpp.
//
// Handlers run guarded when the user raises them (HandlerGuard.h); called
// directly, their exceptions reach the caller.

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/TreeView.h"

#include <memory>

namespace platform {
class TADOConnection;
class TADOQuery;
} // namespace platform

namespace folistra {

// The screen cursor number of the loading cursor.
inline constexpr int crLoadDoc = -55;

class TFormUser : public platform::TForm {
    Q_OBJECT
public:
    // The queries use the welcome window's connection when it exists.
    TFormUser();

    // --- head bar -----------------------------------------------------------
    platform::TPanel *PanelHead;
    platform::TLabel *LabelHead;
    // --- button bar ---------------------------------------------------------
    platform::TTePanel *TePanelButtonsUser;
    platform::TTeButton *TeButton1; // previous section
    platform::TTeButton *TeButton2; // next section
    platform::TTeButton *TeButton3; // favourites
    platform::TTeButton *TeButton4; // print
    platform::TTeButton *TeButton5; // About
    platform::TTeButton *TeButton6; // exit
    platform::TTeButton *TeButton7; // search
    // --- tree column --------------------------------------------------------
    platform::TPanel *PanelAll;
    platform::TPanel *PanelTree;
    platform::TPanel *PanelButtonShow;
    platform::TPanel *PanelButt;
    platform::TTeCheckBox *TeCheckBoxShowTree;
    platform::TTeTreeView *TeTreeViewUser;
    platform::TSplitter *SplitterTT;
    // --- text column --------------------------------------------------------
    platform::TPanel *PanelText;
    platform::TPanel *PanelTextView;
    platform::TteDBRichView *DBRichViewText;
    platform::TPanel *PanelImageButtons;
    platform::TTeButton *TeButtonImagesView;
    platform::TLabel *LabelkiExecute;
    // --- pop-up menus (their commands are bound as they are built) -----------
    platform::TTePopupMenu *TePopupMenuTree;
    platform::TTeItem *CustomItemTreeNext;
    platform::TTeItem *CustomItemTreePrev;
    platform::TTeItem *CustomItemTreePrint;
    platform::TTeItem *CustomItemTreeCollapse;
    platform::TTeItem *CustomItemTreeExpand;
    platform::TTeItem *CustomItemAddFavorites;
    platform::TTeItem *CustomItemTreeShow;
    platform::TTeItem *CustomItemTreeHide;
    platform::TTePopupMenu *TePopupMenuText;
    platform::TTeItem *CustomItemTextSearch;
    platform::TTeItem *CustomItemTextPrint;
    platform::TTeItem *CustomItemTextFont;
    platform::TTeItem *CustomItemTextLarge;
    platform::TTeItem *CustomItemTextMedium;
    platform::TTeItem *CustomItemTextSmall;
    platform::TTeItem *CustomItemFavorites;
    platform::TTeItem *CustomItemTextNext;
    platform::TTeItem *CustomItemTextPrev;
    // --- components ---------------------------------------------------------
    platform::TTeForm *TeFormUser;
    platform::TADOQuery *ADOQueryTree;  // the selected section's data row
    platform::TADOQuery *ADOQueryText;  // its document rows
    platform::TADOQuery *ADOQueryImage; // its picture rows
    std::shared_ptr<platform::TRVStyle> RVStyleText;
    // The picture viewer's caption sheet: Arial, "Normal text" at 8 pt.
    std::shared_ptr<platform::TRVStyle> RVStyleImageCaption;
    // Menu icons: 0 previous, 1 next, 2 search, 3 print.
    platform::TImageList *ImageListIco;

    // The text styles of RVStyleText as designed.
    static QList<platform::TRVTextStyle> DesignTextStyles();

    // OnCreate: resets the text-size step, registers the loading cursor and
    // builds the contents tree. Throws what BuildContentsTree throws.
    void FormCreate(QObject *sender);
    // OnChange of the tree: loads the section of the selected node, passing
    // on to the next node in depth-first order while a section has neither a
    // document nor a picture. The normal cursor comes back on every path.
    // Throws platform::EDatabaseError, platform::EInvalidIndex and the
    // settings store's errors.
    void TreeViewUserChange(QObject *sender, platform::TTreeNode *Node);
    // OnClose: closes the welcome window, which ends the program.
    void FormClose(QObject *sender, platform::TCloseAction &action);

    // --- commands (UnitUserCommands.cpp) -------------------------------------
    // The previous / next section in depth-first order over all nodes; the
    // node selected shows (its ancestors open). Nothing at the ends or with
    // no node selected.
    void PrevNode(QObject *sender);
    void NextNode(QObject *sender);
    // Collapses every node: a selected node that becomes hidden passes the
    // selection to the top-level node hiding it, which loads that section.
    void CollapseTree(QObject *sender);
    void ExpandTree(QObject *sender);
    // The tree column's check box: ShowTree checks it, HideTree unchecks it,
    // PanelButtonShowClick inverts it; its click handler, run on every change
    // of its state, collapses the column (saving its width in TreeWidthSaved)
    // or restores it to the saved width, at least kMinTreeWidth.
    void ShowTree(QObject *sender);
    void HideTree(QObject *sender);
    void PanelButtonShowClick(QObject *sender);
    void TeCheckBoxShowTreeClick(QObject *sender);
    // The splitter released: the tree column at least kMinTreeWidth, then, if
    // the text column is narrower than kMinTextWidth, the tree column the
    // window's width less kMinTextWidth.
    void SplitterTTMoved(QObject *sender);
    // The other windows: search and favourites not modal (brought to the
    // front when shown already), print and About modal, the picture lists in
    // turn shown and hidden.
    void SearchFromAll(QObject *sender);
    void PrintText(QObject *sender);
    void TeButton3Click(QObject *sender);
    void TeButtonImagesViewClick(QObject *sender);
    void AboutProgramm(QObject *sender);
    // Bookmarks the section shown: the settings store's key kFavoritesKey
    // (ReaderSettings.h; created when missing), value name the section index in
    // decimal, data the section's caption as stored. Throws
    // platform::ERegistryException when the key cannot be made, and
    // platform::EDatabaseError when the section query holds no caption.
    void FavoritesUdd(QObject *sender);
    void ExitUser(QObject *sender);
    // OnKeyUp with key preview: Up / Down step a section unless the tree
    // (which moves its own selection) or the text view (which scrolls) has
    // the focus.
    void FormKeyUp(QObject *sender, int &key, platform::TShiftState shift);
    void DBRichViewTextClick(QObject *sender);
    // Minimises the program and asks the shell to start the catalogue.
    void LabelkiExecuteClick(QObject *sender);
    void PanelTextResize(QObject *sender);
    void TePanelButtonsUserResize(QObject *sender);
    void TeTreeViewUserMouseMove(QObject *sender, platform::TShiftState shift, int x, int y);

    // --- links and text size (UnitUserLinks.cpp) -----------------------------
    // The link-tag pattern: a link read from RTF keeps its target as its tag,
    // a link written out gives its tag as its address.
    QString DBRichViewText1ReadHyperlink(const QString &target);
    QString DBRichViewText1URLNeeded(int jumpId);
    // A click on a link, in the document or in a table cell at any depth:
    // "doc" selects the first section in tree order that shows the document
    // (the section query keeps the row of the section shown), "img" shows the
    // picture viewer modally, anything else goes to the shell. Throws
    // platform::EConvertError for a section link whose id is no decimal
    // 32-bit integer and for a picture link whose id is no integer,
    // platform::EInvalidIndex for a section index without a node, and what
    // the section road throws.
    void DBRichViewText1Jump(QObject *sender, int jumpId);
    // The three size items (Tag 1, 2, 3): FontSizeDelta +2, 0, -2, the
    // clicked item checked, and the section of the selected node loaded again.
    void CustomItemTextFontSize(QObject *sender);

private:
    void BuildHead();
    void BuildButtonBar();
    void BuildTreeColumn();
    void BuildTextColumn();
    void BuildPopupMenus();
    void BindCommands();
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormUser *FormUser;
// The text-size step in points, added to every text style after each load.
extern int FontSizeDelta;
// The tree column's width saved when it was last collapsed (0 until then).
extern int TreeWidthSaved;

} // namespace folistra
