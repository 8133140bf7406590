#pragma once
// The picture lists window ("Рисунки"): a small tool window kept on top,
// with two pages: "Документа", the pictures of the section the main window
// shows, and "Все", the book's figures (pictures named "РИС." in any case).
// A double-click on a name opens the picture viewer on it. Created once at
// start-up, hidden until a command shows it.

#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PageControl.h"

namespace platform {
class TADOQuery;
} // namespace platform

namespace folistra {

class TFormImagesView : public platform::TForm {
    Q_OBJECT
public:
    // The query uses the welcome window's connection when it exists.
    TFormImagesView();

    platform::TTeForm *TeFormImagesView;
    platform::TTePageControl *TePageControlImages;
    platform::TTeTabSheet *TeTabSheetDoc;
    platform::TTeListBox *TeListBoxImagesDoc;
    platform::TTeTabSheet *TeTabSheetAll;
    platform::TTeListBox *TeListBoxImagesViewAll;
    platform::TADOQuery *ADOQueryImagesView;

    // OnCreate: fills the figures list "Все" once. Throws
    // platform::EDatabaseError.
    void FormCreate(QObject *sender);
    // OnShow: refills the section list "Документа" from the main window's
    // picture query and brings "Документа" to the front when it has items,
    // else "Все". The main window calls it after every section load while
    // the window is visible. Throws platform::EDatabaseError.
    void FormShow(QObject *sender);
    // OnDblClick of the two lists: opens the viewer on the selected picture,
    // modally, with the picture's name as the list's hint.
    void TeListBoxImagesDocDblClick(QObject *sender);
    void TeListBoxImagesViewAllDblClick(QObject *sender);

private:
    void OpenSelected(platform::TTeListBox &list);
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormImagesView *FormImagesView;

} // namespace folistra
