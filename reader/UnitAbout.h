#pragma once
// The About box: the publisher's logo, the About text (RTF from the book, put
// into RichViewAbout once at start-up), two buttons that open the publisher's
// home and support pages, and "Закрыть". Every link of the text, whatever it
// names, goes to the shell. Created once, shown modally by the main window.

#include "platform/richtext/RVStyle.h"
#include "platform/richtext/RichView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"

#include <memory>

namespace folistra {

class TFormAbout : public platform::TForm {
    Q_OBJECT
public:
    // Reads the publisher's address from the settings; a store that cannot be
    // read is reported in the standard error box and the default stays.
    TFormAbout();

    platform::TTePanel *TePanelAbout;
    platform::TImage *ImageLogo;
    platform::TteRichView *RichViewAbout;
    platform::TTeButton *TeButtonSiteOz;
    platform::TTeButton *TeButtonSupport;
    platform::TTeButton *TeButtonClose;
    platform::TTeForm *TeFormAbout;
    std::shared_ptr<platform::TRVStyle> RVStyleAbout;

    // The home page the buttons open (TeButtonSiteOz shows it).
    QString SiteAddress() const { return site_; }

    // Shell "open" (SW_SHOW) on the home page, and on the home page followed
    // by "/cdrom". The shell's answer is not looked at.
    void TeButtonSiteOzClick(QObject *sender);
    void TeButtonSupportClick(QObject *sender);

    // Link handlers of RichViewAbout: a link's tag is its target while the
    // text is read, its address is its tag, and a click hands the tag to the
    // shell ("open", SW_SHOW) unchanged, "doc" and "img" targets included; an
    // empty tag goes too. Nothing throws.
    QString DBRichViewEditAboutReadHyperlink(const QString &target);
    QString DBRichViewEditAboutURLNeeded(int jumpId);
    void DBRichViewEditAboutJump(int jumpId);

private:
    QString site_;
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormAbout *FormAbout;

} // namespace folistra
