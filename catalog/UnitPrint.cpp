/*
 * Builds a print preview of the main window's current entry: on show, the company caption, a copy
 * of the text view taken through RTF and the entry's pictures are put into a hidden edit buffer,
 * which is then formatted into pages for the preview. The three top buttons print through a dialog
 * and step the preview back and forward, keeping the page label in step. Closing clears the
 * formatted pages. FormShow depends on the main window existing, and every show rebuilds the
 * buffer from scratch.
 */
#include "catalog/UnitPrint.h"

#include "book/PageSteps.h"
#include "catalog/PrintPictures.h"
#include "catalog/CatalogSql.h"
#include "catalog/UnitUser.h"
#include "platform/data/TADOQuery.h"
#include "platform/jpeg/TJPEGImage.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/Screen.h"
#include "platform/ui/DockLayout.h"

#include <stdexcept>

namespace vitrane {

using namespace platform;

TFormPrint *FormPrint = nullptr;

namespace {

constexpr TColor kLabelBackground = 0xB8B6B6; // red 182, green 182, blue 184

TTeButton *MakeButton(QWidget *parent, const char *name, int left, int width, const char *caption)
{
    // Every button sits at top 8 with height 25; only the name, left, width and caption vary.
    auto *button = new TTeButton(parent);
    button->setObjectName(QLatin1String(name));
    button->SetBounds(left, 8, width, 25);
    button->SetCaption(QString::fromUtf8(caption));
    button->SetCursor(crHandPoint);
    // "Предыдущая" is wider than 80 px leave it in the window's font.
    button->SetFitCaption(true);
    return button;
}

} // namespace

QList<TRVTextStyle> TFormPrint::DesignTextStyles()
{
    // The buffer's design styles, indexed by position; FormShow later turns style 0 black, and the
    // company line is added with index 4, the first jump entry here.
    return {
        TRVTextStyle::Make("Normal text", 10, false, false, false, ToQColor(clWindowText), false),
        TRVTextStyle::Make("Heading", 10, true, false, false, ToQColor(clBlue), false),
        TRVTextStyle::Make("Subheading", 10, true, false, false, ToQColor(clNavy), false),
        TRVTextStyle::Make("Keywords", 10, false, true, false, ToQColor(clMaroon), false),
        TRVTextStyle::Make("Jump 1", 10, false, false, true, ToQColor(clGreen), true),
        TRVTextStyle::Make("Jump 2", 10, false, false, true, ToQColor(clGreen), true),
    };
}

TFormPrint::TFormPrint()
{
    setObjectName(QStringLiteral("FormPrint"));
    SetCaption(QStringLiteral("Печать документа"));
    SetClientSize(632, 453);
    SetPosition(poScreenCenter);
    SetFontName(QStringLiteral("MS Sans Serif"));
    SetFontSize(8);

    TeFormPrint = new TTeForm(this);
    TeFormPrint->SetBorderIcons(biClose | biMaximize);
    TeFormPrint->SetSizeable(false);
    TeFormPrint->SetStayOnTop(false);
    TeFormPrint->OnClose = Bind(this, &TFormPrint::TeFormPrintClose);

    TePanel1 = new TTePanel(this);
    TePanel1->setObjectName(QStringLiteral("TePanel1"));
    TePanel1->SetHeight(41);
    TePanel1->SetAlign(alTop);

    // The page captions are long for 80 px: the theme's padding would clip them.
    TePanel1->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 1px; }"));
    // Lefts 8, 89 and 169: the print button ends at 83, leaving a 6 px gap, and the two 80 px page
    // buttons touch, since 89 + 80 = 169.
    TeButton1 = MakeButton(TePanel1, "TeButton1", 8, 75, "Печать");
    TeButton3 = MakeButton(TePanel1, "TeButton3", 89, 80, "Предыдущая");
    TeButton2 = MakeButton(TePanel1, "TeButton2", 169, 80, "Следующая");

    LabelPages = new TLabel(TePanel1);
    LabelPages->setObjectName(QStringLiteral("LabelPages"));
    LabelPages->SetFontName(QStringLiteral("MS Sans Serif"));
    LabelPages->SetFontSize(8);
    LabelPages->SetFontColor(clWindow);
    LabelPages->SetColor(kLabelBackground);
    LabelPages->SetBounds(568, 13, 0, 0);
    LabelPages->SetCaption(QString());

    RVStylePrint = std::make_shared<TRVStyle>();
    RVStylePrint->TextStyles = DesignTextStyles();
    RVStylePrint->ParaStyles = TRVStyle::DefaultParaStyles();

    RichViewEditPrintBuff = new TRichViewEdit(TePanel1);
    RichViewEditPrintBuff->setObjectName(QStringLiteral("RichViewEditPrintBuff"));
    RichViewEditPrintBuff->SetStyle(RVStylePrint);
    RichViewEditPrintBuff->TextStyleMode = TRVStyleMode::UseClosest;
    RichViewEditPrintBuff->ParaStyleMode = TRVStyleMode::UseClosest;

    ADOQueryPhoto = new TADOQuery(this);
    ADOQueryPhoto->setObjectName(QStringLiteral("ADOQueryPhoto"));

