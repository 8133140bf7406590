/*
 * Runs the print preview form. Each show clears the hidden editor RichViewEditPrintBuff. It then
 * fills the editor with the main window's heading and the RTF of its text view, narrows wide
 * tables, and rewrites the print style sheet to a single font and size. Next it formats the
 * editor, attaches it to the print job RVPrintDoc and paginates. The preview and the page label
 * show the result, and the arrow buttons step through the pages. Print sends RVPrintDoc through
 * the print dialog. Closing the skin clears the job, so the pages are rebuilt on the next show.
 */
#include "reader/UnitPrint.h"

#include "book/PageSteps.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/Screen.h"
#include "platform/ui/DockLayout.h"
#include "reader/PrintNarrowing.h"
#include "reader/UnitUser.h"

#include <QPainter>

#include <stdexcept>

namespace folistra {

using namespace platform;

TFormPrint *FormPrint = nullptr;

namespace {

constexpr TColor kLabelBackground = 0xFEFCFC; // red 252, green 252, blue 254

// A grey arrow on the page buttons, pointing left or right.
QImage ArrowGlyph(bool left)
{
    // A 50 by 30 transparent canvas. The right arrow mirrors the left one about x 25: each right x
    // is 50 minus the left x. For example, the left tip at 14 becomes 36, and the shaft end at 37
    // becomes 13. The head spans y 6 to 24, and the shaft spans y 12 to 18.
    QImage image(50, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 128, 128));
    QPolygonF arrow;
    if (left)
        arrow << QPointF(14, 15) << QPointF(26, 6) << QPointF(26, 12) << QPointF(37, 12)
              << QPointF(37, 18) << QPointF(26, 18) << QPointF(26, 24);
    else
        arrow << QPointF(36, 15) << QPointF(24, 6) << QPointF(24, 12) << QPointF(13, 12)
              << QPointF(13, 18) << QPointF(24, 18) << QPointF(24, 24);
    p.drawPolygon(arrow);
    return image;
}

// All toolbar buttons sit at y 8 and are 25 high, inside the 41-high panel, leaving 8 pixels above
// and below.
TTeButton *MakeButton(QWidget *parent, const char *name, int left, int width)
{
    auto *button = new TTeButton(parent);
    button->setObjectName(QLatin1String(name));
    button->SetBounds(left, 8, width, 25);
    button->SetCursor(crHandPoint);
    return button;
}

} // namespace

