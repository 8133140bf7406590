/*
 * Shows one page of a print component, fitted and centred in the frame with a gap and a drop
 * shadow. PageRect computes where the page goes from the component's page size and the frame's
 * contents. paintEvent draws the page through the component into a cached pixmap and redraws it
 * only when the page number, the component's generation or the target size changes. UpdateZoom
 * drops that cache and clamps the page number after the pages change or the widget is resized.
 */
#include "platform/richtext/RVPrintPreview.h"

#include "platform/richtext/RVPrint.h"

#include <QPainter>

namespace platform {

namespace {

constexpr int kGap = 10;    // space around the page
constexpr int kShadow = 4;

} // namespace

TRVPrintPreview::TRVPrintPreview(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
}

void TRVPrintPreview::SetRVPrint(std::shared_ptr<TRVPrint> print)
{
    // The raw overload runs first because it resets sharedPrint_; storing the shared pointer
    // afterwards keeps it from being dropped at once.
    SetRVPrint(print.get());
    sharedPrint_ = std::move(print);
}

void TRVPrintPreview::SetRVPrint(TRVPrint *print)
{
    sharedPrint_.reset();
    print_ = print;
    UpdateZoom();
}

int TRVPrintPreview::PagesCount() const
{
    return print_ ? print_->PagesCount() : 0;
}

void TRVPrintPreview::SetPageNo(int page)
{
    page = qBound(1, page, qMax(1, PagesCount()));
    if (page == page_)
        return;
    page_ = page;
    update();
}

void TRVPrintPreview::UpdateZoom()
{
    cache_ = QPixmap();
    cachedPage_ = 0;
    // The page number is clamped anew because the new pages may be fewer than before.
    page_ = qBound(1, page_, qMax(1, PagesCount()));
    update();
}

void TRVPrintPreview::SetColor(const QColor &color)
{
    color_ = color;
    update();
}

QRect TRVPrintPreview::PageRect() const
{
    if (PagesCount() == 0)
        return {};
    const QSizeF page = print_->PageSize();
    // The gap is kept on each side and the shadow's width is also taken off the right and bottom,
    // so the shadow stays inside the frame.
    const QRect area = contentsRect().adjusted(kGap, kGap, -kGap - kShadow, -kGap - kShadow);
    if (page.isEmpty() || area.isEmpty())
        return {};
    // A 794×1123 page in a 400×500 area scales by 500/1123, giving about 354×500, centred with its
    // left edge 23 pixels into the area.
    const QSize fitted = page.scaled(area.size(), Qt::KeepAspectRatio).toSize();
    const QPoint at(area.left() + (area.width() - fitted.width()) / 2,
                    area.top() + (area.height() - fitted.height()) / 2);
    return QRect(at, fitted);
}

void TRVPrintPreview::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    UpdateZoom();
}

void TRVPrintPreview::paintEvent(QPaintEvent *e)
{
    {
        // The painter lives in an inner scope so that it is finished before QFrame::paintEvent
        // opens its own to draw the box frame.
        QPainter p(this);
        p.fillRect(contentsRect(), color_);
        const QRect r = PageRect();
        if (!r.isEmpty()) {
            // Drawing a page lays text out again: keep the last one drawn.
            if (cachedPage_ != page_ || cachedGeneration_ != print_->Generation()
                || cache_.size() != r.size()) {
                cache_ = QPixmap(r.size());
                cache_.fill(Qt::white);
                QPainter pp(&cache_);
                pp.setRenderHint(QPainter::Antialiasing);
                pp.setRenderHint(QPainter::SmoothPixmapTransform);
                print_->DrawPage(pp, page_, QRectF(QPointF(0, 0), QSizeF(r.size())));
                cachedPage_ = page_;
                cachedGeneration_ = print_->Generation();
            }
            // The shadow is filled first and the page drawn over it, so only its bottom-right
            // offset shows.
            p.fillRect(r.translated(kShadow, kShadow), QColor(64, 64, 64));
            p.drawPixmap(r.topLeft(), cache_);
            p.setPen(Qt::black);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    QFrame::paintEvent(e);
}

} // namespace platform
