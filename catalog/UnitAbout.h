#pragma once
// The catalogue's About box. Its creation handler reads the About text from
// the catalogue's database into a read-only data-aware view, through the main
// window's connection; the text stays for the life of the program. Beside it
// the logo, two buttons that open the publisher's home and support pages, and
// "Закрыть"; every link of the text goes to the shell.

#include "platform/richtext/DBRichView.h"
#include "platform/richtext/RVStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/Image.h"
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
    // Reads the publisher's address from the settings; a store that cannot be
    // read is reported in the standard error box and the default stays.
    TFormAbout();
    ~TFormAbout() override;

    platform::TTePanel *TePanelAbout;
    platform::TImage *ImageLogo;
    platform::TDBRichView *DBRichViewEditAbout;
    platform::TTeButton *TeButtonSiteOz;
    platform::TTeButton *TeButtonSupport;
    platform::TTeButton *TeButtonClose;
    platform::TTeForm *TeFormAbout;
    platform::TADOQuery *ADOQueryAbout;
    std::shared_ptr<platform::TRVStyle> RVStyleAbout;

    // The home page the buttons open (TeButtonSiteOz shows it).
    QString SiteAddress() const { return site_; }

    // OnCreate: opens "SELECT *  from about;"; the view shows the first row's
    // `about` field. Throws platform::EDatabaseError when the query (or the
    // connection under it) cannot be opened; the view stays empty then.
    void FormCreate(QObject *sender);

    // Shell "open" (SW_SHOW) on the home page, and on the home page followed
    // by "/cdrom". The shell's answer is not looked at.
    void TeButtonSiteOzClick(QObject *sender);
    void TeButtonSupportClick(QObject *sender);

    // Link handlers of DBRichViewEditAbout: a link's tag is its target while
    // the text is read, its address is its tag, and a click hands the tag to
    // the shell ("open", SW_SHOW) unchanged, whatever it holds. Nothing throws.
    QString DBRichViewEditAboutReadHyperlink(const QString &target);
    QString DBRichViewEditAboutURLNeeded(int jumpId);
    void DBRichViewEditAboutJump(int jumpId);

private:
    QString site_;
};

// The one About box (owned by the application).
extern TFormAbout *FormAbout;

} // namespace vitrane