// These are the styles as first built. FormShow later overwrites the colour of style 0, and every
// size and font name, in RVStylePrint itself, so after the first show the sheet no longer matches
// this list.
QList<TRVTextStyle> TFormPrint::DesignTextStyles()
{
    return {
        TRVTextStyle::Make("Normal text", 10, false, false, false, QColor(116, 116, 116), false),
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

    TePanelButtonPrint = new TTePanel(this);
    TePanelButtonPrint->setObjectName(QStringLiteral("TePanelButtonPrint"));
    TePanelButtonPrint->SetHeight(41);
    TePanelButtonPrint->SetColor(clSilver);
    TePanelButtonPrint->SetAlign(alTop);

    TeButtonPrint = MakeButton(TePanelButtonPrint, "TeButtonPrint", 8, 75);
    TeButtonPrint->SetCaption(QStringLiteral("Печать"));
    // Pred spans x 281 to 325 and Next spans 330 to 374. The page label starts at 486.
    TeButtonPred = MakeButton(TePanelButtonPrint, "TeButtonPred", 281, 44);
    TeButtonPred->SetGlyph(ArrowGlyph(true));
    TeButtonNext = MakeButton(TePanelButtonPrint, "TeButtonNext", 330, 44);
    TeButtonNext->SetGlyph(ArrowGlyph(false));

    LabelPages = new TLabel(TePanelButtonPrint);
    LabelPages->setObjectName(QStringLiteral("LabelPages"));
    LabelPages->SetFontName(QStringLiteral("MS Sans Serif"));
    LabelPages->SetFontSize(8);
    LabelPages->SetFontColor(clBlack);
    LabelPages->SetColor(kLabelBackground);
    LabelPages->SetBounds(486, 13, 0, 0);
    LabelPages->SetCaption(QString());

    RVStylePrint = std::make_shared<TRVStyle>();
    RVStylePrint->TextStyles = DesignTextStyles();
    RVStylePrint->ParaStyles = TRVStyle::DefaultParaStyles();

    RichViewEditPrintBuff = new TRichViewEdit(this);
    RichViewEditPrintBuff->setObjectName(QStringLiteral("RichViewEditPrintBuff"));
    RichViewEditPrintBuff->SetStyle(RVStylePrint);
    RichViewEditPrintBuff->TextStyleMode = TRVStyleMode::UseClosest;
    RichViewEditPrintBuff->ParaStyleMode = TRVStyleMode::UseClosest;

    PrintDialogDoc = std::make_unique<TPrintDialog>();
    // The dialog offers a page range (poPageNums), and poWarning is set as well.
    PrintDialogDoc->Options = poPageNums | poWarning;

    RVPrintDoc = std::make_shared<TRVPrint>();
    // Each margin is 10 mm.
    RVPrintDoc->LeftMarginMM = RVPrintDoc->RightMarginMM = 10;
    RVPrintDoc->TopMarginMM = RVPrintDoc->BottomMarginMM = 10;

    RVPrintPreviewText = new TteRVPrintPreview(this);
    RVPrintPreviewText->setObjectName(QStringLiteral("RVPrintPreviewText"));
    RVPrintPreviewText->SetColor(Qt::white);
    RVPrintPreviewText->setFrameShape(QFrame::Box);
    RVPrintPreviewText->setCursor(Qt::CrossCursor);
    // The preview and the print job share RVPrintDoc, so each page stepped to or cleared in the
    // job shows in the preview.
    RVPrintPreviewText->SetRVPrint(RVPrintDoc);
    DockControl(RVPrintPreviewText, alClient);

    OnShow = Bind(this, &TFormPrint::FormShow);
    TeButtonPrint->OnClick = Bind(this, &TFormPrint::TeButtonPrintClick);
    TeButtonPred->OnClick = Bind(this, &TFormPrint::TeButtonPredClick);
    TeButtonNext->OnClick = Bind(this, &TFormPrint::TeButtonNextClick);
}

void TFormPrint::FormShow(QObject *)
{
    // This check is outside the try below, so a missing main window reaches the caller instead of
    // turning into the no-printer text.
    if (!FormUser)
        throw std::logic_error("The main window is missing.");
    TRichViewEdit &buffer = *RichViewEditPrintBuff;
    // The buffer is cleared and the preview reset to page 1 before loading, so a new show never
    // starts on a page number from the previous section.
    buffer.Clear();
    RVPrintPreviewText->SetPageNo(1);
    // The heading is added before the RTF load, so it prints at the top of the text.
    buffer.AddNL(FormUser->LabelHead->Caption(), 4, 0);
    {
        TMemoryStream rtf;
        FormUser->DBRichViewText->SaveRTFToStream(rtf);
        // The stream is rewound after saving; otherwise the load would start reading at the
        // stream's end.
        rtf.SetPosition(0);
        buffer.LoadRTFFromStream(rtf);
    }
    // Tables are narrowed after the load and before Format, so the format step measures the
    // narrowed layout.
    NarrowWideTables(buffer.Document());

    TRVStyle &sheet = *RVStylePrint;
    // The count guard keeps an empty style list from being indexed. Style 0's grey (116, 116, 116)
    // is printed black.
    if (sheet.TextStyleCount() > 0)
        sheet.TextStyles[0].Color = ToQColor(clBlack);
    // Every style is set to size 10 and Arial. For example, a heading at size 10 and bold keeps
    // its boldness but takes the Arial font.
    const int styles = sheet.TextStyleCount();
    for (int i = 0; i < styles; ++i) {
        sheet.TextStyles[i].Size = 10;
        sheet.TextStyles[i].FontName = QStringLiteral("Arial");
    }
    // An empty paragraph is added after the loaded text.
    buffer.AddNL(QString(), 0, 0);
    buffer.Format();
    // The previous pages are dropped before the job is attached to the newly formatted buffer.
    RVPrintDoc->Clear();

    // Only attaching the source, paginating, zooming and labelling are caught here. Any
    // std::exception from them replaces the page label with kNoPrinterText.
    try {
        RVPrintDoc->AssignSource(&buffer);
        RVPrintDoc->FormatPages();
        RVPrintPreviewText->UpdateZoom();
        book::ShowPageLabel(*RVPrintPreviewText, *LabelPages);
    } catch (const std::exception &) {
        // Whatever stops the pagination means no printer to the user.
        LabelPages->SetCaption(QString::fromUtf8(kNoPrinterText));
    }
}

void TFormPrint::TeButtonPrintClick(QObject *)
{
    // The job title is kPrintJobTitle, and this form is the dialog's parent.
    PrintThroughDialog(*PrintDialogDoc, *RVPrintDoc, QString::fromLatin1(kPrintJobTitle), this);
}

void TFormPrint::TeButtonPredClick(QObject *)
{
    // PreviousPage and NextPage move the preview and rewrite LabelPages together, so the label
    // always names the page shown.
    book::PreviousPage(*RVPrintPreviewText, *LabelPages);
}

void TFormPrint::TeButtonNextClick(QObject *)
{
    book::NextPage(*RVPrintPreviewText, *LabelPages);
}

void TFormPrint::TeFormPrintClose(QObject *, bool &)
{
    // The job is cleared and the zoom updated so the preview drops its pages. CallDefault is left
    // untouched, so the close goes on.
    RVPrintDoc->Clear();
    RVPrintPreviewText->UpdateZoom();
}

} // namespace folistra
