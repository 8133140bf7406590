/*
 * Builds the About form in code: a panel filling the client area holds the logo, a rich text view
 * with its own style sheet, and three buttons. The publisher's address is read once in the
 * constructor and kept in site_. Both site buttons hand an address built from site_ to the shell.
 * The three link handlers work as a chain for the view: a link's target becomes its tag when the
 * text is read, the tag is handed back as its address, and on a click the tag goes to the shell as
 * it is.
 */
#include "reader/UnitAbout.h"

#include "reader/ReaderSettings.h"
#include "reader/StoredPictures.h"

#include "platform/system/Screen.h"
#include "platform/system/Shell.h"
#include "platform/ui/CaptionFit.h"
#include "platform/ui/HandlerGuard.h"

namespace folistra {

using namespace platform;

TFormAbout *FormAbout = nullptr;

namespace {

// The panel's and the text's colour: red 252, green 252, blue 254.
constexpr TColor kPanelColor = 0xFEFCFC;

// Every About button is 25 pixels high with a hand cursor. The caller sets the object name, the
// click handler or modal result, and may leave the caption empty to fill it later.
TTeButton *AboutButton(QWidget *parent, int left, int top, int width, const QString &caption)
{
    auto *button = new TTeButton(parent);
    button->SetBounds(left, top, width, 25);
    button->SetCaption(caption);
    button->SetCursor(crHandPoint);
    // The form's font, which buttons do not take by themselves.
    button->SetFontName(QStringLiteral("MS Sans Serif"));
    button->SetFontHeight(-11);
    return button;
}

} // namespace

TFormAbout::TFormAbout()
    : RVStyleAbout(std::make_shared<TRVStyle>()), site_(QString::fromLatin1(kDefaultPublisherSite))
{
    setObjectName(QStringLiteral("FormAbout"));
    SetCaption(QStringLiteral("О Программе"));
    SetClientSize(518, 384);
    SetPosition(poScreenCenter);

    // The skin frame offers only a close icon and cannot be resized, so the fixed layout below
    // always fits.
    TeFormAbout = new TTeForm(this);
    TeFormAbout->SetBorderIcons(biClose);
    TeFormAbout->SetSizeable(false);

    // The view reads these styles through the shared RVStyleAbout set on it further down, so they
    // must be in place before text is loaded into it.
    RVStyleAbout->TextStyles = {
        TRVTextStyle::Make("Normal text", 10, false, false, false, ToQColor(clBlack), false),
        TRVTextStyle::Make("Heading", 10, true, false, false, ToQColor(clBlue), false),
        TRVTextStyle::Make("Subheading", 10, true, false, false, ToQColor(clNavy), false),
        TRVTextStyle::Make("Keywords", 10, false, true, false, ToQColor(clMaroon), false),
        TRVTextStyle::Make("Jump 1", 10, false, false, true, ToQColor(clGreen), true),
        TRVTextStyle::Make("Jump 2", 10, false, false, true, ToQColor(clGreen), true),
    };
    RVStyleAbout->ParaStyles = TRVStyle::DefaultParaStyles();

    TePanelAbout = new TTePanel(this);
    TePanelAbout->setObjectName(QStringLiteral("TePanelAbout"));
    TePanelAbout->SetColor(kPanelColor);
    TePanelAbout->SetAlign(alClient);

    ImageLogo = new TImage(TePanelAbout);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->SetBounds(2, 4, 100, 117);
    ImageLogo->SetStretch(true);
    ImageLogo->SetProportional(true);
    ImageLogo->SetAutoSize(true);
    ImageLogo->SetPicture(StoredPicture(TStoredPicture::AboutLogo));

    RichViewAbout = new TteRichView(TePanelAbout);
    RichViewAbout->setObjectName(QStringLiteral("RichViewAbout"));
    // The view starts at x 104, just right of the logo, which spans 2 to 102. It is 408 wide, so
    // it ends at 512 inside the 518-pixel client width.
    RichViewAbout->setGeometry(104, 4, 408, 332);
    RichViewAbout->setFrameShape(QFrame::NoFrame);
    RichViewAbout->SetStyle(RVStyleAbout);
    RichViewAbout->SetColor(ToQColor(kPanelColor));
    // No rvoAllowSelection: the About text cannot be selected.
    RichViewAbout->SetOptions(0);
    // These lambdas capture this, so they are valid only while the form exists. The view owns them
    // through the panel, which is a child of the form.
    RichViewAbout->OnReadHyperlink = [this](const QString &target) {
        return DBRichViewEditAboutReadHyperlink(target);
    };
    RichViewAbout->OnURLNeeded = [this](int jumpId) { return DBRichViewEditAboutURLNeeded(jumpId); };
    // Called from the view's mouse handling: nothing may cross it.
    RichViewAbout->OnJump = [this](int jumpId) {
        RunGuarded([&] { DBRichViewEditAboutJump(jumpId); });
    };

    // The caption stays empty here; it is set from site_ only after the guarded settings read
    // below. The two site buttons stack at y 293 and 319, which is 25 high plus a 1-pixel gap.
    TeButtonSiteOz = AboutButton(TePanelAbout, 4, 293, 86, QString());
    TeButtonSiteOz->setObjectName(QStringLiteral("TeButtonSiteOz"));
    TeButtonSiteOz->OnClick = Bind(this, &TFormAbout::TeButtonSiteOzClick);
    TeButtonSupport = AboutButton(TePanelAbout, 4, 319, 86, QStringLiteral("Поддержка"));
    TeButtonSupport->setObjectName(QStringLiteral("TeButtonSupport"));
    TeButtonSupport->OnClick = Bind(this, &TFormAbout::TeButtonSupportClick);
    TeButtonClose = AboutButton(TePanelAbout, 438, 355, 75, QStringLiteral("Закрыть"));
    TeButtonClose->setObjectName(QStringLiteral("TeButtonClose"));
    TeButtonClose->SetModalResult(mrCancel);

    // A failure to read the store is caught here, so the constructor always finishes and site_
    // keeps its default.
    RunGuarded([this] { site_ = PublisherSite(); });
    TeButtonSiteOz->SetCaption(site_);
    // An address longer than the button is shown smaller rather than cut.
    TeButtonSiteOz->setStyleSheet(QStringLiteral("padding-left: 2px; padding-right: 2px;"));
    // This runs after the caption and the padding are set, so the fit measures the final text
    // against the final room.
    FitCaptionFont(TeButtonSiteOz, site_, 8);
}

void TFormAbout::TeButtonSiteOzClick(QObject *)
{
    ShellExecute(QStringLiteral("open"), site_, QString(), QString(), SW_SHOW);
}

void TFormAbout::TeButtonSupportClick(QObject *)
{
    // The path is joined to site_ with no separator added, so the support page is exactly site_
    // followed by kSupportPagePath. A site_ that ends in a slash carries that slash in front of
    // the path.
    ShellExecute(QStringLiteral("open"), site_ + QLatin1String(kSupportPagePath), QString(),
                 QString(), SW_SHOW);
}

QString TFormAbout::DBRichViewEditAboutReadHyperlink(const QString &target)
{
    // The target is returned unchanged, so each link's tag is exactly the target written in the
    // text.
    return target;
}

QString TFormAbout::DBRichViewEditAboutURLNeeded(int jumpId)
{
    // The address is the tag stored for this jump, which is the same string
    // DBRichViewEditAboutReadHyperlink returned.
    return RichViewAbout->GetJumpTag(jumpId);
}

void TFormAbout::DBRichViewEditAboutJump(int jumpId)
{
    // No link kinds here: "doc" and "img" targets go to the shell as well.
    ShellExecute(QStringLiteral("open"), RichViewAbout->GetJumpTag(jumpId), QString(), QString(),
                 SW_SHOW);
}

} // namespace folistra
