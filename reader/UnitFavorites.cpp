/*
 * Runs the favourites window: a list on the left and Go and Delete buttons on the right. Each show
 * re-reads every value under kFavoritesKey in HKEY_LOCAL_MACHINE. A value's name is a decimal
 * section index, and its data is the line's caption; each list line carries that index as its
 * integer. Go and a double click select the main window's tree node with that index. Delete
 * removes both the store value and the line, so the list and the store stay in step without a
 * reload.
 */
#include "reader/UnitFavorites.h"

#include "reader/ReaderSettings.h"
#include "reader/UnitUser.h"

#include "platform/system/Registry.h"
#include "platform/system/Screen.h"
#include "platform/system/SysUtils.h"

namespace folistra {

using namespace platform;

TFormFavorites *FormFavorites = nullptr;

namespace {

// Colour 16053492: red, green and blue 244.
constexpr TColor kWindowColor = 16053492;

} // namespace

TFormFavorites::TFormFavorites()
{
    setObjectName(QStringLiteral("FormFavorites"));
    SetCaption(QStringLiteral("Избранное"));
    SetClientSize(448, 357);
    SetColor(kWindowColor);
    SetPosition(poScreenCenter);

    TeFormFavorites = new TTeForm(this);
    TeFormFavorites->SetBorderIcons(biClose | biSystemMenu);
    TeFormFavorites->SetSizeable(false);
    TeFormFavorites->SetMinSize(400, 300);

    TeListBoxFavorites = new TTeListBox(this);
    TeListBoxFavorites->setObjectName(QStringLiteral("TeListBoxFavorites"));
    TeListBoxFavorites->SetWidth(345);
    TeListBoxFavorites->SetAlign(alLeft);
    TeListBoxFavorites->SetItemHeight(16);
    TeListBoxFavorites->SetCursor(crHandPoint);
    // A double click and the Go button share one handler, so both follow the same selection rules.
    TeListBoxFavorites->OnDblClick = Bind(this, &TFormFavorites::FavoriteGo);

    TeButtonGo = new TTeButton(this);
    TeButtonGo->setObjectName(QStringLiteral("TeButtonGo"));
    TeButtonGo->SetBounds(360, 9, 75, 25);
    TeButtonGo->SetCaption(QStringLiteral("Перейти"));
    TeButtonGo->OnClick = Bind(this, &TFormFavorites::FavoriteGo);

    TeButtonDel = new TTeButton(this);
    TeButtonDel->setObjectName(QStringLiteral("TeButtonDel"));
    TeButtonDel->SetBounds(360, 41, 75, 25);
    TeButtonDel->SetCaption(QStringLiteral("Удалить"));
    TeButtonDel->OnClick = Bind(this, &TFormFavorites::FavoriteDel);

    OnShow = Bind(this, &TFormFavorites::FormShow);
}

void TFormFavorites::FormShow(QObject *)
{
    // A fresh registry object is opened on each show, so the list always reflects the store at
    // show time and not at start-up.
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // Whether the key opened is not looked at: a missing key lists nothing.
    registry.OpenKey(QLatin1String(kFavoritesKey), false);
    const QStringList names = registry.GetValueNames();
    // The old lines are cleared only after the names are read, so the list is rebuilt in full on
    // every show.
    TeListBoxFavorites->Clear();
    for (const QString &name : names) {
        // The name is parsed as an integer; for example, a value named "42" gives a line that
        // carries 42. A name that is not a number throws here, and the lines added so far stay.
        const int index = StrToInt(name);
        const QString caption = registry.ReadString(name);
        TeListBoxFavorites->AddItem(caption, index);
    }
    registry.CloseKey();
}

void TFormFavorites::FavoriteGo(QObject *)
{
    const int line = TeListBoxFavorites->ItemIndex();
    // ItemIndex is -1 when no line is selected, so a click with no selection does nothing.
    if (line < 0)
        return;
    TTreeView *tree = FormUser->TeTreeViewUser;
    // The line's integer is the node's absolute index in the main window's tree, not its position
    // in this list.
    tree->SetSelected(tree->Item(TeListBoxFavorites->ItemData(line)));
}

void TFormFavorites::FavoriteDel(QObject *)
{
    const int line = TeListBoxFavorites->ItemIndex();
    if (line < 0)
        return;
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // Neither the opening nor the deletion is looked at.
    registry.OpenKey(QLatin1String(kFavoritesKey), false);
    // The value name is rebuilt from the line's integer; for example, a line carrying 42 deletes
    // the value "42". This works because FormShow parsed names into these integers.
    registry.DeleteValue(QString::number(TeListBoxFavorites->ItemData(line)));
    TeListBoxFavorites->Delete(line);
    // As the old list: the deleted line was the selection, and none is left.
    TeListBoxFavorites->SetItemIndex(-1);
    registry.CloseKey();
}

} // namespace folistra