    PrintDialogDoc = std::make_unique<TPrintDialog>();
    PrintDialogDoc->Options = poPageNums;

    RVPrintDoc = std::make_shared<TRVPrint>();
    // A 20 mm margin on each of the four sides of every printed page.
    RVPrintDoc->LeftMarginMM = RVPrintDoc->RightMarginMM = 20;
    RVPrintDoc->TopMarginMM = RVPrintDoc->BottomMarginMM = 20;

    RVPrintPreviewText = new TRVPrintPreview(this);
    RVPrintPreviewText->setObjectName(QStringLiteral("RVPrintPreviewText"));
    RVPrintPreviewText->setFrameShape(QFrame::Box);
    RVPrintPreviewText->setCursor(Qt::CrossCursor);
    RVPrintPreviewText->SetRVPrint(RVPrintDoc);
    // Fills the client area the 41 px top panel leaves free.
    DockControl(RVPrintPreviewText, alClient);

    OnShow = Bind(this, &TFormPrint::FormShow);
    TeButton1->OnClick = Bind(this, &TFormPrint::TeButton1Click);
    TeButton3->OnClick = Bind(this, &TFormPrint::TeButton3Click);
    TeButton2->OnClick = Bind(this, &TFormPrint::TeButton2Click);
}

void TFormPrint::FormShow(QObject *)
{
    // Thrown before the buffer is touched, so an earlier copy stays as it was.
    if (!FormUser)
        throw std::logic_error("The main window is missing.");
    TRichViewEdit &buffer = *RichViewEditPrintBuff;
    buffer.Clear();
    // Back to page 1 before refilling, so a new copy never opens on a page the old one had.
    RVPrintPreviewText->SetPageNo(1);
    buffer.AddNL(FormUser->LabelCompany->Caption(), 4, 0);
    {
        TMemoryStream rtf;
        FormUser->DBRichViewText->SaveRTFToStream(rtf);
        // The save leaves the position at the stream's end; without the rewind the load would read
        // nothing.
        rtf.SetPosition(0);
        buffer.LoadRTFFromStream(rtf);
    }
    // Guarded so an empty style list is never indexed.
    if (RVStylePrint->TextStyleCount() > 0)
        RVStylePrint->TextStyles[0].Color = ToQColor(clBlack);
    buffer.AddNL(QString(), 0, 0);

    // Pictures go in before formatting so they are paginated with the text; their first error is
    // held until the copy stands.
    const QString pictureError = AddPictures();

    // The buffer is formatted first, then handed to the print object, which lays out pages before
    // the preview zoom and page label are updated from them.
    buffer.Format();
    RVPrintDoc->AssignSource(&buffer);
    RVPrintDoc->FormatPages();
    RVPrintPreviewText->UpdateZoom();
    book::ShowPageLabel(*RVPrintPreviewText, *LabelPages);

    // The copy stands without the bad pictures; now say why they are missing.
    if (!pictureError.isEmpty())
        throw std::runtime_error(pictureError.toStdString());
}

QString TFormPrint::AddPictures()
{
    // The connection is set on every show, taking the main window's current one.
    ADOQueryPhoto->SetConnection(FormUser->ADOConnectionUser.get());
    ADOQueryPhoto->Reopen(
        PrintPicturesSql(FormUser->ADOQueryTree->FieldByName(QStringLiteral("id")).AsInteger()));

    QString firstError;
    const int count = ADOQueryPhoto->RecordCount();
    ADOQueryPhoto->First();
    for (int i = 0; i < count; ++i) {
        const QByteArray bytes = ADOQueryPhoto->FieldByName(QStringLiteral("img")).AsBytes();
        // Advanced before decoding, so the continue below for a bad picture still moves on to the
        // next record.
        ADOQueryPhoto->Next();
        QImage printed;
        try {
            TJPEGImage jpeg;
            jpeg.LoadFromBytes(bytes);
            printed = ScaleForPrint(jpeg.Bitmap());
        } catch (const std::exception &e) {
            // Left out of the copy; reported once the copy stands.
            if (firstError.isEmpty())
                firstError = QString::fromStdString(e.what());
            continue;
        }
        // Each picture starts on a new empty paragraph, so pictures stack one below the other
        // rather than sitting on one line.
        RichViewEditPrintBuff->AddNL(QString(), 0, 0);
        RichViewEditPrintBuff->AddPictureEx(QString(), printed, -1, TRVVAlign::Baseline);
    }
    return firstError;
}

void TFormPrint::TeButton1Click(QObject *)
{
    // Printing goes through the dialog, which allows page numbers; the job carries a fixed title.
    PrintThroughDialog(*PrintDialogDoc, *RVPrintDoc, QString::fromLatin1(kPrintJobTitle), this);
}

void TFormPrint::TeButton3Click(QObject *)
{
    book::PreviousPage(*RVPrintPreviewText, *LabelPages);
}

void TFormPrint::TeButton2Click(QObject *)
{
    book::NextPage(*RVPrintPreviewText, *LabelPages);
}

void TFormPrint::TeFormPrintClose(QObject *, bool &)
{
    // Drops the formatted pages so the closed form keeps no copy; the next show builds a new one.
    RVPrintDoc->Clear();
    RVPrintPreviewText->UpdateZoom();
}

} // namespace vitrane
