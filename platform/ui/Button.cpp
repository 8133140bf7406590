#include "platform/ui/Button.h"

#include "platform/ui/CaptionFit.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"

#include <QEvent>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

namespace platform {

TTeButton::TTeButton(QWidget *parent) : QPushButton(parent), TControl(this)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { RunGuarded([this] { Click(); }); });
}

void TTeButton::SetGlyph(const QImage &glyph)
{
    setIcon(QIcon(QPixmap::fromImage(glyph)));
    glyphSize_ = glyph.size();
    setIconSize(glyphSize_);
    FitContents();
}

void TTeButton::SetFitCaption(bool fit)
{
    fitCaption_ = fit;
    FitContents();
}

QRect TTeButton::ContentsRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QRect TTeButton::GlyphRoom() const
{
    return ContentsRoom().united(rect().adjusted(1, 1, -1, -1));
}

void TTeButton::FitContents()
{
    // Until the button is shown its style (and with it the room) is not final.
    if (!isVisible())
        return;
    const QRect room = ContentsRoom();
    if (!glyphSize_.isEmpty()) {
        // The style centres the glyph and lets it spread over the padding, so
        // only a glyph larger than the button inside its border is scaled down.
        const QSize glyphRoom = GlyphRoom().size().expandedTo(QSize(1, 1));
        QSize size = glyphSize_;
        if (size.width() > glyphRoom.width() || size.height() > glyphRoom.height())
            size.scale(glyphRoom, Qt::KeepAspectRatio);
        if (size != iconSize())
            setIconSize(size);
    }
    if (fitCaption_ && !text().isEmpty())
        FitCaptionFont(this, text(), width() - room.width());
}

void TTeButton::showEvent(QShowEvent *event)
{
    QPushButton::showEvent(event);
    FitContents();
}

void TTeButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    FitContents();
}

void TTeButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        FitContents();
}

void TTeButton::Click()
{
    if (modalResult_ != 0)
        if (auto *form = qobject_cast<TForm *>(window()))
            form->SetModalResult(modalResult_);
    if (OnClick)
        OnClick(this);
}

} // namespace platform
