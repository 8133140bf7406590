#pragma once
// The print preview (roles TRVPrintPreview and the skinned
// TteRVPrintPreview): shows one page of a TRVPrint at a time, the whole page
// fitted into the widget and centred. Draws a page only while the print
// component holds pages. Page numbers are 1-based; nothing throws.

#include <QColor>
#include <QFrame>
#include <QPixmap>

#include <memory>

namespace platform {

class TRVPrint;

class TRVPrintPreview : public QFrame {
    Q_OBJECT
public:
    explicit TRVPrintPreview(QWidget *parent = nullptr);

    // The print component shown, shared with its window: the preview keeps
    // it alive as long as it shows it.
    void SetRVPrint(std::shared_ptr<TRVPrint> print);
    // The same, borrowed from a caller that outlives the preview.
    void SetRVPrint(TRVPrint *print);
    TRVPrint *RVPrint() const { return print_; }

    // Pages of the print component (0 without one).
    int PagesCount() const;
    int PageNo() const { return page_; }
    // Goes to a page, clamped to 1..PagesCount() (1 when there are none).
    void SetPageNo(int page);
    void First() { SetPageNo(1); }
    void Prev() { SetPageNo(page_ - 1); }
    void Next() { SetPageNo(page_ + 1); }
    void Last() { SetPageNo(PagesCount()); }

    // Recomputes the zoom for the current pages (the whole page fits) and
    // repaints; call after the print component formatted anew.
    void UpdateZoom();
    // Where the current page is drawn, in widget coordinates; empty when no
    // page is shown.
    QRect PageRect() const;

    QColor Color() const { return color_; }
    void SetColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    TRVPrint *print_ = nullptr;
    std::shared_ptr<TRVPrint> sharedPrint_; // holds print_ when it is shared
    int page_ = 1;
    QColor color_ = QColor(128, 128, 128);
    QPixmap cache_;
    int cachedPage_ = 0;
    int cachedGeneration_ = -1;
};

// The skinned preview of the reader: the same behaviour.
class TteRVPrintPreview : public TRVPrintPreview {
    Q_OBJECT
public:
    using TRVPrintPreview::TRVPrintPreview;
};

} // namespace platform
