#include "catalog/UnitAbout.h"

#include "catalog/UnitUser.h"

#include "platform/data/TADOQuery.h"

namespace vitrane {

using namespace platform;

TFormAbout *FormAbout = nullptr;

TFormAbout::TFormAbout() : RVStyleAbout(std::make_unique<TRVStyle>())
{
    SetCaption(QStringLiteral("О Программе"));
    SetClientSize(518, 429);
    SetPosition(poScreenCenter);

    const QColor orange(245, 130, 32);
    const QColor linkGrey(97, 97, 97);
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

    ADOQueryAbout = new TADOQuery(this);
    ADOQueryAbout->SetConnection(FormUser ? FormUser->ADOConnectionUser.get() : nullptr);

    DBRichViewEditAbout = new TDBRichView(TePanelAbout);
    DBRichViewEditAbout->setGeometry(136, 3, 377, 390);
    DBRichViewEditAbout->setFrameShape(QFrame::NoFrame);
    DBRichViewEditAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBRichViewEditAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBRichViewEditAbout->SetStyle(RVStyleAbout.get());
    DBRichViewEditAbout->SetColor(QColor(182, 182, 184));
    DBRichViewEditAbout->SetQuery(ADOQueryAbout);
    DBRichViewEditAbout->SetDataField(QStringLiteral("about"));

    OnCreate = Bind(this, &TFormAbout::FormCreate);
}

TFormAbout::~TFormAbout()
{
    // The view outlives this body (Qt deletes children later): it must follow
    // neither the query nor the sheet that go away first.
    DBRichViewEditAbout->SetQuery(nullptr);
    DBRichViewEditAbout->SetStyle(nullptr);
}

void TFormAbout::FormCreate(QObject *)
{
    ADOQueryAbout->Close();
    ADOQueryAbout->SQL().Clear();
    ADOQueryAbout->SQL().Add(QStringLiteral("SELECT *  from about;"));
    ADOQueryAbout->Open();
}

} // namespace vitrane
