#pragma once
// An image list (TImageList): pictures of one size, by index, for menu items
// and buttons. A picture of another size is scaled to the list's size when
// added. Icon() throws EInvalidIndex outside 0..Count()-1.

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSize>

#include <vector>

namespace platform {

class TImageList : public QObject {
    Q_OBJECT
public:
    TImageList(int width, int height, QObject *parent = nullptr);

    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }
    int Count() const { return static_cast<int>(images_.size()); }

    // Appends a picture and returns its index.
    int Add(const QImage &image);
    QImage Image(int index) const;
    QIcon Icon(int index) const;

private:
    QSize size_;
    std::vector<QImage> images_;
};

} // namespace platform
