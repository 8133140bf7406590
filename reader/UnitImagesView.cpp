/*
 * Runs the picture lists window: a small fixed-size tool window on top with two tab pages, each
 * holding a list of picture names. Each line carries the picture's id as its integer. The figures
 * list "Все" is filled once from the window's own query when the window is created. The section
 * list "Документа" is refilled on each show from the main window's picture query. A double click
 * on either list stores the chosen id in ImageViewId and opens the viewer modally.
 */
#include "reader/UnitImagesView.h"

#include "platform/data/TADOQuery.h"
#include "platform/system/Screen.h"
#include "reader/ImagesViewLogic.h"
#include "reader/ReaderSql.h"
#include "reader/UnitUser.h"
#include "reader/UnitViewImage.h"
#include "reader/UnitWelCome.h"

#include <QFrame>

namespace folistra {

TFormImagesView *FormImagesView = nullptr;

namespace {

using namespace platform;

// Both lists share this setup: a 16-pixel line height, no frame, a white background, and the whole
// tab page as their area.
TTeListBox *MakeList(TTeTabSheet *page, const char *name)
{
    auto *list = new TTeListBox(page);
    list->setObjectName(QLatin1String(name));
    list->SetItemHeight(16);
    list->setFrameShape(QFrame::NoFrame); // flat
    // Long names are cut at the edge, as in a plain list box.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->SetColor(clWhite);
    list->SetAlign(alClient);
    return list;
}

} // namespace

TFormImagesView::TFormImagesView()
{
    setObjectName(QStringLiteral("FormImagesView"));
    SetCaption(QStringLiteral("Рисунки"));
    // The window is placed at a fixed screen position, and its 143 by 241 size matches the fixed
    // size set below.
    SetBounds(827, 357, 143, 241);

    TeFormImagesView = new TTeForm(this);
    TeFormImagesView->SetBorderIcons(biClose);
    TeFormImagesView->SetSizeable(false);
    TeFormImagesView->SetStayOnTop(true);
    setWindowFlag(Qt::Tool, true);
    // Its hint is read while the user works in another window (the viewer
    // has just closed, or the main window has the focus): Qt shows hints
    // only in the active window unless told otherwise.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // The user cannot resize it.
    setFixedSize(143, 241);

    TePageControlImages = new TTePageControl(this);
    TePageControlImages->setObjectName(QStringLiteral("TePageControlImages"));
    TePageControlImages->SetHotTrack(true);
    TePageControlImages->SetAlign(alClient);
    TeTabSheetDoc = new TTeTabSheet(TePageControlImages);
    TeTabSheetDoc->setObjectName(QStringLiteral("TeTabSheetDoc"));
    TeTabSheetDoc->SetCaption(QStringLiteral("Документа"));
    TeListBoxImagesDoc = MakeList(TeTabSheetDoc, "TeListBoxImagesDoc");
    TeTabSheetAll = new TTeTabSheet(TePageControlImages);
    TeTabSheetAll->setObjectName(QStringLiteral("TeTabSheetAll"));
    TeTabSheetAll->SetCaption(QStringLiteral("Все"));
    TeListBoxImagesViewAll = MakeList(TeTabSheetAll, "TeListBoxImagesViewAll");
    TeListBoxImagesViewAll->SetCursor(crHandPoint);
    // "Все" is the front page until FormShow decides, since the section list starts empty.
    TePageControlImages->SetActivePage(TeTabSheetAll);

    ADOQueryImagesView = new TADOQuery(this);
    ADOQueryImagesView->setObjectName(QStringLiteral("ADOQueryImagesView"));
    // The query gets a connection only if the welcome window already exists when this constructor
    // runs.
    if (FormWelcome)
        ADOQueryImagesView->SetConnection(FormWelcome->ADOConnectionUser.get());

    // FormCreate runs once, at creation, and fills "Все". FormShow runs on each show and refills
    // "Документа".
    OnCreate = Bind(this, &TFormImagesView::FormCreate);
    OnShow = Bind(this, &TFormImagesView::FormShow);
    TeListBoxImagesDoc->OnDblClick = Bind(this, &TFormImagesView::TeListBoxImagesDocDblClick);
    TeListBoxImagesViewAll->OnDblClick =
        Bind(this, &TFormImagesView::TeListBoxImagesViewAllDblClick);
}

void TFormImagesView::FormCreate(QObject *)
{
    TADOQuery &query = *ADOQueryImagesView;
    // The loop steps exactly RecordCount rows from First, calling Next after each row whether or
    // not the row was added.
    query.Reopen(AllPicturesSql());
    query.First();
    const int count = query.RecordCount();
    for (int i = 0; i < count; ++i) {
        const QString name = query.FieldByName(QStringLiteral("name")).AsString();
        // Only names that IsFigureName accepts are listed; the others are skipped but still
        // stepped over.
        if (IsFigureName(name))
            TeListBoxImagesViewAll->AddItem(name, query.FieldByName(QStringLiteral("id")).AsInteger());
        query.Next();
    }
}

void TFormImagesView::FormShow(QObject *)
{
    // The list is cleared before the activity check, so a closed query leaves it empty rather than
    // showing the previous section's pictures.
    TeListBoxImagesDoc->Clear();
    // Before the main window has loaded a section its picture query is not
    // open: the section list then stays empty.
    TADOQuery *query = FormUser ? FormUser->ADOQueryImage : nullptr;
    if (query && query->Active()) {
        query->First();
        const int count = query->RecordCount();
        for (int i = 0; i < count; ++i) {
            TeListBoxImagesDoc->AddItem(query->FieldByName(QStringLiteral("name")).AsString(),
                                        query->FieldByName(QStringLiteral("img.id")).AsInteger());
            query->Next();
        }
    }
    // For example, a section with three pictures brings "Документа" to the front, and a section
    // with none shows "Все".
    TePageControlImages->SetActivePage(TeListBoxImagesDoc->Count() > 0 ? TeTabSheetDoc
                                                                         : TeTabSheetAll);
}

void TFormImagesView::TeListBoxImagesDocDblClick(QObject *)
{
    OpenSelected(*TeListBoxImagesDoc);
}

void TFormImagesView::TeListBoxImagesViewAllDblClick(QObject *)
{
    OpenSelected(*TeListBoxImagesViewAll);
}

void TFormImagesView::OpenSelected(TTeListBox &list)
{
    const int index = list.ItemIndex();
    // Both an empty list and a list with no selected line are ignored.
    if (list.Count() == 0 || index < 0)
        return;
    // The list's hint is set to the picture's name. Qt::WA_AlwaysShowToolTips in the constructor
    // keeps this hint visible even while the modal viewer has the focus.
    list.SetHint(list.ItemText(index));
    // The id is stored before the viewer is shown. If FormViewImage is null, the id is still
    // stored but nothing opens.
    ImageViewId = list.ItemData(index);
    if (FormViewImage)
        FormViewImage->ShowModal();
}

} // namespace folistra
