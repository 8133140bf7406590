/*
 * Builds the main reading window in code and loads a section's document whenever the contents
 * tree's selection changes. The constructor creates the three queries, which use the welcome
 * window's connection when that window exists, along with the text styles and the menu icons. The
 * Build helpers then dock the head, the button bar and the two columns in the order docking needs,
 * and the handlers are bound last. FormCreate fills the tree from ADOQueryTree. TreeViewUserChange
 * walks past empty sections, fits the heading to the section caption, decodes the stored document
 * from ADOQueryText and lays it out with the current FontSizeDelta. FontSizeDelta and
 * TreeWidthSaved are globals shared with the command and link handlers.
 */
#include "reader/UnitUser.h"

#include "book/ContentsTree.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/Screen.h"
#include "platform/ui/DockLayout.h"
#include "reader/HeadingFit.h"
#include "reader/ReaderGlyphs.h"
#include "reader/SectionRoad.h"
#include "reader/UnitImagesView.h"
#include "reader/UnitWelCome.h"
#include "reader/tmcrypt.h"

namespace folistra {

TFormUser *FormUser = nullptr;
// FormCreate resets this to 0, and each section load applies it to every text style.
int FontSizeDelta = 0;
// The constructor resets this to 0 as well, so nothing is saved until the column is first
// collapsed.
int TreeWidthSaved = 0;

namespace {

using namespace platform;

constexpr TColor kLightGrey = 16053492; // red, green, blue 244
constexpr TColor kSlate = 7100243;      // red 83, green 87, blue 108
// The colour of both heading text styles in DesignTextStyles.
constexpr TColor kHeadingOrange = 2130677;

// Sets the normal cursor back when the section road ends, however it ends.
class CursorRestorer {
public:
    // Construction does nothing. The caller sets the load cursor after making the guard, so an
    // early return or an exception still restores crDefault through the destructor.
    CursorRestorer() = default;
    ~CursorRestorer() { Screen().SetCursor(crDefault); }
    // Not copyable, so each guard restores the cursor exactly once.
    CursorRestorer(const CursorRestorer &) = delete;
    CursorRestorer &operator=(const CursorRestorer &) = delete;
};

// The panel is owned by parent. Its alignment docks it among the parent's children in creation
// order, so the call order of the Build helpers decides the layout.
TPanel *MakePanel(QWidget *parent, const char *name, TAlign align, TColor color)
{
    auto *panel = new TPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->SetColor(color);
    panel->SetAlign(align);
    return panel;
}

// Only the height is set: a top- or bottom-aligned button takes the bar's width.
TTeButton *MakeBarButton(QWidget *parent, const char *name, TAlign align, int height,
                         TGlyph glyph)
{
    auto *button = new TTeButton(parent);
    button->setObjectName(QLatin1String(name));
    button->SetHeight(height);
    button->SetAlign(align);
    button->SetGlyph(ButtonGlyph(glyph));
    // A clicked button takes the focus: the Up and Down keys then step sections.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

// Built anew on each call. RVStyleText takes this list as its TextStyles, so a style's position
// here is its index in that sheet.
QList<TRVTextStyle> TFormUser::DesignTextStyles()
{
    const QColor black(0, 0, 0);
    const QColor orange = ToQColor(kHeadingOrange);
    const QColor silver = ToQColor(clSilver);
    return {
        TRVTextStyle::Make("Normal text", 10, false, false, false, black, false),
        TRVTextStyle::Make("Heading", 11, true, false, false, orange, false),
        TRVTextStyle::Make("Subheading", 11, true, false, false, orange, false),
        TRVTextStyle::Make("Keywords", 10, false, true, false, black, false),
        TRVTextStyle::Make("Jump 1", 10, false, false, true, silver, true),
        TRVTextStyle::Make("Jump 2", 10, false, false, true, silver, true),
    };
}

TFormUser::TFormUser()
{
    setObjectName(QStringLiteral("FormUser"));
    SetClientSize(800, 600);
    SetPosition(poScreenCenter);
    SetColor(clWhite);
    // Key preview lets FormKeyUp see key releases before the focused control does.
    SetKeyPreview(true);

    TeFormUser = new TTeForm(this);
    TeFormUser->SetBorderIcons(biClose | biSystemMenu | biMinimize | biMaximize);
    TeFormUser->SetSizeable(false);

    ADOQueryTree = new TADOQuery(this);
    ADOQueryTree->setObjectName(QStringLiteral("ADOQueryTree"));
    ADOQueryText = new TADOQuery(this);
    ADOQueryText->setObjectName(QStringLiteral("ADOQueryText"));
    ADOQueryImage = new TADOQuery(this);
    ADOQueryImage->setObjectName(QStringLiteral("ADOQueryImage"));
    // Without the welcome window, the three queries are left with no connection.
    if (FormWelcome) {
        ADOQueryTree->SetConnection(FormWelcome->ADOConnectionUser.get());
        ADOQueryText->SetConnection(FormWelcome->ADOConnectionUser.get());
        ADOQueryImage->SetConnection(FormWelcome->ADOConnectionUser.get());
    }

    // It must exist before BuildTextColumn, which hands this shared sheet to DBRichViewText.
    RVStyleText = std::make_shared<TRVStyle>();
    RVStyleText->TextStyles = DesignTextStyles();
    RVStyleText->ParaStyles = TRVStyle::DefaultParaStyles();
    RVStyleImageCaption = std::make_shared<TRVStyle>(); // Arial throughout
    // Only the first text style, "Normal text", shrinks to 8 pt.
    RVStyleImageCaption->TextStyles[0].Size = 8;

    // The order of the Add calls gives the indices BuildPopupMenus passes to Icon(), so the list
    // must be filled before the menus are built.
    ImageListIco = new TImageList(16, 16, this);
    ImageListIco->Add(MenuIcon(TGlyph::LeftArrow));  // 0 previous
    ImageListIco->Add(MenuIcon(TGlyph::RightArrow)); // 1 next
    ImageListIco->Add(MenuIcon(TGlyph::Magnifier));  // 2 search
    ImageListIco->Add(MenuIcon(TGlyph::Printer));    // 3 print
    TreeWidthSaved = 0;

    // Docking order matters: the head first, then the bar, then the rest.
    BuildHead();
    BuildButtonBar();
    // PanelAll takes the client area the head and the bar leave. Both columns dock inside it.
    PanelAll = MakePanel(this, "PanelAll", alClient, clWhite);
    // The tree column comes before the text column, so the tree docks left with its splitter, and
    // the text column fills what remains.
    BuildTreeColumn();
    BuildTextColumn();
    // This runs last among the builders because the text menu attaches to DBRichViewText from
    // BuildTextColumn and the icons come from ImageListIco.
    BuildPopupMenus();

    OnCreate = Bind(this, &TFormUser::FormCreate);
    OnClose = Bind(this, &TFormUser::FormClose);
    // Every selection change in the tree, from a click, a command or the walk itself, goes through
    // TreeViewUserChange.
    TeTreeViewUser->OnChange = Bind(this, &TFormUser::TreeViewUserChange);
    // Bound after every control exists, because BindCommands also installs the arrow-key filter on
    // every button it finds.
    BindCommands();
}

void TFormUser::BuildHead()
{
    PanelHead = MakePanel(this, "PanelHead", alTop, kLightGrey);
    PanelHead->SetHeight(27);
    LabelHead = new TLabel(PanelHead);
    LabelHead->setObjectName(QStringLiteral("LabelHead"));
    LabelHead->SetFontName(QStringLiteral("Arial"));
    LabelHead->SetFontBold(true);
    LabelHead->SetFontHeight(-17);
    LabelHead->SetFontColor(clGray);
    LabelHead->SetLeft(2);
    // A placeholder only: FitHeading replaces it on each section load.
    LabelHead->SetCaption(QStringLiteral("123"));
}

void TFormUser::BuildButtonBar()
{
    TePanelButtonsUser = MakePanel(this, "TePanelButtonsUser", alLeft, kLightGrey);
    TePanelButtonsUser->SetWidth(35);
    // The 32 px glyphs are larger than the 26 and 27 px buttons: no padding,
    // and the button scales its glyph down to what is left inside the border.
    TePanelButtonsUser->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    QWidget *bar = TePanelButtonsUser;
    // Top-aligned buttons stack downward in creation order, so previous sits above next.
    TeButton1 = MakeBarButton(bar, "TeButton1", alTop, 26, TGlyph::LeftArrow);
    TeButton2 = MakeBarButton(bar, "TeButton2", alTop, 26, TGlyph::RightArrow);
    // The first bottom-aligned control is the lowest.
    TeButton6 = MakeBarButton(bar, "TeButton6", alBottom, 27, TGlyph::OpenDoor);
    TeButton5 = MakeBarButton(bar, "TeButton5", alBottom, 27, TGlyph::LetterI);
    TeButton4 = MakeBarButton(bar, "TeButton4", alBottom, 27, TGlyph::Printer);
    TeButton7 = MakeBarButton(bar, "TeButton7", alBottom, 27, TGlyph::Magnifier);
    // Created last among the bottom group, so it sits highest. From the bottom up the group is
    // exit, About, print, search, favourites.
    TeButton3 = MakeBarButton(bar, "TeButton3", alBottom, 27, TGlyph::Folders);
}

void TFormUser::BuildTreeColumn()
{
    PanelTree = MakePanel(PanelAll, "PanelTree", alLeft, kSlate);
    PanelTree->SetWidth(137);

    // A 15 px strip on the right edge of the tree column. A click on it toggles the check box
    // through PanelButtonShowClick, and it shares the tree's pop-up menu.
    PanelButtonShow = MakePanel(PanelTree, "PanelButtonShow", alRight, kLightGrey);
    PanelButtonShow->SetWidth(15);
    PanelButtonShow->SetCursor(crHandPoint);
    PanelButt = MakePanel(PanelButtonShow, "PanelButt", alBottom, kLightGrey);
    PanelButt->SetHeight(41);
    TeCheckBoxShowTree = new TTeCheckBox(PanelButt);
    TeCheckBoxShowTree->setObjectName(QStringLiteral("TeCheckBoxShowTree"));
    TeCheckBoxShowTree->SetBounds(1, 25, 13, 13);
    TeCheckBoxShowTree->SetCursor(crHandPoint);
    TeCheckBoxShowTree->SetHint(QStringLiteral("Свернуть/Развернуть оглавление"));
    // It starts checked because the column starts shown at its 137 px width.
    TeCheckBoxShowTree->SetChecked(true);

    // Created after the strip, so the tree fills what the strip leaves.
    TeTreeViewUser = new TTeTreeView(PanelTree);
    TeTreeViewUser->setObjectName(QStringLiteral("TeTreeViewUser"));
    TeTreeViewUser->SetColor(clWhite);
    TeTreeViewUser->SetIndent(19);
    TeTreeViewUser->SetHotTrack(true);
    TeTreeViewUser->SetAlign(alClient);

    // Created after PanelTree with alLeft, so it docks to the right of the tree column and resizes
    // that column.
    SplitterTT = new TSplitter(PanelAll, alLeft);
    SplitterTT->setObjectName(QStringLiteral("SplitterTT"));
    SplitterTT->SetWidth(3);
    SplitterTT->SetColor(clSilver);
}

void TFormUser::BuildPopupMenus()
{
    TePopupMenuTree = new TTePopupMenu(this);
    TTePopupMenu *tree = TePopupMenuTree;
    // The first letter of this "Cледующий" is the Latin capital C.
    CustomItemTreeNext = tree->Add(QStringLiteral("Cледующий"));
    CustomItemTreeNext->SetIcon(ImageListIco->Icon(1));
    CustomItemTreePrev = tree->Add(QStringLiteral("Предыдущий"));
    CustomItemTreePrev->SetIcon(ImageListIco->Icon(0));
    tree->Add(QStringLiteral("-"));
    CustomItemTreePrint = tree->Add(QStringLiteral("Печать"));
    CustomItemTreePrint->SetIcon(ImageListIco->Icon(3));
    tree->Add(QStringLiteral("-"));
    CustomItemTreeCollapse = tree->Add(QStringLiteral("Свернуть все"));
    CustomItemTreeExpand = tree->Add(QStringLiteral("Развернуть все"));
    tree->Add(QStringLiteral("-"));
    CustomItemAddFavorites = tree->Add(QStringLiteral("Добавить в избранное"));
    CustomItemTreeShow = tree->Add(QStringLiteral("Показать"));
    CustomItemTreeHide = tree->Add(QStringLiteral("Скрыть"));
    // The same menu serves both the tree and the strip beside it.
    AttachPopupMenu(TeTreeViewUser, TePopupMenuTree);
    AttachPopupMenu(PanelButtonShow, TePopupMenuTree);

    TePopupMenuText = new TTePopupMenu(this);
    TTePopupMenu *text = TePopupMenuText;
    CustomItemTextSearch = text->Add(QStringLiteral("Поиск"));
    CustomItemTextSearch->SetIcon(ImageListIco->Icon(2));
    CustomItemTextPrint = text->Add(QStringLiteral("Печать"));
    CustomItemTextPrint->SetIcon(ImageListIco->Icon(3));
    CustomItemTextFont = text->Add(QStringLiteral("Шрифт"));
    // These three items form a submenu of "Шрифт". CustomItemTextFontSize reads their tags: 1
    // means +2, 2 means 0 and 3 means -2.
    CustomItemTextLarge = CustomItemTextFont->Add(QStringLiteral("Крупный"));
    CustomItemTextLarge->SetTag(1);
    CustomItemTextMedium = CustomItemTextFont->Add(QStringLiteral("Средний"));
    CustomItemTextMedium->SetTag(2);
    CustomItemTextSmall = CustomItemTextFont->Add(QStringLiteral("Мелкий"));
    CustomItemTextSmall->SetTag(3);
    CustomItemFavorites = text->Add(QStringLiteral("Добавить в избранное"));
    CustomItemTextNext = text->Add(QStringLiteral("Следующий"));
    CustomItemTextNext->SetIcon(ImageListIco->Icon(1));
    CustomItemTextPrev = text->Add(QStringLiteral("Предыдущий"));
    CustomItemTextPrev->SetIcon(ImageListIco->Icon(0));
    // This needs the view that BuildTextColumn created before it.
    AttachPopupMenu(DBRichViewText, TePopupMenuText);
}

void TFormUser::BuildTextColumn()
{
    PanelText = MakePanel(PanelAll, "PanelText", alClient, kSlate);
    PanelTextView = MakePanel(PanelText, "PanelTextView", alClient, clWhite);
    PanelTextView->SetBorderStyle(bsSingle);

    // A 31 px strip along the bottom of the text view that holds the picture-list button and the
    // catalogue label.
    PanelImageButtons = MakePanel(PanelTextView, "PanelImageButtons", alBottom, clWhite);
    PanelImageButtons->SetHeight(31);
    PanelImageButtons->SetBevelInner(bvLowered);
    TeButtonImagesView = new TTeButton(PanelImageButtons);
    TeButtonImagesView->setObjectName(QStringLiteral("TeButtonImagesView"));
    TeButtonImagesView->SetBounds(8, 8, 22, 17);
    TeButtonImagesView->SetGlyph(ButtonGlyph(TGlyph::Lines));
    TeButtonImagesView->setFocusPolicy(Qt::StrongFocus);
    LabelkiExecute = new TLabel(PanelImageButtons);
    LabelkiExecute->setObjectName(QStringLiteral("LabelkiExecute"));
    LabelkiExecute->SetFontName(QStringLiteral("MS Sans Serif"));
    LabelkiExecute->SetFontSize(8);
    LabelkiExecute->SetFontBold(true);
    LabelkiExecute->SetFontUnderline(true);
    LabelkiExecute->SetCursor(crHandPoint);
    // The line break splits the caption into two lines at the strip's right edge.
    LabelkiExecute->SetCaption(QStringLiteral("Каталог\r\nизданий"));
    LabelkiExecute->SetAlign(alRight);

    DBRichViewText = new TteDBRichView(PanelTextView);
    DBRichViewText->setObjectName(QStringLiteral("DBRichViewText"));
    DBRichViewText->SetStyle(RVStyleText);
    DBRichViewText->SetOptions(rvoAllowSelection | rvoSingleClick | rvoScrollToEnd |
                               rvoShowPageBreaks | rvoTagsArePChars | rvoAutoCopyText |
                               rvoAutoCopyRVF | rvoAutoCopyImage | rvoAutoCopyRTF |
                               rvoFormatInvalidate | rvoRClickDeselects);
    DBRichViewText->setFrameShape(QFrame::NoFrame);
    // Bound to the document query without a field: this window fills the view.
    DBRichViewText->SetQuery(ADOQueryText);
    // Docked after the bottom strip, so the view fills the space above it.
    DockControl(DBRichViewText, alClient);
}

void TFormUser::FormCreate(QObject *)
{
    // A step of 0 matches the medium item checked below, whose tag 2 means no change.
    FontSizeDelta = 0;
    // Registers the crLoadDoc number (-55) so that TreeViewUserChange can switch to this cursor.
    Screen().RegisterCursor(crLoadDoc, LoadCursorResource(QStringLiteral("LOADDOC")));
    CustomItemTextMedium->SetChecked(true);
    book::BuildContentsTree(*TeTreeViewUser, *ADOQueryTree);
}

void TFormUser::TreeViewUserChange(QObject *, TTreeNode *Node)
{
    // The road itself selecting the node it walked to: that node is shown below.
    if (TSectionWalkSelect::Active())
        return;
    // The guard is made before the cursor is set, so every return below restores crDefault,
    // including the early one with no selection.
    CursorRestorer restoreCursor;
    Screen().SetCursor(crLoadDoc);
    TTreeNode *selected = TeTreeViewUser->Selected();
    // The handler works on the tree's Selected node. Node is only checked for null.
    if (!selected || !Node)
        return;

    // A run of empty sections is passed over in one walk; only the section it
    // ends on is selected, expanded, scrolled to and shown.
    std::vector<TTreeNode *> passed;
    // The walk gets the three queries and returns the node it stops on, and the nodes it went past
    // are put in passed. For example, selecting an empty chapter whose first subsection has a
    // document ends on that subsection.
    selected = WalkEmptySections(*TeTreeViewUser, *selected, {*ADOQueryTree, *ADOQueryText, *ADOQueryImage},
                                 passed);
    if (!passed.empty()) {
        ExpandPassedSections(*TeTreeViewUser, passed);
        // While this guard lives, the OnChange that SetSelected raises returns at once, so the
        // section is loaded here only once.
        TSectionWalkSelect selecting;
        TeTreeViewUser->SetSelected(selected);
    }

    // The caption comes from the row ADOQueryTree holds after the walk, which is the section about
    // to be shown.
    FitHeading(*LabelHead, *PanelHead, ADOQueryTree->FieldByName(QStringLiteral("caption")).AsString());

    // The new heading shows before the document is read and laid out.
    Repaint();
    // A picture viewer that is already open refreshes itself for the new section.
    if (FormImagesView && FormImagesView->Visible())
        FormImagesView->FormShow(this);

    {
        // With no document row the stream stays empty, and it is still decoded and loaded.
        TMemoryStream stored;
        if (ADOQueryText->RecordCount() > 0) {
            const QByteArray bytes = ADOQueryText->FieldByName(QStringLiteral("doc")).AsBytes();
            stored.Write(bytes.constData(), bytes.size());
        }
        stored.SetPosition(0);
        // The decoded copy is a new stream owned by plain. The stored one is rewound first so
        // decoding starts at its first byte.
        std::unique_ptr<TMemoryStream> plain = DecodeStream(stored, ContentKey());
        // A document that does not read leaves what could be read of it.
        DBRichViewText->LoadRVFFromStream(*plain);
        // The document's own sizes (or the last styled document's), stepped.
        DBRichViewText->ApplyLoadedStyles(FontSizeDelta);
        // Each section opens at its top, not where the previous one was scrolled.
        DBRichViewText->ScrollTo(0);
    }

    selected->Expand(false);
    // Layout runs once, after the load and the size step, so the view is formatted with the final
    // sizes.
    DBRichViewText->Format();
}

void TFormUser::FormClose(QObject *, TCloseAction &)
{
    // With no welcome window, closing this one closes nothing else.
    if (FormWelcome)
        FormWelcome->Close();
}

} // namespace folistra
