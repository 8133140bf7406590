// The main window's picture strip: up to three of the section's pictures
// stacked in the picture column, each decoded at the scale the column needs,
// shown stretched at once and then replaced by a resampled copy of the
// slot's exact size; paging and picture clicks. The arithmetic is in
// StripLayout.h.

#include "catalog/UnitUser.h"

#include "catalog/CatalogSettings.h"
#include "catalog/StripGlyphs.h"
#include "catalog/StripLayout.h"
#include "catalog/tmcolors.h"

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/jpeg/TJPEGImage.h"
#include "platform/system/Screen.h"

#include <QScopedValueRollback>

namespace vitrane {

using namespace platform;

namespace {

constexpr int kImageBackWidth = 201;
constexpr int kPagingBarHeight = 45;

TTeButton *PagingButton(QWidget *bar, bool right)
{
    auto *button = new TTeButton(bar);
    button->SetBounds(0, 12, 46, 25);
    button->SetCursor(crHandPoint);
    button->SetGlyph(StripButtonGlyph(right));
    // The skin's theme object for the button's look.
    button->setObjectName(right ? QStringLiteral("ButtonImgRight")
                                : QStringLiteral("ButtonImgLeft"));
    return button;
}

// A focused button that gets disabled loses the focus, and Qt hands it on
// to the next control in the tab order, often the tree, which keeps the
// arrow keys for itself. The window takes it instead, so that the arrow keys
// keep paging.
void SetPagingEnabled(TTeButton *button, bool enabled, QWidget *window)
{
    if (!enabled && button->hasFocus())
        window->setFocus();
    button->SetEnabled(enabled);
}

} // namespace

void TFormUser::BuildPictureColumn()
{
    PanelImageButtons = new TPanel(PanelImage);
    PanelImageButtons->resize(178, kPagingBarHeight);
    PanelImageButtons->SetColor(clBlack);
    PanelImageButtons->SetAlign(alBottom);
    TeButtonPrevImage = PagingButton(PanelImageButtons, false);
    TeButtonPrevImage->OnClick = Bind(this, &TFormUser::PrevImage);
    TeButtonNextImage = PagingButton(PanelImageButtons, true);
    TeButtonNextImage->OnClick = Bind(this, &TFormUser::NextImage);
    PanelImageButtons->OnResize = Bind(this, &TFormUser::PanelImageButtonsResize);
    PanelImageButtonsResize(this);

    PanelImageView = new TPanel(PanelImage);
    PanelImageView->resize(178, 465);
    PanelImageView->SetColor(clBlack);
    PanelImageView->SetAlign(alClient);

    ImageBack = new TImage(PanelImageView);
    ImageBack->SetBounds(ImageBackLeft(178, kImageBackWidth), 0, kImageBackWidth, 465);

    const std::array<void (TFormUser::*)(QObject *), 3> clicks = {
        &TFormUser::Image11Click, &TFormUser::Image22Click, &TFormUser::Image33Click};
    std::array<TPanel *, 3> panels{};
    std::array<TImage *, 3> images{};
    for (int i = 0; i < kStripSlots; ++i) {
        auto *panel = new TPanel(PanelImageView);
        panel->SetColor(clBlack);
        panel->SetBevelOuter(bvRaised);
        panel->SetBevelInner(bvLowered);
        panel->SetBevelWidth(1);
        panel->Hide();
        auto *image = new TImage(panel);
        image->SetAlign(alClient); // inside the two bevels
        image->SetStretch(true);
        image->SetCenter(true);
        image->SetCursor(crHandPoint);
        image->OnClick = Bind(this, clicks[static_cast<size_t>(i)]);
        panels[static_cast<size_t>(i)] = panel;
        images[static_cast<size_t>(i)] = image;
    }
    Panel11 = panels[0];
    Panel22 = panels[1];
    Panel33 = panels[2];
    Image11 = images[0];
    Image22 = images[1];
    Image33 = images[2];

    PanelImageView->OnResize = Bind(this, &TFormUser::PanelImageViewResize);
}

void TFormUser::ImageView()
{
    for (TPanel *panel : SlotPanels())
        panel->Hide();
    long long used = 0;

    TADOQuery *query = ADOQueryImage;
    // Before the first section (and after a picture query that failed to
    // open) there is nothing to show.
    if (!query->Active() || query->RecordCount() == 0) {
        SetPagingEnabled(TeButtonPrevImage, false, this);
        SetPagingEnabled(TeButtonNextImage, false, this);
        return;
    }

    query->First();
    if (TopImageNo > 1)
        query->MoveBy(TopImageNo - 1); // stops at the last row
    // The pictures this fill may show are read and decoded ahead, all at
    // once; the slots below take them in order and do the rest as before.
    // Moving the query's cursor reads nothing, so its rows stay unread.
    TStripPictureLoader *loader = StripLoader();
    const bool ahead = loader
                       && loader->Start(query->SQL().Text(),
                                        StripRows(query->RecNo(), query->RecordCount(), WalkBackward),
                                        PanelImageView->Width(), PanelImageView->Height());
    for (int slot = 1; slot <= kStripSlots; ++slot) {
        if (slot > 1) {
            if (!WalkBackward && query->RecNo() != query->RecordCount())
                query->Next();
            else if (WalkBackward && query->RecNo() != 1)
                query->Prior();
            else
                break;
        }
        TStripPicture picture;
        if (ahead)
            picture = loader->Take(slot - 1);
        const TSlotResult result = FillPictureSlot(slot, used, ahead ? &picture : nullptr);
        if (result != TSlotResult::Next && ahead)
            loader->Drop(slot); // the slots below stay hidden
        if (result == TSlotResult::EndFill)
            return; // the buttons keep their states
        if (result == TSlotResult::Stop)
            break;
    }

    PanelImageView->Repaint();

    const TPagingButtons buttons =
        PagingButtonsAfterFill(query->RecNo(), query->RecordCount(), TopImageNo);
    SetPagingEnabled(TeButtonNextImage, buttons.nextEnabled, this);
    SetPagingEnabled(TeButtonPrevImage, buttons.prevEnabled, this);
}

TStripPictureLoader *TFormUser::StripLoader()
{
    if (!ADOConnectionUser->Connected())
        return nullptr;
    const QString file = ADOConnectionUser->FileName();
    if (!StripPictures || StripPictures->FileName() != file) {
        StripPictures.reset();
        try {
            StripPictures = std::make_unique<TStripPictureLoader>(*ADOConnectionUser);
        } catch (const std::exception &) {
            return nullptr; // the strip reads its pictures itself
        }
    }
    return StripPictures.get();
}

TFormUser::TSlotResult TFormUser::FillPictureSlot(int slot, long long &used, TStripPicture *ahead)
{
    const int v = PanelImageView->Width();
    const int hv = PanelImageView->Height();

    // A worker's picture stands in for the reading and decoding below; where
    // it has none, the slot reads and decodes it here, as it always did.
    if (ahead && !ahead->read)
        ahead = nullptr;
    TJPEGImage jpeg;
    int width = 0;
    int height = 0;
    if (ahead) {
        if (ahead->headerError)
            std::rethrow_exception(ahead->headerError);
        width = ahead->width;
        height = ahead->height;
    } else {
        jpeg.LoadFromBytes(ADOQueryImage->FieldByName(QStringLiteral("img")).AsBytes());
        if (jpeg.Width() != 0)
            jpeg.SetScale(DecodeScaleFor(jpeg.Width(), v));
        width = jpeg.Width();
        height = jpeg.Height();
    }
    if (width == 0)
        return TSlotResult::EndFill; // a field without bytes

    TSlotSize size = FitToPanelWidth(width, height, v);
    used = UsedHeightAfter(used, size.height);
    bool last = false;
    if (used >= hv) {
        if (slot > 1) {
            // Never decoded; the cursor goes back to the last picture shown.
            if (WalkBackward)
                ADOQueryImage->Next();
            else
                ADOQueryImage->Prior();
            return TSlotResult::Stop;
        }
        size = FitToPanelHeight(width, height, hv);
        last = true;
    }

    const auto index = static_cast<size_t>(slot - 1);
    TPanel *panel = SlotPanels()[index];
    TImage *image = SlotImages()[index];
    int top = kSlotGap;
    if (slot > 1) {
        const TPanel *above = SlotPanels()[index - 1];
        top = NextSlotTop(above->Top(), above->Height());
    }
    panel->Show();
    // The image control follows at once: its alignment puts it inside the
    // bevels, 4 px narrower and lower than the slot.
    panel->SetBounds(SlotLeft(v, size.width), top, size.width, size.height);

    // The stretched picture goes on screen before the slower resampling.
    if (ahead && !ahead->decoded) {
        // The worker stopped before decoding: this fill had dropped the slot.
        jpeg.LoadFromBytes(ADOQueryImage->FieldByName(QStringLiteral("img")).AsBytes());
        jpeg.SetScale(ahead->scale);
        ahead = nullptr;
    }
    if (ahead && ahead->decodeError)
        std::rethrow_exception(ahead->decodeError);
    image->SetPicture(ahead ? ahead->bitmap : jpeg.Bitmap());
    image->Repaint();

    // A failed resampling (an enlargement too large, a zero size) leaves the
    // stretched picture; nothing is reported.
    const QSize control(image->Width(), image->Height());
    try {
        const QImage smooth = ahead && ahead->smoothSize == control
                                  ? ahead->smooth
                                  : ResampleBitmap(image->Picture(), control.width(),
                                                   control.height());
        if (!smooth.isNull())
            image->SetPicture(smooth);
    } catch (const std::exception &) {
    }
    return last ? TSlotResult::Stop : TSlotResult::Next;
}

void TFormUser::PrevImage(QObject *)
{
    if (!TeButtonPrevImage->isEnabled())
        return;
    TopImageNo = PrevPageTop(TopImageNo, WalkBackward, ShownSlots());
    WalkBackward = true;
    ImageView();
}

void TFormUser::NextImage(QObject *)
{
    if (!TeButtonNextImage->isEnabled())
        return;
    const int count = ADOQueryImage->Active() ? ADOQueryImage->RecordCount() : 0;
    TopImageNo = NextPageTop(TopImageNo, WalkBackward, ShownSlots(), count);
    WalkBackward = false;
    ImageView();
}

int TFormUser::ShownSlots() const
{
    if (Panel33->Visible())
        return 3;
    if (Panel22->Visible())
        return 2;
    return Panel11->Visible() ? 1 : 0;
}

void TFormUser::PanelImageViewResize(QObject *)
{
    ImageBack->SetBounds(ImageBackLeft(PanelImageView->Width(), ImageBack->Width()), 0,
                         ImageBack->Width(), PanelImageView->Height());
    if (!stripHeld_)
        ImageView();
}

bool TFormUser::ChangeColumnsHoldingStrip(const std::function<void()> &change)
{
    const QSize before = PanelImageView->size();
    {
        const QScopedValueRollback<bool> hold(stripHeld_, true);
        change();
    }
    return PanelImageView->size() != before;
}

void TFormUser::PanelImageButtonsResize(QObject *)
{
    const TPagingButtonLefts lefts = PagingButtonLefts(
        PanelImageButtons->Width(), TeButtonPrevImage->Width(), TeButtonNextImage->Width());
    TeButtonPrevImage->SetLeft(lefts.prev);
    TeButtonNextImage->SetLeft(lefts.next);
}

void TFormUser::Image11Click(QObject *)
{
    const bool bothCollapsed = !TeCheckBoxShowTree->Checked() && !TeCheckBoxShowText->Checked();
    // One click, one fill (and so one error box at most), however many
    // columns change.
    const bool resized = ChangeColumnsHoldingStrip([&] {
        TeCheckBoxShowTree->SetChecked(bothCollapsed);
        TeCheckBoxShowText->SetChecked(bothCollapsed);
    });
    if (resized)
        ImageView();
}

void TFormUser::Image22Click(QObject *)
{
    ClickPicture(2);
}

void TFormUser::Image33Click(QObject *)
{
    ClickPicture(3);
}

void TFormUser::ClickPicture(int slot)
{
    const int count = ADOQueryImage->Active() ? ADOQueryImage->RecordCount() : 0;
    TopImageNo = ClickedSlotTop(TopImageNo, WalkBackward, slot, count);
    // The collapsing columns widen the picture panel; the strip is filled
    // once from the new first picture, also when both were collapsed already
    // and no resize follows.
    ChangeColumnsHoldingStrip([this] {
        TeCheckBoxShowTree->SetChecked(false);
        TeCheckBoxShowText->SetChecked(false);
    });
    ImageView();
}

} // namespace vitrane
