#pragma once
// The catalogue's About box. Its creation handler reads the About text from
// the catalogue's database into a read-only data-aware view, through the main
// window's connection; the text stays for the life of the program.

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVStyle.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"

#include <memory>

namespace platform {
class TADOQuery;
} // namespace platform

namespace vitrane {

class TFormAbout : public platform::TForm {
    Q_OBJECT
public:
    // The query uses the main window's connection when that window exists.
    TFormAbout();
    ~TFormAbout() override;

    platform::TTePanel *TePanelAbout;
    platform::TDBRichView *DBRichViewEditAbout;
    platform::TADOQuery *ADOQueryAbout;
    std::unique_ptr<platform::TRVStyle> RVStyleAbout;

    // OnCreate: opens "SELECT *  from about;"; the view shows the first row's
    // `about` field. Throws platform::EDatabaseError when the query (or the
    // connection under it) cannot be opened; the view stays empty then.
    void FormCreate(QObject *sender);
};

// The one About box (owned by the application).
extern TFormAbout *FormAbout;

} // namespace vitrane
