#pragma once
// The catalogue's main window: a head bar with the logo and the section
// heading over three columns (contents tree, section text, pictures) split by
// two splitters, and a tool bar below them. It owns the catalogue's one
// database connection. Its creation handler connects, splits the window,
// builds the contents tree and selects the first section; selecting a node
// runs the section road (TreeViewUserChange).

#include "catalog/StripPictureLoader.h"

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVStyle.h"
#include "platform/ui/Button.h"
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

#include <array>
#include <functional>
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
    platform::TPanel *PanelButtonShow; // the tree column's strip
    platform::TTeCheckBox *TeCheckBoxShowTree;
    platform::TSplitter *SplitterTT;
    platform::TPanel *PanelText;
    platform::TPanel *PanelTextView;
    platform::TDBRichView *DBRichViewText;
    platform::TPanel *PanelTextSmall;
    platform::TPanel *PanelShowText;
    platform::TTeCheckBox *TeCheckBoxShowText;
    platform::TSplitter *SplitterTI;
    platform::TPanel *PanelImage;
    // --- picture strip ----------------------------------------------------------
    platform::TPanel *PanelImageView;
    platform::TImage *ImageBack;
    platform::TPanel *Panel11;
    platform::TImage *Image11;
    platform::TPanel *Panel22;
    platform::TImage *Image22;
    platform::TPanel *Panel33;
    platform::TImage *Image33;
    platform::TPanel *PanelImageButtons;
    platform::TTeButton *TeButtonPrevImage;
    platform::TTeButton *TeButtonNextImage;
    // --- tool bar ---------------------------------------------------------------
    platform::TPanel *TePanelButtonsUser;
    platform::TTeSpeedButton *TeSpeedButton5; // previous
    platform::TTeSpeedButton *TeSpeedButton4; // next
    platform::TTeSpeedButton *TeSpeedButton8; // print
    platform::TTeSpeedButton *TeSpeedButton7; // search
    platform::TTeSpeedButton *TeSpeedButtonAboutUser;
    platform::TTeSpeedButton *TeSpeedButtonExitUser;
    // --- tree pop-up menu -------------------------------------------------------
    platform::TTePopupMenu *TePopupMenuTree;
    platform::TTeItem *CustomItemTreeNext;
    platform::TTeItem *CustomItemTreePrev;
    platform::TTeItem *CustomItemTreePrint;
    platform::TTeItem *CustomItemTreeCollapse;
    platform::TTeItem *CustomItemTreeExpand;
    platform::TTeItem *CustomItemTreeShow;
    platform::TTeItem *CustomItemTreeHide;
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
    std::shared_ptr<platform::TRVStyle> RVStyleText;
    // The strip's pictures read and decoded ahead on worker threads (made at
    // the first fill, null while the catalogue is not connected).
    std::unique_ptr<TStripPictureLoader> StripPictures;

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
    // Shows the characteristics window, not modally. Nothing calls it.
    void TableDataView();

    // --- columns ----------------------------------------------------------------
    // Click handlers of the two check boxes, run on every change of their
    // state: unchecked saves the column's width and collapses it to its
    // 15 px strip; checked restores the saved width, whatever it is.
    void TeCheckBoxShowTreeClick(QObject *sender);
    void TeCheckBoxShowTextClick(QObject *sender);
    // Invert the tree / text check box (clicks on the columns' strips).
    void PanelButtonShowClick(QObject *sender);
    void PanelTextSmallClick(QObject *sender);
    // "Показать" / "Скрыть" of the tree menu and of the text menu.
    void ShowTree(QObject *sender);
    void HideTree(QObject *sender);
    void CustomItemTextShowClick(QObject *sender);
    void CustomItemTextHideClick(QObject *sender);
    // Splitter releases: the tree column kept within 185..300, the text
    // column at least 200 and within the 80 % rule; a collapsed column is
    // then reopened at its saved width.
    void SplitterTTMoved(QObject *sender);
    void SplitterTIMoved(QObject *sender);
    // OnResize of the window: when the columns no longer fit, they are split
    // again at 25 / 57 / 22 % and the strip is refilled.
    void FormResize(QObject *sender);
    // The About and exit buttons at the tool bar's right end.
    void TePanelButtonsUserResize(QObject *sender);
    // The tree check box 15 px above its strip's bottom.
    void PanelButtonShowResize(QObject *sender);
    // Up / Down: previous / next section unless the text view or the tree
    // has the focus; Left / Right: previous / next pictures unless the tree
    // has the focus.
    void FormKeyUp(QObject *sender, int &key, platform::TShiftState shift);

    // --- commands ---------------------------------------------------------------
    // The node after / before the selected one in depth-first order; nothing
    // at either end or without a selection. Throw what the section road throws.
    void NextNode(QObject *sender);
    void PrevNode(QObject *sender);
    void CollapseTree(QObject *sender);
    void ExpandTree(QObject *sender);
    // The print, search and About windows, each modal.
    void PrintText(QObject *sender);
    void SearchFromAll(QObject *sender);
    void AboutProgramm(QObject *sender);
    // Closes the main window (and so the program).
    void ExitUser(QObject *sender);

    // --- picture strip (UnitUserStrip.cpp) ----------------------------------------
    // Fills the three slots from ADOQueryImage, starting with record
    // TopImageNo and walking as WalkBackward says, and sets the paging
    // buttons. Throws platform::EJPEGError for a picture that cannot be read
    // (the fill stops there, the buttons keep their states) and what the
    // query throws.
    void ImageView();
    // Previous / next page of pictures; nothing while the button is disabled.
    void PrevImage(QObject *sender);
    void NextImage(QObject *sender);
    // OnResize of PanelImageView: centres ImageBack and refills the strip.
    void PanelImageViewResize(QObject *sender);
    // OnResize of PanelImageButtons: the paging buttons centred as a pair.
    void PanelImageButtonsResize(QObject *sender);
    // Picture clicks: the first one collapses both columns, or reopens them
    // when both are collapsed; the second and third make their picture the
    // first one and collapse both.
    void Image11Click(QObject *sender);
    void Image22Click(QObject *sender);
    void Image33Click(QObject *sender);

    std::array<platform::TPanel *, 3> SlotPanels() const { return {Panel11, Panel22, Panel33}; }
    std::array<platform::TImage *, 3> SlotImages() const { return {Image11, Image22, Image33}; }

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
    void BuildTreeMenu();
    void BuildTreeStrip();
    void BuildPictureColumn();
    void BindCommands();
    // What one slot's fill tells the strip.
    enum class TSlotResult { Next, Stop, EndFill };
    // `ahead`: the slot's picture made by StripPictures, or null.
    TSlotResult FillPictureSlot(int slot, long long &used, TStripPicture *ahead);
    // StripPictures for the open catalogue, made when needed; null when there
    // is none.
    TStripPictureLoader *StripLoader();
    // Makes slot `slot`'s picture the first one and collapses both columns.
    void ClickPicture(int slot);
    // How many slots show a picture: 3, 2, 1 or 0.
    int ShownSlots() const;
    // Runs `change` (columns collapsing or reopening) without the refills
    // its resizes would bring; returns whether the picture panel's size
    // changed, so that the caller fills the strip once.
    bool ChangeColumnsHoldingStrip(const std::function<void()> &change);
    void SetTextSize(int points, platform::TTeItem *chosen);

    bool stripHeld_ = false; // resizes leave the strip as it is
};

// The one main window (owned by the application).
extern TFormUser *FormUser;

} // namespace vitrane
