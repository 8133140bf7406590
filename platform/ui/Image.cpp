/*
 * Draws a picture at the rectangle ImageDestRect works out from the control's size and the
 * Stretch, Proportional and Center switches. Each switch repaints, and setting the picture or
 * AutoSize also refits the control's size through AdjustedSize.
 */
#include "platform/ui/Image.h"

#include <QPainter>

namespace platform {

TImage::TImage(QWidget *parent) : QWidget(parent), TControl(this) {}

void TImage::SetPicture(const QImage &picture)
{
    picture_ = picture;
    Fit();
    update();
}

void TImage::SetStretch(bool on)
{
    stretch_ = on;
    update();
}

void TImage::SetCenter(bool on)
{
    center_ = on;
    update();
}

void TImage::SetProportional(bool on)
{
    proportional_ = on;
    update();
}

void TImage::SetAutoSize(bool on)
{
    autoSize_ = on;
    Fit();
}

// Re-sets the unchanged bounds so that AdjustedSize can give the control the picture's size;
// without a picture the size stays.
void TImage::Fit()
{
    if (autoSize_ && !picture_.isNull())
        SetBounds(Left(), Top(), Width(), Height());
}

QSize TImage::AdjustedSize(QSize proposed) const
{
    if (!autoSize_ || picture_.isNull())
        return proposed;
    QSize size = proposed;
    const TAlign align = Align();
    // Only the sides the alignment leaves free take the picture's size: alLeft takes its width and
    // keeps the proposed height, and alClient keeps both.
    if (align == alNone || align == alLeft || align == alRight)
        size.setWidth(picture_.width());
    if (align == alNone || align == alTop || align == alBottom)
        size.setHeight(picture_.height());
    return size;
}

QRect TImage::ImageDestRect(QSize picture, QSize client, bool stretch, bool proportional,
                            bool center)
{
    int w = picture.width();
    int h = picture.height();
    const int cw = client.width();
    const int ch = client.height();
    // A picture is scaled when stretched, or when it is proportional and larger than the control
    // on either side.
    if (stretch || (proportional && (w > cw || h > ch))) {
        // A picture with a zero side cannot keep proportions, so it fills the control like a plain
        // stretch.
        if (proportional && w > 0 && h > 0) {
            // As large as fits, proportions kept; the fractions are dropped.
            const double aspect = static_cast<double>(w) / h;
            // Wide pictures fit the width first and tall ones the height, then shrink again if the
            // other side overflows: 200x100 in 100x100 gives aspect 2, so w = 100 and h = 50.
            if (w > h) {
                w = cw;
                h = static_cast<int>(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = static_cast<int>(ch * aspect);
                }
            } else {
                h = ch;
                w = static_cast<int>(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = static_cast<int>(cw / aspect);
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    QRect r(0, 0, w, h);
    // Integer halves of the spare room: 100x50 in 100x100 moves down 25. An unscaled picture
    // larger than the control gets negative offsets and is cut on every side.
    if (center)
        r.translate((cw - w) / 2, (ch - h) / 2);
    return r;
}

QRect TImage::DestRect() const
{
    return ImageDestRect(picture_.size(), size(), stretch_, proportional_, center_);
}

void TImage::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(DestRect(), picture_);
}

} // namespace platform
