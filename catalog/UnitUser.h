#pragma once
// The catalogue's main window: a head bar with the logo and the section
// heading over three columns (contents tree, section text, pictures) split by
// two splitters, and a tool bar below them. It owns the catalogue's one
// database connection. Its creation handler connects, splits the window,
// builds the contents tree and selects the first section; selecting a node
// runs the section road (TreeViewUserChange).

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVStyle.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Splitter.h"
#include "platform/ui/TreeView.h"

#include <memory>

namespace platform {
class TADOConnection;
class TADOQuery;
} // namespace platform

namespace vitrane {

// The application title and the main window's caption.
inline constexpr char kCatalogTitle[] = "Catalog | Publishing House 'Ostvin Zelm'";

// Width of a collapsed column: only its strip stays.
inline constexpr int kCollapsedColumnWidth = 15;

// Text sizes of text style 0 ("Normal text"), in points.
inline constexpr int kTextSizeLarge = 13;
inline constexpr int kTextSizeMedium = 11;
inline constexpr int kTextSizeSmall = 9;

// Program-wide values beside the window instances.
extern int TopImageNo;      // the first picture the strip shows (1-based)
extern bool WalkBackward;   // the strip's paging direction
extern int TreeWidthSaved;  // tree column width at its last collapse
extern int TextWidthSaved;  // text column width at its last collapse

class TFormUser : public platform::TForm {
    Q_OBJECT
public:
    TFormUser();
    ~TFormUser() override;

    // --- head bar -------------------------------------------------------------
    platform::TPanel *Line;
    platform::TPanel *PanelHead;
    platform::TImage *ImageLogo;
    platform::TLabel *LabelCompany; // the section heading
    platform::TPanel *line2;
    // --- columns --------------------------------------------------------------
    platform::TPanel *PanelAll;
    platform::TPanel *PanelTree;
    platform::TTreeView *TeTreeViewUser;
    platform::TSplitter *SplitterTT;
    platform::TPanel *PanelText;
    platform::TPanel *PanelTextView;
    platform::TDBRichView *DBRichViewText;
    platform::TPanel *PanelTextSmall;
    platform::TPanel *PanelShowText;
    platform::TTeCheckBox *TeCheckBoxShowText;
    platform::TSplitter *SplitterTI;
    platform::TPanel *PanelImage;
    // --- tool bar ---------------------------------------------------------------
    platform::TPanel *TePanelButtonsUser;
    platform::TTeSpeedButton *TeSpeedButton5; // previous
    platform::TTeSpeedButton *TeSpeedButton4; // next
    platform::TTeSpeedButton *TeSpeedButton8; // print
    platform::TTeSpeedButton *TeSpeedButton7; // search
    platform::TTeSpeedButton *TeSpeedButtonAboutUser;
    platform::TTeSpeedButton *TeSpeedButtonExitUser;
    // --- text pop-up menu -------------------------------------------------------
    platform::TTePopupMenu *TePopupMenuText;
    platform::TTeItem *CustomItemTextCopy;
    platform::TTeItem *CustomItemTextSearch;
    platform::TTeItem *CustomItemTextPrint;
    platform::TTeItem *CustomItemTextFont;
    platform::TTeItem *CustomItemTextLarge;
    platform::TTeItem *CustomItemTextMedium;
    platform::TTeItem *CustomItemTextSmall;
    platform::TTeItem *CustomItemTextNext;
    platform::TTeItem *CustomItemTextPrev;
    platform::TTeItem *CustomItemTextShow;
    platform::TTeItem *CustomItemTextHide;
    // --- components -------------------------------------------------------------
    platform::TTeForm *TeFormUser;
    std::unique_ptr<platform::TADOConnection> ADOConnectionUser;
    platform::TADOQuery *ADOQueryTree;  // the tree rows, then the selected section's data row
    platform::TADOQuery *ADOQueryText;  // the section's document rows, shown by DBRichViewText
    platform::TADOQuery *ADOQueryImage; // the section's picture rows
    platform::TADOQuery *ADOQueryTable; // the section's characteristics rows
    std::unique_ptr<platform::TRVStyle> RVStyleText;

    // The text styles of RVStyleText as designed.
    static QList<platform::TRVTextStyle> DesignTextStyles();

    // OnCreate: resets the picture strip values, splits the window into its
    // columns, connects to "daseav.mdm" beside the program, marks the medium
    // text size, builds the contents tree and selects the first section.
    // Throws platform::EDatabaseError (connection, queries),
    // platform::ERegistryException (the stored password), platform::EInvalidIndex
    // (a parent naming no earlier node, an empty tree) and
    // platform::EConvertError (a NULL parent); later steps are then skipped.
    void FormCreate(QObject *sender);
    // OnClose: closes the welcome window, which ends the program.
    void FormClose(QObject *sender, platform::TCloseAction &action);

    // OnChange of the tree, the section road: heading, text, pictures,
    // characteristics, expand, text column, repaint, picture strip. Works on
    // the selected node. Throws what the queries throw; the steps done stay.
    void TreeViewUserChange(QObject *sender, platform::TTreeNode *node);
    // The picture strip's refill from ADOQueryImage; it does nothing yet.
    void ImageView();
    // Shows the characteristics window, not modally. Nothing calls it.
    void TableDataView();

    // Click handler of TeCheckBoxShowText, run on every change of its state:
    // unchecked saves the text column's width and collapses it to its strip;
    // checked restores the saved width.
    void TeCheckBoxShowTextClick(QObject *sender);

    // Text size commands: style 0 of RVStyleText to 13, 11 or 9 points,
    // reformat, and check the chosen item only.
    void CustomItemTextLargeClick(QObject *sender);
    void CustomItemTextMediumClick(QObject *sender);
    void CustomItemTextSmallClick(QObject *sender);
    // Copies the text view's selection; nothing without one.
    void CustomItemTextCopyClick(QObject *sender);

    // Link handlers of the text view: a link's tag is its target while the
    // document is read, its address is its tag, and a click hands the tag to
    // the shell ("open", SW_SHOW), whatever it holds; the result is ignored.
    QString DBRichViewTextReadHyperlink(const QString &target);
    QString DBRichViewTextURLNeeded(int jumpId);
    void DBRichViewTextJump(int jumpId);

private:
    void BuildHead();
    void BuildColumns();
    void BuildToolBar();
    void BuildTextMenu();
    void BuildContentsTree();
    void SetTextSize(int points, platform::TTeItem *chosen);
    // Closes a query, replaces its SQL text by `sql` and opens it.
    static void Reopen(platform::TADOQuery *query, const QString &sql);
};

// The one main window (owned by the application).
extern TFormUser *FormUser;

} // namespace vitrane
