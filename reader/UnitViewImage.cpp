#include "reader/UnitViewImage.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/TADOQuery.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/Screen.h"
#include "platform/system/SystemMetrics.h"
#include "platform/ui/DockLayout.h"
#include "reader/StoredPicturesStream.h"
#include "reader/ReaderSql.h"
#include "reader/UnitUser.h"
#include "reader/UnitViewImageBlocks.h"
#include "reader/UnitWelCome.h"
#include "reader/ViewImageLogic.h"
#include "reader/tmcrypt.h"

#include <QPainter>

namespace folistra {

TFormViewImage *FormViewImage = nullptr;
int ImageViewId = 0;
int ImageZoom = 100;
int ImageMoveX = 0;
int ImageMoveY = 0;

namespace {

using namespace platform;

constexpr TColor kPictureGround = 0xFEFDFC; // red 252, green 253, blue 254
constexpr TColor kBarGrey = 0xF4F4F4;       // red, green, blue 244

// A black magnifying glass on silver, 32 x 32.
QImage MagnifierGlyph()
{
    QImage glyph(32, 32, QImage::Format_RGB32);
    glyph.fill(QColor(192, 192, 192));
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::white);
    p.setPen(QPen(Qt::black, 2.5));
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.setPen(QPen(Qt::black, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(27, 27));
    return glyph;
}

// A 6 x 6 plus or minus sign, black on white.
QImage SignGlyph(bool plus)
{
    QImage glyph(6, 6, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    for (int i = 0; i < 6; ++i) {
        glyph.setPixel(i, 2, qRgb(0, 0, 0));
        glyph.setPixel(i, 3, qRgb(0, 0, 0));
        if (plus) {
            glyph.setPixel(2, i, qRgb(0, 0, 0));
            glyph.setPixel(3, i, qRgb(0, 0, 0));
        }
    }
    return glyph;
}

TTeButton *MakeButton(QWidget *parent, const char *name, TAlign align, int width, int height)
{
    auto *button = new TTeButton(parent);
    button->setObjectName(QLatin1String(name));
    button->SetBounds(0, 0, width, height);
    button->SetAlign(align);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// Bytes that are all there: a picture read through the query as a whole.
struct WholePicture final : TJPEGByteSource {
    QByteArray bytes;
    qsizetype Size() const override { return bytes.size(); }
    const uchar *Data() const override { return reinterpret_cast<const uchar *>(bytes.constData()); }
    qsizetype WaitFor(qsizetype) noexcept override { return bytes.size(); }
};

QSize FullScreenClient()
{
    return QSize(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
}

} // namespace

TFormViewImage::TFormViewImage()
{
    setObjectName(QStringLiteral("FormViewImage"));
    SetClientSize(635, 451);
    SetColor(kPictureGround);
    SetPosition(poScreenCenter);

    TeFormViewImage = new TTeForm(this);
    TeFormViewImage->SetBorderIcons(biClose | biSystemMenu | biMaximize);
    TeFormViewImage->SetMinSize(400, 300);
    TeFormViewImage->SetStayOnTop(false);

    ADOQueryViewImage = new TADOQuery(this);
    ADOQueryViewImage->setObjectName(QStringLiteral("ADOQueryViewImage"));
    if (FormWelcome)
        ADOQueryViewImage->SetConnection(FormWelcome->ADOConnectionUser.get());

    if (!FormUser || !FormUser->RVStyleImageCaption) {
        OwnCaptionStyle = std::make_shared<TRVStyle>();
        OwnCaptionStyle->TextStyles = {
            TRVTextStyle::Make("Normal text", 8, false, false, false, QColor(0, 0, 0), false)};
        OwnCaptionStyle->ParaStyles = {TRVStyle::DefaultParaStyles().first()};
    }

    // Docking order: the bar at the bottom, then the picture area.
    BuildButtonBar();
    BuildPictureArea();

    OnShow = Bind(this, &TFormViewImage::FormShow);
    OnResize = Bind(this, &TFormViewImage::FormResize);
}

void TFormViewImage::BuildButtonBar()
{
    TePanelButtonsUser = new TTePanel(this);
    TePanelButtonsUser->setObjectName(QStringLiteral("TePanelButtonsUser"));
    TePanelButtonsUser->SetColor(kBarGrey);
    TePanelButtonsUser->SetHeight(38);
    TePanelButtonsUser->SetAlign(alBottom);
    QWidget *bar = TePanelButtonsUser;

    TeButtonMoveImage = MakeButton(bar, "TeButtonMoveImage", alLeft, 30, 30);
    TeButtonMoveImage->SetGlyph(MagnifierGlyph());
    TeButtonMoveImage->OnClick = Bind(this, &TFormViewImage::TeButtonMoveImageClick);

    TePanelButtonZoom = new TTePanel(bar);
    TePanelButtonZoom->setObjectName(QStringLiteral("TePanelButtonZoom"));
    TePanelButtonZoom->SetColor(kBarGrey);
    TePanelButtonZoom->SetWidth(22);
    TePanelButtonZoom->Hide();
    TePanelButtonZoom->SetAlign(alLeft);
    TeButtonZoomPlus = MakeButton(TePanelButtonZoom, "TeButtonZoomPlus", alTop, 14, 12);
    TeButtonZoomPlus->SetCursor(crHandPoint);
    TeButtonZoomPlus->SetGlyph(SignGlyph(true));
    TeButtonZoomPlus->setProperty("skinObject", QStringLiteral("ButtonImgLeft"));
    TeButtonZoomPlus->OnClick = Bind(this, &TFormViewImage::ButtonZoomUpClick);
    TeButtonZoomMinus = MakeButton(TePanelButtonZoom, "TeButtonZoomMinus", alBottom, 14, 12);
    TeButtonZoomMinus->SetCursor(crHandPoint);
    TeButtonZoomMinus->SetGlyph(SignGlyph(false));
    TeButtonZoomMinus->setProperty("skinObject", QStringLiteral("ButtonImgRight"));
    TeButtonZoomMinus->OnClick = Bind(this, &TFormViewImage::ButtonZoomDownClick);

    LabelKZoom = new TLabel(bar);
    LabelKZoom->setObjectName(QStringLiteral("LabelKZoom"));
    LabelKZoom->SetFontName(QStringLiteral("MS Sans Serif"));
    LabelKZoom->SetFontSize(8);
    LabelKZoom->SetFontColor(clBlack);
    LabelKZoom->SetLeft(64);
    LabelKZoom->SetTop(13);
    LabelKZoom->Hide();

    TeButtonClose = MakeButton(bar, "TeButtonClose", alRight, 75, 30);
    TeButtonClose->SetCaption(QStringLiteral("Закрыть"));
    TeButtonClose->SetModalResult(mrCancel);
}

void TFormViewImage::BuildPictureArea()
{
    PanelViewImageText = new TPanel(this);
    PanelViewImageText->setObjectName(QStringLiteral("PanelViewImageText"));
    PanelViewImageText->SetColor(kPictureGround);
    PanelViewImageText->SetAlign(alClient);

    // The first bottom-aligned control is the lowest: the caption, then the
    // splitter above it.
    teRichViewImageCaption = new TteRichView(PanelViewImageText);
    teRichViewImageCaption->setObjectName(QStringLiteral("teRichViewImageCaption"));
    teRichViewImageCaption->SetStyle(OwnCaptionStyle ? OwnCaptionStyle : FormUser->RVStyleImageCaption);
    teRichViewImageCaption->SetColor(QColor(255, 255, 255));
    teRichViewImageCaption->resize(teRichViewImageCaption->width(), 60);
    DockControl(teRichViewImageCaption, alBottom);

    TeSplitterImageView = new TTeSplitter(PanelViewImageText, alBottom);
    TeSplitterImageView->setObjectName(QStringLiteral("TeSplitterImageView"));
    TeSplitterImageView->SetHeight(3);
    TeSplitterImageView->SetCursor(crVSplit);

    PanelViewImage = new TPanel(PanelViewImageText);
    PanelViewImage->setObjectName(QStringLiteral("PanelViewImage"));
    PanelViewImage->SetColor(kPictureGround);
    PanelViewImage->SetBevelOuter(bvRaised);
    PanelViewImage->SetBevelWidth(1);
    PanelViewImage->SetAlign(alClient);

    ImageViewImage = new TScaledImage(PanelViewImage);
    ImageViewImage->setObjectName(QStringLiteral("ImageViewImage"));
    ImageViewImage->SetAlign(alClient);
    ImageViewImage->SetAutoSize(true);
    ImageViewImage->SetCenter(true);
    ImageViewImage->SetProportional(true);
    ImageViewImage->SetStretch(true);
    ImageViewImage->SetCursor(crHandPoint);
}

bool TFormViewImage::PanZoomMode() const
{
    return ImageViewImage->Cursor() != crHandPoint;
}

void TFormViewImage::FormShow(QObject *)
{
    // The row's name and rowid; the picture itself is read in parts by a
    // worker (TStoredPictureStream) that starts at once, so reading and
    // deciphering go on while the caption is laid out, the window is sized
    // and the decoder takes the first parts.
    TADOQuery &query = *ADOQueryViewImage;
    bool byParts = true;
    try {
        query.Reopen(PictureNameAndRowSql(ImageViewId));
    } catch (const EDatabaseError &) {
        // A table without row ids: the whole row, as the query reads it.
        byParts = false;
        query.Reopen(PictureSql(ImageViewId));
    }
    // The name is taken before the worker starts: the worker reads through
    // the same connection, and each step of the query's row would wait for
    // one of its parts.
    const QString name = query.FieldByName(QStringLiteral("name")).AsString();
    std::unique_ptr<TStoredPictureStream> stream;
    if (byParts && query.RecordCount() > 0 && query.Connection()) {
        try {
            stream = std::make_unique<TStoredPictureStream>(
                *query.Connection(), query.Fields(1).AsString().toLongLong(), ContentKey());
        } catch (const EDatabaseError &) {
            // A value that cannot be read in parts (NULL, a number): read below
            // through the query, as a whole.
        }
    }

    // The caption is laid out at the view's present width; its height is not
    // measured again after the window is resized.
    teRichViewImageCaption->Clear();
    teRichViewImageCaption->AddNL(name, 0, 0);
    teRichViewImageCaption->Format();
    const int captionHeight = CaptionViewHeight(teRichViewImageCaption->DocumentHeight());
    teRichViewImageCaption->setGeometry(teRichViewImageCaption->x(), teRichViewImageCaption->y(),
                                        teRichViewImageCaption->width(), captionHeight);
    BoundsChanged(teRichViewImageCaption);

    WholePicture whole;
    if (!stream && query.RecordCount() > 0) {
        if (byParts)
            query.Reopen(PictureSql(ImageViewId));
        TMemoryStream stored(query.FieldByName(QStringLiteral("img")).AsBytes());
        whole.bytes = DecodeStream(stored, ContentKey())->Bytes();
    }
    TJPEGByteSource &source = stream ? static_cast<TJPEGByteSource &>(*stream) : whole;
    // A read that failed part way ends the decoder with its own message: the
    // database's error is the one to report.
    const auto reportingReadFailure = [&](auto step) {
        try {
            return step();
        } catch (const EJPEGError &) {
            if (stream)
                stream->RethrowFailure();
            throw;
        }
    };

    // Reads the header only; a picture of no bytes is 0 x 0.
    const TJPEGHeader header = reportingReadFailure([&] { return ReadJPEGHeader(source); });
    const QSize full(header.width, header.height);

    TSizeLimits limits;
    limits.min = TeFormViewImage->MinSize();
    limits.max = WorkArea(this).size();
    const QSize size =
        ViewerWindowSize(FullScreenClient(), full, teRichViewImageCaption->height(), limits);
    SetClientSize(size.width(), size.height());

    // The decoded bitmap is kept for the whole opening: zooming and dragging
    // scale and move it, they never decode again. It is decoded into the
    // buffer of the picture shown before, when that has the same size, so
    // that reopening pictures of one size allocates nothing new; a failed
    // decode leaves the shown picture as it was.
    // The block means of the fitted copy are taken from the rows as they are
    // decoded, while they are in the cache, on a thread that follows the
    // decoder (TFitBlocksSink), and the fitted copy from them as they
    // complete: the first painting then only draws it.
    if (full.width() != 0) {
        QImage bitmap = std::move(spareBitmap_); // outlives the sink's thread
        const QSize drawn = ImageViewImage->DrawnSize(full);
        TFitBlocksSink blocks(full,
                              header.grayscale ? QImage::Format_Grayscale8 : QImage::Format_BGR888,
                              BlockFactor(full, drawn), drawn);
        reportingReadFailure([&] { DecodeJPEG(source, TJPEGScale::jsFullSize, bitmap, &blocks); });
        QImage means = blocks.Take();
        spareBitmap_ = ImageViewImage->Picture();
        ImageViewImage->SetPicture(bitmap);
        ImageViewImage->SetBlockMeans(std::move(means), blocks.K(), blocks.TakeFitted());
    }
    Repaint();

    const QPoint place = ViewerPlacement(FullScreenClient(), QSize(Width(), Height()));
    SetBounds(place.x(), place.y(), Width(), Height());

    ImageViewImage->SetCursor(crSizeAll);
    TeButtonMoveImageClick(this);
}

void TFormViewImage::FormResize(QObject *)
{
    ImageViewImage->SetCursor(crSizeAll);
    TeButtonMoveImageClick(this);
    Repaint();
}

void TFormViewImage::TeButtonMoveImageClick(QObject *)
{
    if (ImageViewImage->Cursor() == crHandPoint) {
        TePanelButtonZoom->Show();
        LabelKZoom->Show();
        ImageViewImage->SetCursor(crSizeAll);
        ImageViewImage->SetAutoSize(false);
        // The picture keeps its top-left corner, the panel's inner corner.
        ImageViewImage->SetAlign(alNone);
        ImageViewImage->OnMouseMove = Bind(this, &TFormViewImage::ImageViewImageMouseMove);
        ImageZoom = 100;
        ShowZoom();
    } else {
        TePanelButtonZoom->Hide();
        LabelKZoom->Hide();
        ImageViewImage->SetCursor(crHandPoint);
        ImageViewImage->SetAlign(alClient);
        ImageViewImage->SetAutoSize(true);
        ImageViewImage->OnMouseMove = nullptr;
    }
    Repaint();
}

void TFormViewImage::ShowZoom()
{
    LabelKZoom->SetCaption(QString::number(ImageZoom) + QLatin1Char('%'));
    const QSize size = ZoomedSize(ImageViewImage->Picture().size(), ImageZoom);
    ImageViewImage->SetBounds(ImageViewImage->Left(), ImageViewImage->Top(), size.width(),
                              size.height());
}

void TFormViewImage::ButtonZoomUpClick(QObject *)
{
    ImageZoom = ZoomUp(ImageZoom);
    ShowZoom();
}

void TFormViewImage::ButtonZoomDownClick(QObject *)
{
    ImageZoom = ZoomDown(ImageZoom);
    ShowZoom();
}

void TFormViewImage::ImageViewImageMouseMove(QObject *, TShiftState shift, int, int)
{
    // The screen position, not the event's: the picture moves under the
    // cursor while it is dragged.
    const QPoint p = GetCursorPos();
    if (shift & ssLeft) {
        const int top = DragAxis(PanelViewImage->Height(), ImageViewImage->Height(),
                                 ImageViewImage->Top(), p.y() - ImageMoveY);
        const int left = DragAxis(PanelViewImage->Width(), ImageViewImage->Width(),
                                  ImageViewImage->Left(), p.x() - ImageMoveX);
        ImageViewImage->SetBounds(left, top, ImageViewImage->Width(), ImageViewImage->Height());
    }
    ImageMoveX = p.x();
    ImageMoveY = p.y();
}

} // namespace folistra
