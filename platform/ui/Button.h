#pragma once
// The skinned button (TTeButton): caption, glyph, hint, enabled, OnClick.
// A click runs OnClick guarded; Click() runs it directly. A button with a
// ModalResult sets it on its window first (closing a modal window).
// Disabled buttons take no clicks. A glyph larger than the button inside its
// border is drawn scaled down to fit (padding does not shrink it: the style
// centres it over the padding), and a button told to fit its caption shrinks
// its font until the caption fits.

#include "platform/ui/Control.h"

#include <QImage>
#include <QPushButton>

namespace platform {

class TTeButton : public QPushButton, public TControl {
    Q_OBJECT
public:
    explicit TTeButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    void SetGlyph(const QImage &glyph);
    // Shrinks the caption's font, a pixel at a time, until the caption fits
    // the contents rectangle; applied whenever the button is shown, resized
    // or restyled, since the room depends on the style.
    void SetFitCaption(bool fit);
    // What the style leaves for caption and glyph inside border and padding.
    QRect ContentsRoom() const;
    // What a glyph may fill: the button inside its border, padding included.
    QRect GlyphRoom() const;
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // What a click does, run directly.
    void Click();

protected:
    bool ClickFromMouse() const override { return false; }
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FitContents();

    int modalResult_ = 0;
    QSize glyphSize_;
    bool fitCaption_ = false;
};

} // namespace platform
