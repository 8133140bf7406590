#pragma once
// The picture viewer: one picture of the book with its name beneath, in fit
// mode (scaled into the window, proportions kept) or in pan/zoom mode (25 to
// 250 % of its own size, dragged with the left button). A caller writes the
// picture's img.id into ImageViewId and shows the window modally. Created
// once at start-up, hidden until a command shows it.
//
// The mode is carried by the picture's cursor: the hand is fit mode, the
// four-headed arrow pan/zoom mode. The screen size (SM_CXFULLSCREEN,
// SM_CYFULLSCREEN) and the cursor position come from the screen seam
// (platform/system/SystemMetrics.h).

#include "platform/richtext/RVStyle.h"
#include "platform/richtext/RichView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScaledImage.h"
#include "platform/ui/Splitter.h"

#include <memory>

namespace platform {
class TADOQuery;
} // namespace platform

namespace folistra {

class TFormViewImage : public platform::TForm {
    Q_OBJECT
public:
    // The query uses the welcome window's connection when it exists.
    TFormViewImage();

    platform::TTeForm *TeFormViewImage;
    // --- button bar ---------------------------------------------------------
    platform::TTePanel *TePanelButtonsUser;
    platform::TTeButton *TeButtonMoveImage;
    platform::TTePanel *TePanelButtonZoom;
    platform::TTeButton *TeButtonZoomPlus;
    platform::TTeButton *TeButtonZoomMinus;
    platform::TLabel *LabelKZoom;
    platform::TTeButton *TeButtonClose;
    // --- picture and caption --------------------------------------------------
    platform::TPanel *PanelViewImageText;
    platform::TteRichView *teRichViewImageCaption;
    platform::TTeSplitter *TeSplitterImageView;
    platform::TPanel *PanelViewImage;
    platform::TScaledImage *ImageViewImage;
    // --- components ---------------------------------------------------------
    platform::TADOQuery *ADOQueryViewImage;
    // The caption view's style sheet is the main window's RVStyleImageCaption;
    // a viewer made without a main window keeps this one ("Normal text", Arial 8).
    std::shared_ptr<platform::TRVStyle> OwnCaptionStyle;

    // OnShow: loads the picture ImageViewId names, sizes and places the
    // window, and ends in fit mode. Throws platform::EDatabaseError and
    // platform::EJPEGError (the window then opens with what was done).
    void FormShow(QObject *sender);
    // OnResize: back to fit mode.
    void FormResize(QObject *sender);
    // Switches between fit and pan/zoom mode.
    void TeButtonMoveImageClick(QObject *sender);
    // One zoom step up or down, within 25 to 250 %.
    void ButtonZoomUpClick(QObject *sender);
    void ButtonZoomDownClick(QObject *sender);
    // Pan/zoom mode: drags the picture while the left button is down.
    void ImageViewImageMouseMove(QObject *sender, platform::TShiftState shift, int x, int y);

    // Whether the picture is in pan/zoom mode.
    bool PanZoomMode() const;

private:
    void BuildButtonBar();
    void BuildPictureArea();
    void ShowZoom();

    // The buffer of the picture shown before the present one (see FormShow).
    QImage spareBitmap_;
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormViewImage *FormViewImage;
// img.id of the picture the next opening shows; callers set it before showing.
extern int ImageViewId;
// Pan/zoom mode's zoom in percent (100 at each entry to the mode).
extern int ImageZoom;
// The cursor's screen position at the last mouse move over the picture in
// pan/zoom mode.
extern int ImageMoveX;
extern int ImageMoveY;

} // namespace folistra
