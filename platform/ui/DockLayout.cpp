/*
 * Keeps each widget's alignment in a dynamic property and computes child geometry on demand.
 * Realign runs AlignOnce, which carves a container's contents rectangle kind by kind and hands
 * each child to Place. Place calls AfterResize, which recurses into the child's SizeChanged or
 * Realign, so layout spreads downward synchronously. Foreign widgets get a DockWatcher that
 * realigns on show, hide and resize. Two global sets mark containers being laid out and those
 * changed during a pass, so re-entrant calls are deferred instead of nested.
 */
#include "platform/ui/DockLayout.h"

#include "platform/ui/Control.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <set>

namespace platform {

namespace {

// Widgets never docked lack this property and count as alNone.
const char *const kAlignProperty = "platform_align";

// Watches a foreign widget: showing and hiding it places its siblings again,
// resizing it places its own aligned children.
class DockWatcher final : public QObject {
public:
    // Parented to the watched widget, so it dies with it; the object name lets EnsureWatched find
    // it.
    explicit DockWatcher(QWidget *watched) : QObject(watched)
    {
        setObjectName(QStringLiteral("platform_dock_watcher"));
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWidget *>(watched);
        switch (event->type()) {
        // These arrive when the widget itself is shown or hidden, which changes the room its
        // aligned siblings get.
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            if (ControlAlign(w) != alNone && w->parentWidget())
                Realign(w->parentWidget());
            break;
        case QEvent::Resize:
            Realign(w);
            break;
        default:
            break;
        }
        // Never consumes an event.
        return false;
    }
};

void EnsureWatched(QWidget *widget)
{
    // TControl widgets get no watcher; AfterResize reaches them through SizeChanged.
    if (!widget || dynamic_cast<TControl *>(widget))
        return;
    // One watcher per widget, so repeated DockControl calls do not stack filters.
    for (QObject *child : widget->children())
        if (child && child->objectName() == QLatin1String("platform_dock_watcher"))
            return;
    new DockWatcher(widget);
}

bool HasAlignedChildren(const QWidget *container)
{
    for (const QObject *o : container->children()) {
        if (o && o->isWidgetType() && ControlAlign(static_cast<const QWidget *>(o)) != alNone)
            return true;
    }
    return false;
}

void Place(QWidget *w, int x, int y, int width, int height)
{
    // When alTop children overfill the room, bottom - top can be negative, e.g. -10; it becomes a
    // height of 0.
    const QRect target(x, y, std::max(0, width), std::max(0, height));
    // Skips an unchanged geometry, yet AfterResize still runs so nested layouts are refreshed.
    if (w->geometry() != target)
        w->setGeometry(target);
    AfterResize(w);
}

void AlignOnce(QWidget *container)
{
    const QRect client = container->contentsRect();
    int left = client.x();
    int top = client.y();
    // For client x = 2 and width 100, right is 102, and an alRight child 20 wide lands at x = 82.
    int right = client.x() + client.width();   // exclusive
    int bottom = client.y() + client.height(); // exclusive

    std::vector<QWidget *> children;
    for (QObject *o : container->children()) {
        if (!o || !o->isWidgetType()) // null while the container is being destroyed
            continue;
        auto *w = static_cast<QWidget *>(o);
        // Windows, hidden widgets and alNone widgets take no room.
        if (!w->isWindow() && !w->isHidden() && ControlAlign(w) != alNone)
            children.push_back(w);
    }
    // The outer loop over kinds and the inner loop in children() order give the placing order. Two
    // alTop children of height 20 land at y 0 and 20, and top becomes 40.
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QWidget *w : children) {
            if (ControlAlign(w) != kind)
                continue;
            switch (kind) {
            case alTop: {
                const int h = w->height();
                Place(w, left, top, right - left, h);
                top += h;
                break;
            }
            case alBottom: {
                const int h = w->height();
                Place(w, left, bottom - h, right - left, h);
                bottom -= h;
                break;
            }
            case alLeft: {
                const int wd = w->width();
                Place(w, left, top, wd, bottom - top);
                left += wd;
                break;
            }
            case alRight: {
                const int wd = w->width();
                Place(w, right - wd, top, wd, bottom - top);
                right -= wd;
                break;
            }
            // alClient consumes no room, so several alClient children share one rectangle.
            case alClient:
                Place(w, left, top, right - left, bottom - top);
                break;
            case alNone:
                break;
            }
        }
    }
}

// g_running holds containers inside Realign; g_again holds those asked to realign during that
// pass.
std::set<QWidget *> g_running;
std::set<QWidget *> g_again;

} // namespace

TAlign ControlAlign(const QWidget *widget)
{
    const QVariant v = widget->property(kAlignProperty);
    return v.isValid() ? static_cast<TAlign>(v.toInt()) : alNone;
}

void DockControl(QWidget *widget, TAlign align)
{
    if (!widget)
        return;
    widget->setProperty(kAlignProperty, static_cast<int>(align));
    EnsureWatched(widget);
    if (QWidget *parent = widget->parentWidget()) {
        EnsureWatched(parent);
        Realign(parent);
    }
}

void Realign(QWidget *container)
{
    if (!container || !HasAlignedChildren(container))
        return;
    if (g_running.count(container)) {
        // A handler changed the layout while it is being placed: place it
        // once more when this pass is done.
        g_again.insert(container);
        return;
    }
    g_running.insert(container);
    // Erases both marks on every exit from Realign, including one by exception.
    struct Done {
        QWidget *c;
        ~Done()
        {
            g_running.erase(c);
            g_again.erase(c);
        }
    } done{container};
    // Bounded: handlers that keep changing sizes must not hang the program.
    for (int pass = 0; pass < 8; ++pass) {
        // If a handler asks again on every pass, the eighth AlignOnce is the last and Done drops
        // the pending request.
        g_again.erase(container);
        AlignOnce(container);
        if (!g_again.count(container))
            break;
    }
}

void AfterResize(QWidget *widget)
{
    if (auto *control = dynamic_cast<TControl *>(widget))
        control->SizeChanged();
    else
        Realign(widget);
}

void BoundsChanged(QWidget *widget)
{
    // Siblings are placed first; that may already reach AfterResize for this widget through Place,
    // and SizeChanged acts only on a changed size.
    if (ControlAlign(widget) != alNone && widget->parentWidget())
        Realign(widget->parentWidget());
    AfterResize(widget);
}

} // namespace platform
