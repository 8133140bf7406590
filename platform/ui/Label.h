#pragma once
// A text label (TLabel). With AutoSize on (the default) it takes exactly the
// size of its caption in its font, at once, whenever the caption or the
// font changes; code can measure Width() right after setting either. The
// caption is plain text; "\r\n" or "\n" breaks a line.

#include "platform/ui/Control.h"

#include <QLabel>

namespace platform {

class TLabel : public QLabel, public TControl {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString &caption);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    // The size the caption needs in the current font.
    QSize TextExtent() const;

protected:
    QSize AdjustedSize(QSize proposed) const override;
    void FontChanged() override;

private:
    void Fit();

    QString caption_;
    bool autoSize_ = true;
};

} // namespace platform
