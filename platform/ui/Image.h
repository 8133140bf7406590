#pragma once
// A picture control (TImage). Its picture is a QImage (the old bitmap),
// drawn at the place ImageDestRect() gives:
//  - Stretch: scaled to the control (with Proportional: as large as fits,
//    proportions kept);
//  - Proportional alone: only pictures larger than the control are
//    reduced, proportions kept;
//  - otherwise at its own size;
//  - Center centres that rectangle, else it starts at the top-left corner.
// AutoSize makes the control take the picture's size when a picture is set
// (not along the side an alignment fixes; an alClient control keeps its
// size). The picture is owned by the control.

#include "platform/ui/Control.h"

#include <QImage>
#include <QWidget>

namespace platform {

class TImage : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    const QImage &Picture() const { return picture_; }
    // A null image clears the picture.
    void SetPicture(const QImage &picture);
    void ClearPicture() { SetPicture(QImage()); }

    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    bool Center() const { return center_; }
    void SetCenter(bool on);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool on);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    // Where a picture of `picture` size is drawn in a control of `client`
    // size.
    static QRect ImageDestRect(QSize picture, QSize client, bool stretch, bool proportional,
                               bool center);
    QRect DestRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    QSize AdjustedSize(QSize proposed) const override;

private:
    void Fit();

    QImage picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
    bool autoSize_ = false;
};

} // namespace platform
