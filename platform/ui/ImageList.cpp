/*
 * Keeps pictures of one fixed size, each side at least 1, appended in order and found by index.
 * Add scales any picture of another size, ignoring its proportions; Icon reads through Image, so
 * both throw on a bad index.
 */
#include "platform/ui/ImageList.h"

#include "platform/system/EInvalidIndex.h"

#include <QPixmap>

namespace platform {

TImageList::TImageList(int width, int height, QObject *parent)
    : QObject(parent), size_(std::max(1, width), std::max(1, height))
{
}

int TImageList::Add(const QImage &image)
{
    // A 32x16 picture in a 16x16 list is squeezed to 16x16, not cut or padded.
    images_.push_back(image.size() == size_
                          ? image
                          : image.scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

QImage TImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        throw EInvalidIndex();
    return images_[static_cast<size_t>(index)];
}

QIcon TImageList::Icon(int index) const
{
    return QIcon(QPixmap::fromImage(Image(index)));
}

} // namespace platform
