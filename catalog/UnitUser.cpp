/*
 * Builds the catalogue's main window and runs its section road. The constructor creates the
 * connection, the four queries and the text style, then builds the menus, head bar, columns and
 * tool bar before binding the commands. FormCreate sizes the columns, opens the database, fills
 * the tree and selects its first node, and that selection drives TreeViewUserChange. It reads the
 * section row, reopens the text, picture and table queries for the row's id, sets the text column
 * open or folded and restarts the picture strip. The globals TopImageNo and WalkBackward are reset
 * on create and before every ImageView call that a section change makes.
 */
#include "catalog/UnitUser.h"

#include "book/ContentsTree.h"
#include "catalog/CatalogConnection.h"
#include "catalog/CatalogSql.h"
#include "catalog/CatalogSettings.h"
#include "catalog/ColumnLimits.h"
#include "catalog/ColumnShares.h"
#include "catalog/DrawnPictures.h"
#include "catalog/UnitWelCome.h"

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/system/Screen.h"
#include "platform/system/Shell.h"
#include "platform/ui/ArrowKeysKeepFocus.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/HandlerGuard.h"

#include <QPixmap>

namespace vitrane {

using namespace platform;

TFormUser *FormUser = nullptr;
// This is the picture number the strip starts from. It is set to 1 on create and on every section
// change.
int TopImageNo = 1;
// This direction flag is cleared together with TopImageNo on create and on every section change.
bool WalkBackward = false;
int TreeWidthSaved = 0;
int TextWidthSaved = 0;

namespace {

// Colour 4272924 of the head bar and the tool bar: red 28, green 51, blue 65.
constexpr TColor kBarColor = 4272924;
// The window's colour 16250354.
constexpr TColor kWindowColor = 16250354;
// Colour 2130677 of the headings: red 245, green 130, blue 32.
const QColor kHeadingColor(245, 130, 32);

// The size is set before the alignment, so the docked edge keeps the given extent, for example a
// height of 1 for the thin alTop lines.
TPanel *DockedPanel(QWidget *parent, TAlign align, int width, int height, TColor color)
{
    auto *panel = new TPanel(parent);
    panel->resize(width, height);
    panel->SetColor(color);
    panel->SetAlign(align);
    return panel;
}

// Each button is 25 px square and stands 3 px down the 31 px bar, leaving 31 − 3 − 25 = 3 px below
// it. Only the cursor depends on handCursor.
TTeSpeedButton *ToolButton(QWidget *bar, int left, TToolGlyph glyph, const QString &hint,
                           bool handCursor)
{
    auto *button = new TTeSpeedButton(bar);
    button->SetBounds(left, 3, 25, 25);
    button->SetGlyph(ToolGlyph(glyph));
    button->SetHint(hint);
    if (handCursor)
        button->SetCursor(crHandPoint);
    return button;
}

} // namespace

// Index 0, the normal text, is the only style SetTextSize changes. It starts at kTextSizeMedium,
// which is why FormCreate can check the medium item without reformatting.
QList<TRVTextStyle> TFormUser::DesignTextStyles()
{
    const QColor white(255, 255, 255);
    const QColor silver = ToQColor(clSilver);
    return {
        TRVTextStyle::Make("Normal text", kTextSizeMedium, false, false, false, white, false),
        TRVTextStyle::Make("Heading", 11, true, false, false, kHeadingColor, false),
        TRVTextStyle::Make("Subheading", 11, true, false, false, kHeadingColor, false),
        TRVTextStyle::Make("Keywords", 10, false, true, false, white, false),
        TRVTextStyle::Make("Jump 1", 10, false, false, true, silver, true),
        TRVTextStyle::Make("Jump 2", 10, false, false, true, silver, true),
    };
}

TFormUser::TFormUser()
    : ADOConnectionUser(std::make_unique<TADOConnection>()),
      RVStyleText(std::make_shared<TRVStyle>())
{
    SetCaption(QString::fromLatin1(kCatalogTitle));
    SetClientSize(806, 583);
    SetColor(kWindowColor);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    SetFontName(QStringLiteral("MS Sans Serif"));
    SetFontHeight(-11);

    TeFormUser = new TTeForm(this);
    TeFormUser->SetSizeable(false);
    TeFormUser->SetBorderIcons(biClose | biSystemMenu | biMinimize | biMaximize);

    ADOConnectionUser->SetLoginPrompt(false);
    ADOConnectionUser->SetProvider(QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    // All four queries share the one connection. They are children of this form, so they are
    // deleted after the destructor body has closed that connection.
    for (TADOQuery **query : {&ADOQueryTree, &ADOQueryText, &ADOQueryImage, &ADOQueryTable}) {
        *query = new TADOQuery(this);
        (*query)->SetConnection(ADOConnectionUser.get());
    }
    // Replaced by every section before the query is first opened.
    ADOQueryTable->SQL().Add(AllTableRowsSql());

    // The sheet is complete before BuildColumns hands it to the text view, so the view never
    // formats with a partial style list.
    RVStyleText->TextStyles = DesignTextStyles();
    RVStyleText->ParaStyles = TRVStyle::DefaultParaStyles();
    RVStyleText->Color = QColor(0, 0, 0);

    // The menus come first because BuildColumns and BuildTreeStrip attach them to the tree, the
    // strips and the text view. BindCommands comes last because it wires items, panels, splitters
    // and buttons that the earlier builders create.
    BuildTreeMenu();
    BuildTextMenu();
    BuildHead();
    BuildColumns();
    BuildToolBar();
    BindCommands();

    // The form's own handlers are attached last, so none of them runs while the controls are still
    // being built.
    OnCreate = Bind(this, &TFormUser::FormCreate);
    OnClose = Bind(this, &TFormUser::FormClose);
    OnKeyUp = Bind(this, &TFormUser::FormKeyUp);
    OnResize = Bind(this, &TFormUser::FormResize);
}

TFormUser::~TFormUser()
{
    // Children are deleted after this body: the view must not follow the
    // query, and the queries close with the connection now.
    DBRichViewText->SetQuery(nullptr);
    ADOConnectionUser->Close();
}

// The head is a 40 px bar between two 1 px lines. PanelAll, docked alClient, gets the rest: 583 −
// 1 − 40 − 1 = 541 px of client height, the height it is given here.
void TFormUser::BuildHead()
{
    Line = DockedPanel(this, alTop, 806, 1, clBtnFace);

    PanelHead = DockedPanel(this, alTop, 806, 40, kBarColor);
    ImageLogo = new TImage(PanelHead);
    ImageLogo->SetBounds(5, 7, 30, 31);
    ImageLogo->SetProportional(true);
    ImageLogo->SetStretch(true);
    ImageLogo->SetAutoSize(true);
    ImageLogo->SetPicture(HeadLogo());

    LabelCompany = new TLabel(PanelHead);
    LabelCompany->SetFontName(QStringLiteral("Arial"));
    LabelCompany->SetFontBold(true);
    LabelCompany->SetFontHeight(-21);
    LabelCompany->SetFontColor(clWhite);
    // This caption is replaced on every section change by the section's caption. FormCreate
    // selects the first section before the window is shown.
    LabelCompany->SetCaption(QStringLiteral("111"));
    LabelCompany->SetLeft(41);
    LabelCompany->SetTop(10);

    line2 = DockedPanel(this, alTop, 806, 1, clBtnFace);
    PanelAll = DockedPanel(this, alClient, 806, 541, clBlack);
}

// PanelAll is split left to right into the tree (193 px), a 3 px splitter, the text (429 px) and
// another 3 px splitter. The alClient picture panel takes the rest: 806 − 193 − 3 − 429 − 3 = 178
// px, the width it is given. FormCreate later resets the three column widths from the window
// width.
void TFormUser::BuildColumns()
{
    PanelTree = DockedPanel(PanelAll, alLeft, 193, 510, clBlack);
    TeTreeViewUser = new TTreeView(PanelTree);
    TeTreeViewUser->SetColor(clBlack);
    TeTreeViewUser->SetFontColor(clWhite);
    TeTreeViewUser->SetFontName(QStringLiteral("MS Sans Serif"));
    TeTreeViewUser->setStyleSheet(QStringLiteral("QTreeWidget { border: none; }"));
    TeTreeViewUser->SetIndent(19);
    TeTreeViewUser->SetCursor(crHandPoint);
    TeTreeViewUser->SetAlign(alClient);
    TeTreeViewUser->OnChange = Bind(this, &TFormUser::TreeViewUserChange);
    TeTreeViewUser->SetPopupMenu(TePopupMenuTree);
    BuildTreeStrip();

    SplitterTT = new TSplitter(PanelAll, alLeft);
    SplitterTT->SetWidth(3);
    SplitterTT->SetColor(clWhite);

    PanelText = DockedPanel(PanelAll, alLeft, 429, 510, clBlack);
    // The narrow strip is docked right inside the text panel. It carries the text menu and, in its
    // bottom 45 px, the check box panel that folds and opens the text column.
    PanelTextSmall = DockedPanel(PanelText, alRight, kCollapsedColumnWidth, 510, clBlack);
    PanelTextSmall->SetCursor(crHandPoint);
    PanelTextSmall->SetPopupMenu(TePopupMenuText);
    PanelShowText = DockedPanel(PanelTextSmall, alBottom, kCollapsedColumnWidth, 45, clBlack);
    PanelShowText->SetCursor(crHandPoint);
    TeCheckBoxShowText = new TTeCheckBox(PanelShowText);
    TeCheckBoxShowText->SetBounds(1, 30, 13, 13);
    TeCheckBoxShowText->SetCursor(crHandPoint);
    TeCheckBoxShowText->SetHint(QStringLiteral("Свернуть/Развернуть текст"));
    TeCheckBoxShowText->SetChecked(true); // before the handler: the column starts open
    TeCheckBoxShowText->OnClick = Bind(this, &TFormUser::TeCheckBoxShowTextClick);

    PanelTextView = DockedPanel(PanelText, alClient, 414, 510, clBlack);
    DBRichViewText = new TDBRichView(PanelTextView);
    DBRichViewText->setFrameShape(QFrame::NoFrame);
    DBRichViewText->SetStyle(RVStyleText);
    DBRichViewText->SetColor(QColor(0, 0, 0));
    DBRichViewText->SetBackgroundPixmap(QPixmap::fromImage(TextBackgroundTile()));
    // Reading RTF maps runs onto the existing text styles and adds none, so
    // the chosen text size holds for every section; paragraph styles may grow.
    DBRichViewText->TextStyleMode = TRVStyleMode::UseClosest;
    DBRichViewText->ParaStyleMode = TRVStyleMode::AddIfNeeded;
    // Link targets are stored as they are read. Both OnURLNeeded and OnJump work from the tag of
    // the jump id.
    DBRichViewText->OnReadHyperlink = [this](const QString &target) {
        return DBRichViewTextReadHyperlink(target);
    };
    DBRichViewText->OnURLNeeded = [this](int jumpId) { return DBRichViewTextURLNeeded(jumpId); };
    // The view calls OnJump from its mouse handling: no exception may cross it.
    DBRichViewText->OnJump = [this](int jumpId) { RunGuarded([&] { DBRichViewTextJump(jumpId); }); };
    AttachPopupMenu(DBRichViewText, TePopupMenuText);
    DockControl(DBRichViewText, alClient);
    // The view shows the "doc" field of ADOQueryText's current row, and TreeViewUserChange reopens
    // that query for each section.
    DBRichViewText->SetQuery(ADOQueryText);
    DBRichViewText->SetDataField(QStringLiteral("doc"));

    SplitterTI = new TSplitter(PanelAll, alLeft);
    SplitterTI->SetWidth(3);
    SplitterTI->SetColor(clWhite);

    PanelImage = DockedPanel(PanelAll, alClient, 178, 510, clBlack);
    BuildPictureColumn();
}

// This strip mirrors the text column's strip: a narrow panel docked right in the tree panel. The
// check box's top comes from TreeCheckBoxTop for the 510 px column height. PanelButtonShowResize
// runs on the panel's later size changes.
void TFormUser::BuildTreeStrip()
{
    PanelButtonShow = DockedPanel(PanelTree, alRight, kCollapsedColumnWidth, 510, clBlack);
    PanelButtonShow->SetCursor(crHandPoint);
    PanelButtonShow->SetPopupMenu(TePopupMenuTree);
    TeCheckBoxShowTree = new TTeCheckBox(PanelButtonShow);
    TeCheckBoxShowTree->SetBounds(0, TreeCheckBoxTop(510), 13, 13);
    TeCheckBoxShowTree->SetCursor(crHandPoint);
    TeCheckBoxShowTree->SetHint(QStringLiteral("Свернуть/Развернуть оглавление"));
    TeCheckBoxShowTree->SetChecked(true); // before the handler: the column starts open
    TeCheckBoxShowTree->OnClick = Bind(this, &TFormUser::TeCheckBoxShowTreeClick);
    PanelButtonShow->OnClick = Bind(this, &TFormUser::PanelButtonShowClick);
    PanelButtonShow->OnResize = Bind(this, &TFormUser::PanelButtonShowResize);
}

void TFormUser::BuildToolBar()
{
    TePanelButtonsUser = DockedPanel(PanelAll, alBottom, 806, 31, kBarColor);
    // The glyphs fill the 25 px buttons: with the theme's side padding the
    // button would scale them down to a few pixels.
    TePanelButtonsUser->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    TeSpeedButton5 =
        ToolButton(TePanelButtonsUser, 8, TToolGlyph::Previous, QStringLiteral("Предыдущая"), true);
    TeSpeedButton4 =
        ToolButton(TePanelButtonsUser, 32, TToolGlyph::Next, QStringLiteral("Следующая"), true);
    TeSpeedButton8 =
        ToolButton(TePanelButtonsUser, 137, TToolGlyph::Print, QStringLiteral("Печать"), true);
    TeSpeedButton7 =
        ToolButton(TePanelButtonsUser, 160, TToolGlyph::Search, QStringLiteral("Поиск"), true);
    // The about button alone keeps the default cursor.
    TeSpeedButtonAboutUser = ToolButton(TePanelButtonsUser, 741, TToolGlyph::About,
                                        QStringLiteral("О программе"), false);
    TeSpeedButtonExitUser =
        ToolButton(TePanelButtonsUser, 768, TToolGlyph::Exit, QStringLiteral("Выход"), true);
    TePanelButtonsUser->OnResize = Bind(this, &TFormUser::TePanelButtonsUserResize);
    // The handler is run once directly, because the panel got its size before the handler was
    // attached and so it has not yet run for that size.
    TePanelButtonsUserResize(nullptr);
}

void TFormUser::BuildTreeMenu()
{
    TePopupMenuTree = new TTePopupMenu(this);
    TTePopupMenu *m = TePopupMenuTree;
    // The first letter of "Cледующий" is the Latin capital C, as in the reader.
    CustomItemTreeNext = m->Add(QStringLiteral("Cледующий"));
    CustomItemTreePrev = m->Add(QStringLiteral("Предыдущий"));
    m->Add(QStringLiteral("-"));
    CustomItemTreePrint = m->Add(QStringLiteral("Печать"));
    m->Add(QStringLiteral("-"));
    CustomItemTreeCollapse = m->Add(QStringLiteral("Свернуть все"));
    CustomItemTreeExpand = m->Add(QStringLiteral("Развернуть"));
    m->Add(QStringLiteral("-"));
    CustomItemTreeShow = m->Add(QStringLiteral("Показать"));
    CustomItemTreeHide = m->Add(QStringLiteral("Скрыть"));
}

void TFormUser::BindCommands()
{
    CustomItemTreeNext->OnClick = Bind(this, &TFormUser::NextNode);
    CustomItemTreePrev->OnClick = Bind(this, &TFormUser::PrevNode);
    CustomItemTreePrint->OnClick = Bind(this, &TFormUser::PrintText);
    CustomItemTreeCollapse->OnClick = Bind(this, &TFormUser::CollapseTree);
    CustomItemTreeExpand->OnClick = Bind(this, &TFormUser::ExpandTree);
    CustomItemTreeShow->OnClick = Bind(this, &TFormUser::ShowTree);
    CustomItemTreeHide->OnClick = Bind(this, &TFormUser::HideTree);

    // Next, previous and print are reached from the tree menu, the text menu and the tool bar
    // alike, all through the same handlers. Search is reached from the text menu and the tool bar.
    CustomItemTextSearch->OnClick = Bind(this, &TFormUser::SearchFromAll);
    CustomItemTextPrint->OnClick = Bind(this, &TFormUser::PrintText);
    CustomItemTextNext->OnClick = Bind(this, &TFormUser::NextNode);
    CustomItemTextPrev->OnClick = Bind(this, &TFormUser::PrevNode);
    CustomItemTextShow->OnClick = Bind(this, &TFormUser::CustomItemTextShowClick);
    CustomItemTextHide->OnClick = Bind(this, &TFormUser::CustomItemTextHideClick);

    // Both the strip and its check box panel fold or open the text column through one handler.
    PanelTextSmall->OnClick = Bind(this, &TFormUser::PanelTextSmallClick);
    PanelShowText->OnClick = Bind(this, &TFormUser::PanelTextSmallClick);
    SplitterTT->OnMoved = Bind(this, &TFormUser::SplitterTTMoved);
    SplitterTI->OnMoved = Bind(this, &TFormUser::SplitterTIMoved);

    TeSpeedButton5->OnClick = Bind(this, &TFormUser::PrevNode);
    TeSpeedButton4->OnClick = Bind(this, &TFormUser::NextNode);
    TeSpeedButton8->OnClick = Bind(this, &TFormUser::PrintText);
    TeSpeedButton7->OnClick = Bind(this, &TFormUser::SearchFromAll);
    TeSpeedButtonAboutUser->OnClick = Bind(this, &TFormUser::AboutProgramm);
    TeSpeedButtonExitUser->OnClick = Bind(this, &TFormUser::ExitUser);

    // The arrow keys step sections and page pictures while a paging button
    // or a column's check box keeps the focus after a click.
    auto *arrows = new ArrowKeysKeepFocus(this);
    // All four controls must already exist; this runs after every builder.
    for (QWidget *control : std::initializer_list<QWidget *>{
             TeButtonPrevImage, TeButtonNextImage, TeCheckBoxShowTree, TeCheckBoxShowText})
        control->installEventFilter(arrows);
}

// Large, medium and small form a submenu under "Шрифт". Only the copy and size items get their
// handlers here; the others are bound in BindCommands.
void TFormUser::BuildTextMenu()
{
    TePopupMenuText = new TTePopupMenu(this);
    TTePopupMenu *m = TePopupMenuText;
    CustomItemTextCopy = m->Add(QStringLiteral("Копировать"));
    CustomItemTextCopy->OnClick = Bind(this, &TFormUser::CustomItemTextCopyClick);
    m->Add(QStringLiteral("-"));
    CustomItemTextSearch = m->Add(QStringLiteral("Поиск"));
    CustomItemTextPrint = m->Add(QStringLiteral("Печать"));
    CustomItemTextFont = m->Add(QStringLiteral("Шрифт"));
    CustomItemTextLarge = CustomItemTextFont->Add(QStringLiteral("Большой"));
    CustomItemTextLarge->OnClick = Bind(this, &TFormUser::CustomItemTextLargeClick);
    CustomItemTextMedium = CustomItemTextFont->Add(QStringLiteral("Средний"));
    CustomItemTextMedium->OnClick = Bind(this, &TFormUser::CustomItemTextMediumClick);
    CustomItemTextSmall = CustomItemTextFont->Add(QStringLiteral("Маленький"));
    CustomItemTextSmall->OnClick = Bind(this, &TFormUser::CustomItemTextSmallClick);
    m->Add(QStringLiteral("-"));
    CustomItemTextNext = m->Add(QStringLiteral("Следующий"));
    CustomItemTextPrev = m->Add(QStringLiteral("Предыдущий"));
    m->Add(QStringLiteral("-"));
    CustomItemTextShow = m->Add(QStringLiteral("Показать"));
    CustomItemTextHide = m->Add(QStringLiteral("Скрыть"));
}

void TFormUser::FormCreate(QObject *)
{
    // These are reset here as well as in TreeViewUserChange, which also runs from this method
    // through the first selection.
    TopImageNo = 1;
    WalkBackward = false;

    // The alignment of the picture column, not its share, decides its width.
    const int w = Width();
    PanelTree->SetWidth(WidthShare(w, kTreeShare));
    PanelText->SetWidth(WidthShare(w, kTextShare));
    PanelImage->SetWidth(WidthShare(w, kImageShare));

    // The connection opens only now, after the columns are sized. Every query below needs it,
    // starting with BuildContentsTree.
    ADOConnectionUser->SetConnectionString(
        CatalogConnectionString(ProgramFolder(), DatabasePassword()));
    ADOConnectionUser->Open();

    // Setting the mark runs nothing: style 0 is already at the medium size.
    CustomItemTextMedium->SetChecked(true);

    book::BuildContentsTree(*TeTreeViewUser, *ADOQueryTree);
    // Loads the first section at once, while the window is still hidden.
    TeTreeViewUser->SetSelected(TeTreeViewUser->Item(0));
}

// The welcome window is closed along with this one, if it still exists. The close action is left
// as the caller gave it.
void TFormUser::FormClose(QObject *, TCloseAction &)
{
    if (FormWelcome)
        FormWelcome->Close();
}

void TFormUser::TreeViewUserChange(QObject *, TTreeNode *)
{
    // The current selection is read, not the node argument. With no selection the section already
    // shown stays as it is.
    TTreeNode *node = TeTreeViewUser->Selected();
    if (!node)
        return;

    // The section row is picked by the node's absolute index, so the tree's node order must match
    // the rows that SectionRowSql reads.
    ADOQueryTree->Reopen(book::SectionRowSql(node->AbsoluteIndex()));
    LabelCompany->SetCaption(QStringLiteral(" ")
                             + ADOQueryTree->FieldByName(QStringLiteral("caption")).AsString());
    // The id keys the three dependent queries. The parent field, read below, is −1 for a top-level
    // row.
    const int id = ADOQueryTree->FieldByName(QStringLiteral("id")).AsInteger();

    // The text view reloads itself from the first row's "doc" when this opens.
    ADOQueryText->Reopen(book::SectionDocumentsSql(id));
    ADOQueryImage->Reopen(SectionPicturesSql(id));
    ADOQueryTable->Reopen(SectionTableSql(id));

    // Expanding the node shows its subsections under the selection.
    node->Expand();

    // Through the check box only: its handler runs when the state changes,
    // collapsing the column for a top-level section, reopening it otherwise.
    const bool topLevel = ADOQueryTree->FieldByName(QStringLiteral("parent")).AsInteger() == -1;
    // The strip is filled once, below, from the new section's first picture,
    // not first with the old page at the column's new width.
    ChangeColumnsHoldingStrip([&] { TeCheckBoxShowText->SetChecked(!topLevel); });

    // Repaint draws the new column layout now, before ImageView fills the picture strip.
    Repaint();

    // Every section starts its picture strip at picture 1, walking forward.
    TopImageNo = 1;
    WalkBackward = false;
    ImageView();
}


// Only style 0, the normal text, changes size; headings, keywords and jumps keep their designed
// sizes. Format lays out the loaded text again at the new size. The three size items then act as a
// radio group, leaving only the chosen one checked.
void TFormUser::SetTextSize(int points, TTeItem *chosen)
{
    RVStyleText->TextStyles[0].Size = points;
    DBRichViewText->Format();
    for (TTeItem *item : {CustomItemTextLarge, CustomItemTextMedium, CustomItemTextSmall})
        item->SetChecked(item == chosen);
}

void TFormUser::CustomItemTextLargeClick(QObject *)
{
    SetTextSize(kTextSizeLarge, CustomItemTextLarge);
}

void TFormUser::CustomItemTextMediumClick(QObject *)
{
    SetTextSize(kTextSizeMedium, CustomItemTextMedium);
}

void TFormUser::CustomItemTextSmallClick(QObject *)
{
    SetTextSize(kTextSizeSmall, CustomItemTextSmall);
}

void TFormUser::CustomItemTextCopyClick(QObject *)
{
    DBRichViewText->CopyDef();
}

// The target is returned unchanged, so each link keeps the text the RTF gives it.
QString TFormUser::DBRichViewTextReadHyperlink(const QString &target)
{
    return target;
}

// The view gets the tag stored for the jump id.
QString TFormUser::DBRichViewTextURLNeeded(int jumpId)
{
    return DBRichViewText->GetJumpTag(jumpId);
}

void TFormUser::DBRichViewTextJump(int jumpId)
{
    // No link kinds here: every target, empty ones too, goes to the shell.
    ShellExecute(QStringLiteral("open"), DBRichViewText->GetJumpTag(jumpId), QString(), QString(),
                 SW_SHOW);
}

} // namespace vitrane
