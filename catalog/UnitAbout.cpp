/*
 * Builds the About box in code: text styles for the rich-text view, the stored logo, a data-aware
 * view bound to a query on the main window's connection, and three buttons. The publisher's
 * address starts as the built-in default and is replaced by the stored setting when that read
 * succeeds; both link buttons open pages under it. The About text is read only when the creation
 * handler reopens the query, and every link clicked in that text is handed to the shell as its
 * tag.
 */
#include "catalog/UnitAbout.h"

#include "catalog/CatalogSettings.h"
#include "catalog/CatalogSql.h"
#include "catalog/StoredPictures.h"
#include "catalog/UnitUser.h"

#include "platform/data/TADOQuery.h"
#include "platform/system/Screen.h"
#include "platform/system/Shell.h"
#include "platform/ui/CaptionFit.h"
#include "platform/ui/HandlerGuard.h"

namespace vitrane {

using namespace platform;

TFormAbout *FormAbout = nullptr;

namespace {

TTeButton *AboutButton(QWidget *parent, int left, int top, int width, const QString &caption)
{
    // All About buttons share height 25, the hand cursor and the form's font; only position, width
    // and caption differ per call.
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
    SetCaption(QStringLiteral("О Программе"));
    SetClientSize(518, 429);
    SetPosition(poScreenCenter);

    TeFormAbout = new TTeForm(this);
    TeFormAbout->SetBorderIcons(biClose);
    TeFormAbout->SetSizeable(false);

    const QColor orange(245, 130, 32);
    const QColor linkGrey(97, 97, 97);
    // The view picks styles by their position in this list: both headings share the orange and
    // both jump styles share the grey.
    RVStyleAbout->TextStyles = {
        TRVTextStyle::Make("Normal text", 10, false, false, false, QColor(0, 0, 0), false),
        TRVTextStyle::Make("Heading", 10, true, false, false, orange, false),
        TRVTextStyle::Make("Subheading", 10, true, false, false, orange, false),
        TRVTextStyle::Make("Keywords", 10, false, true, false, ToQColor(clMaroon), false),
        TRVTextStyle::Make("Jump 1", 10, false, false, true, linkGrey, true),
        TRVTextStyle::Make("Jump 2", 10, false, false, true, linkGrey, true),
    };
    RVStyleAbout->ParaStyles = TRVStyle::DefaultParaStyles();

    TePanelAbout = new TTePanel(this);
    TePanelAbout->SetAlign(alClient);

    ImageLogo = new TImage(TePanelAbout);
    ImageLogo->SetBounds(3, 3, 126, 157);
    ImageLogo->SetStretch(true);
    ImageLogo->SetProportional(true);
    ImageLogo->SetPicture(StoredPicture(TStoredPicture::AboutLogo));

    ADOQueryAbout = new TADOQuery(this);
    ADOQueryAbout->SetConnection(FormUser ? FormUser->ADOConnectionUser.get() : nullptr);

    DBRichViewEditAbout = new TDBRichView(TePanelAbout);
    DBRichViewEditAbout->setGeometry(136, 3, 377, 390);
    DBRichViewEditAbout->setFrameShape(QFrame::NoFrame);
    DBRichViewEditAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBRichViewEditAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBRichViewEditAbout->SetStyle(RVStyleAbout);
    DBRichViewEditAbout->SetColor(QColor(182, 182, 184));
    // While the text is read a link's tag is its target unchanged, and its address is that same
    // tag, so whatever the stored text names reaches the shell as written.
    DBRichViewEditAbout->OnReadHyperlink = [this](const QString &target) {
        return DBRichViewEditAboutReadHyperlink(target);
    };
    DBRichViewEditAbout->OnURLNeeded = [this](int jumpId) {
        return DBRichViewEditAboutURLNeeded(jumpId);
    };
    // Called from the view's mouse handling: nothing may cross it.
    DBRichViewEditAbout->OnJump = [this](int jumpId) {
        RunGuarded([&] { DBRichViewEditAboutJump(jumpId); });
    };
    DBRichViewEditAbout->SetQuery(ADOQueryAbout);
    DBRichViewEditAbout->SetDataField(QStringLiteral("about"));

    // Made with an empty caption because the address is only known after the settings read further
    // down.
    TeButtonSiteOz = AboutButton(TePanelAbout, 4, 293, 102, QString());
    TeButtonSiteOz->OnClick = Bind(this, &TFormAbout::TeButtonSiteOzClick);
    TeButtonSupport = AboutButton(TePanelAbout, 4, 319, 102, QStringLiteral("Поддержка"));
    TeButtonSupport->OnClick = Bind(this, &TFormAbout::TeButtonSupportClick);
    TeButtonClose = AboutButton(TePanelAbout, 438, 395, 75, QStringLiteral("Закрыть"));
    TeButtonClose->SetModalResult(mrCancel);

    // If PublisherSite throws, the assignment never happens and site_ keeps the default from the
    // initializer list; the caption is set only after this, so it shows whichever address
    // survived.
    RunGuarded([this] { site_ = PublisherSite(); });
    TeButtonSiteOz->SetCaption(site_);
    // An address longer than the button is shown smaller rather than cut.
    TeButtonSiteOz->setStyleSheet(QStringLiteral("padding-left: 2px; padding-right: 2px;"));
    // Run after both the caption and the padding are set, since each changes how much room the
    // text has.
    FitCaptionFont(TeButtonSiteOz, site_, 8);

    OnCreate = Bind(this, &TFormAbout::FormCreate);
}

TFormAbout::~TFormAbout()
{
    // The view outlives this body (Qt deletes children later): it must not
    // follow the query that goes away first.
    DBRichViewEditAbout->SetQuery(nullptr);
}

void TFormAbout::FormCreate(QObject *)
{
    // The only place the text is read; nothing reopens the query later, so the view keeps what it
    // got at creation.
    ADOQueryAbout->Reopen(AboutSql());
}

void TFormAbout::TeButtonSiteOzClick(QObject *)
{
    ShellExecute(QStringLiteral("open"), site_, QString(), QString(), SW_SHOW);
}

void TFormAbout::TeButtonSupportClick(QObject *)
{
    // The support page is the site address with a fixed path appended, so a changed stored address
    // moves both buttons together.
    ShellExecute(QStringLiteral("open"), site_ + QLatin1String(kSupportPagePath), QString(),
                 QString(), SW_SHOW);
}

QString TFormAbout::DBRichViewEditAboutReadHyperlink(const QString &target)
{
    return target;
}

QString TFormAbout::DBRichViewEditAboutURLNeeded(int jumpId)
{
    // The address for a jump id is the tag the view stored for it when the text was read.
    return DBRichViewEditAbout->GetJumpTag(jumpId);
}

void TFormAbout::DBRichViewEditAboutJump(int jumpId)
{
    // The tag is opened exactly as stored, the same way the two buttons open their addresses.
    ShellExecute(QStringLiteral("open"), DBRichViewEditAbout->GetJumpTag(jumpId), QString(),
                 QString(), SW_SHOW);
}

} // namespace vitrane
