#pragma once
// The main reading window: the head bar with the section heading, the button
// bar, the contents tree column and the text column. Its creation handler
// builds the contents tree; selecting a node loads that section (the section
// road, TreeViewUserChange).

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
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
    ~TFormUser() override;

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
    std::unique_ptr<platform::TRVStyle> RVStyleText;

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

private:
    void BuildHead();
    void BuildButtonBar();
    void BuildTreeColumn();
    void BuildTextColumn();
    void BuildPopupMenus();
    void OpenQuery(platform::TADOQuery &query, const QString &sql);
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormUser *FormUser;
// The text-size step in points, added to every text style after each load.
extern int FontSizeDelta;

} // namespace folistra
