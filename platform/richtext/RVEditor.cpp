/*
 * Builds a hidden print-buffer view and appends images to its document as PNG pictures.
 */
#include "platform/richtext/RVEditor.h"

#include <QBuffer>

namespace platform {

TRichViewEdit::TRichViewEdit(QWidget *parent) : TRichView(parent)
{
    setVisible(false);
}

bool TRichViewEdit::AddPictureEx(const QString &, const QImage &image, int paraNo, TRVVAlign valign)
{
    if (image.isNull())
        return false;
    TRVPicture pic;
    QBuffer buffer(&pic.Data);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded as PNG into the picture's bytes through the buffer. If encoding fails,
    // false is returned and nothing is added.
    if (!image.save(&buffer, "PNG"))
        return false;
    pic.Format = TRVPictureFormat::Png;
    // The size is the image's own in pixels, so the picture is shown unscaled.
    pic.Width = image.width();
    pic.Height = image.height();
    pic.VAlign = valign;
    Document().AddPicture(pic, paraNo);
    return true;
}

} // namespace platform
