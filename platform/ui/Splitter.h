#pragma once
// A splitter (TSplitter; TTeSplitter is the same class): a thin aligned
// control that the user drags to resize the control aligned just before it
// (for alLeft: the left-aligned control whose right edge touches it; alRight,
// alTop and alBottom alike). While dragged, it keeps that control and the
// room left on the other side at least MinSize (30) pixels; the new size is
// applied when the button is released, and OnMoved runs (guarded). It never
// snaps closed.

#include "platform/ui/Control.h"

#include <QWidget>

class QRubberBand;

namespace platform {

class TSplitter : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TSplitter(QWidget *parent = nullptr, TAlign align = alLeft);

    int MinSize() const { return minSize_; }
    void SetMinSize(int size) { minSize_ = std::max(0, size); }

    // The control the splitter resizes now; nullptr when none touches it.
    QWidget *Neighbour() const;
    // What a drag by `delta` pixels (right or down positive) would make of
    // the neighbour's width or height.
    int SizeAfterDrag(int delta) const;
    // A whole drag by `delta` pixels: resizes the neighbour, then OnMoved.
    void DragBy(int delta);

    TNotifyEvent OnMoved;

protected:
    bool ClickFromMouse() const override { return false; }
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool Horizontal() const; // alLeft / alRight: resizes widths
    int Delta(const QPoint &globalPos) const;
    void Apply(int newSize);

    int minSize_ = 30;
    bool dragging_ = false;
    QPoint start_;
    QRubberBand *band_ = nullptr;
};

using TTeSplitter = TSplitter;

} // namespace platform
