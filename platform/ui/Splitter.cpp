/*
 * Resizes the neighbouring aligned control by mouse drag. A press records the start point and
 * shows a rubber band, moves slide the band to the clamped new edge, and the release applies the
 * size through DragBy. Neighbour is searched afresh on each call by touching edges, so the
 * splitter acts on whichever control abuts it at that moment.
 */
#include "platform/ui/Splitter.h"

#include "platform/ui/DockLayout.h"
#include "platform/ui/HandlerGuard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

namespace platform {

TSplitter::TSplitter(QWidget *parent, TAlign align) : QWidget(parent), TControl(this)
{
    // The splitter is 3 pixels thick across its alignment; the other dimension keeps its current
    // value.
    if (align == alLeft || align == alRight) {
        resize(3, height());
        setCursor(Qt::SplitHCursor);
    } else {
        resize(width(), 3);
        setCursor(Qt::SplitVCursor);
    }
    SetAlign(align);
}

bool TSplitter::Horizontal() const
{
    return Align() == alLeft || Align() == alRight;
}

QWidget *TSplitter::Neighbour() const
{
    QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    const TAlign align = Align();
    // Takes the first visible sibling with the same alignment whose near edge meets the splitter's
    // edge exactly; a one-pixel gap finds nothing.
    for (QObject *o : parent->children()) {
        if (!o || !o->isWidgetType() || o == this)
            continue;
        auto *w = static_cast<QWidget *>(o);
        if (w->isHidden() || ControlAlign(w) != align)
            continue;
        const QRect g = w->geometry();
        switch (align) {
        case alLeft:
            if (g.x() + g.width() == x())
                return w;
            break;
        case alRight:
            if (g.x() == x() + width())
                return w;
            break;
        case alTop:
            if (g.y() + g.height() == y())
                return w;
            break;
        case alBottom:
            if (g.y() == y() + height())
                return w;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

int TSplitter::SizeAfterDrag(int delta) const
{
    QWidget *neighbour = Neighbour();
    QWidget *parent = parentWidget();
    if (!neighbour || !parent)
        return 0;
    const bool horizontal = Horizontal();
    const int current = horizontal ? neighbour->width() : neighbour->height();
    // The room the aligned controls of this direction leave must stay at
    // least MinSize.
    int maxSize = (horizontal ? parent->contentsRect().width() : parent->contentsRect().height()) -
                  minSize_;
    for (QObject *o : parent->children()) {
        if (!o || !o->isWidgetType())
            continue;
        auto *w = static_cast<QWidget *>(o);
        const TAlign a = ControlAlign(w);
        if (w->isHidden() || w->isWindow())
            continue;
        if (horizontal && (a == alLeft || a == alRight))
            maxSize -= w->width();
        else if (!horizontal && (a == alTop || a == alBottom))
            maxSize -= w->height();
    }
    maxSize += current;
    const bool grows = Align() == alLeft || Align() == alTop;
    // Dragging right or down grows a left or top neighbour and shrinks a right or bottom one. The
    // minimum is applied last, so it wins when the room left is smaller than MinSize.
    int size = current + (grows ? delta : -delta);
    size = std::min(size, maxSize);
    size = std::max(size, minSize_);
    return size;
}

void TSplitter::Apply(int newSize)
{
    QWidget *neighbour = Neighbour();
    if (!neighbour)
        return;
    // A TControl is resized through its own setters; a plain widget is resized and then reported
    // with BoundsChanged.
    if (auto *control = dynamic_cast<TControl *>(neighbour)) {
        if (Horizontal())
            control->SetWidth(newSize);
        else
            control->SetHeight(newSize);
    } else {
        if (Horizontal())
            neighbour->resize(newSize, neighbour->height());
        else
            neighbour->resize(neighbour->width(), newSize);
        BoundsChanged(neighbour);
    }
}

void TSplitter::DragBy(int delta)
{
    if (!Neighbour())
        return;
    Apply(SizeAfterDrag(delta));
    FireGuarded(OnMoved, this);
}

int TSplitter::Delta(const QPoint &globalPos) const
{
    return Horizontal() ? globalPos.x() - start_.x() : globalPos.y() - start_.y();
}

void TSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(Color()));
}

void TSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !Neighbour())
        return;
    dragging_ = true;
    // Global coordinates keep the delta correct, since the splitter itself does not move during
    // the drag.
    start_ = event->globalPosition().toPoint();
    // Created once, as a child of the parent, so the band can be drawn outside the splitter's own
    // 3 pixels.
    if (!band_)
        band_ = new QRubberBand(QRubberBand::Line, parentWidget());
    band_->setGeometry(geometry());
    band_->show();
}

void TSplitter::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_)
        return;
    // Shows where the splitter will go; the layout changes on release.
    QWidget *neighbour = Neighbour();
    if (!neighbour)
        return;
    // The band moves by the size change the drag would actually make, so it stops at the clamps.
    // For a right or bottom neighbour, growth moves it left or up.
    const int shift = SizeAfterDrag(Delta(event->globalPosition().toPoint())) -
                      (Horizontal() ? neighbour->width() : neighbour->height());
    const bool grows = Align() == alLeft || Align() == alTop;
    const int offset = grows ? shift : -shift;
    band_->setGeometry(geometry().translated(Horizontal() ? offset : 0, Horizontal() ? 0 : offset));
}

void TSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    if (band_)
        band_->hide();
    DragBy(Delta(event->globalPosition().toPoint()));
}

} // namespace platform
