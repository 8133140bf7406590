#pragma once
// The favourites window: lists the bookmarks kept in the settings store
// (HKEY_LOCAL_MACHINE, kFavoritesKey of ReaderSettings.h) in the store's
// order, goes to one in the main window's contents tree and deletes one.
// Created once at start-up, shown (not modally) by the main window.

#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/ListBox.h"

namespace folistra {

class TFormFavorites : public platform::TForm {
    Q_OBJECT
public:
    TFormFavorites();

    platform::TTeListBox *TeListBoxFavorites; // caption per line, section index as its integer
    platform::TTeButton *TeButtonGo;
    platform::TTeButton *TeButtonDel;
    platform::TTeForm *TeFormFavorites;

    // OnShow: lists the bookmarks afresh. A value name that is not a decimal
    // integer stops the listing there with platform::EConvertError, and a
    // value that is not a string with platform::ERegistryException; the lines
    // before it stay. No key lists nothing.
    void FormShow(QObject *sender);
    // Go (and a double click in the list): selects the main window's tree
    // node whose absolute index the selected line carries; nothing without a
    // selected line. Throws platform::EInvalidIndex for an index the tree does
    // not have, and what the section road throws.
    void FavoriteGo(QObject *sender);
    // Delete: removes the value named by the selected line's index in decimal
    // and the line itself; nothing without a selected line. A value stored
    // under another spelling of the number (leading zeros) stays in the store.
    void FavoriteDel(QObject *sender);
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormFavorites *FormFavorites;

} // namespace folistra
