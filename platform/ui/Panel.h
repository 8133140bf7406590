#pragma once
// A panel (TPanel; TTePanel is the same class): a container with a colour,
// optional bevels and border, in which aligned children are docked
// (DockLayout.h) inside the bevels. Unlike the old default, a panel has no
// bevel until one is set.

#include "platform/ui/Control.h"

#include <QFrame>

namespace platform {

enum TBevelCut { bvNone, bvLowered, bvRaised };
enum TBorderStyle { bsNone, bsSingle };

class TPanel : public QFrame, public TControl {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);

    TBevelCut BevelOuter() const { return outer_; }
    TBevelCut BevelInner() const { return inner_; }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelOuter(TBevelCut cut);
    void SetBevelInner(TBevelCut cut);
    void SetBevelWidth(int width);
    // bsSingle: a 1-pixel line around the panel, outside the bevels.
    void SetBorderStyle(TBorderStyle style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateMargins();

    QString caption_;
    TBevelCut outer_ = bvNone;
    TBevelCut inner_ = bvNone;
    int bevelWidth_ = 1;
    TBorderStyle border_ = bsNone;
};

using TTePanel = TPanel;

} // namespace platform
