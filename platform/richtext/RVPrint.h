#pragma once
// The print component (TRVPrint): lays a viewer's document out in pages for
// the current printer (Printers.h), counts them, prints all or a range, and
// draws single pages for the preview.
//
// Pages are laid out in screen pixels (96 per inch), as the document's widths
// are, on the printer's paper with the margins given here; drawing scales them
// to the device. Page numbers are 1-based.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;

namespace platform {

class TRichView;

class TRVPrint {
public:
    TRVPrint();
    ~TRVPrint();
    TRVPrint(const TRVPrint &) = delete;
    TRVPrint &operator=(const TRVPrint &) = delete;

    double LeftMarginMM = 20;
    double RightMarginMM = 20;
    double TopMarginMM = 20;
    double BottomMarginMM = 20;

    // The view whose document (in its sheet's look) is printed; not owned.
    void AssignSource(TRichView *source) { source_ = source; }
    TRichView *Source() const { return source_; }

    // Drops the pages (the job); the printer stays.
    void Clear();

    // Lays the source's document out for the current printer and returns the
    // page count (at least 1 with a source; 0 without). Throws EPrinterError
    // when there is no printer; the job is then empty.
    int FormatPages();
    int PagesCount() const;
    // Changes whenever the pages do (formatting, clearing); lets a preview
    // know its drawing is stale.
    int Generation() const { return generation_; }

    // The printer the pages were laid out for (for a print dialog to set up);
    // nullptr before the first successful FormatPages.
    QPrinter *Printer() const { return printer_.get(); }

    // Prints every page / the pages first..last (clamped to the job) as one
    // job with this title, `copies` times (at least once), collated or not.
    // Throws EPrinterError when there is no printer or the job cannot start.
    // With no pages nothing is printed.
    void Print(const QString &title, int copies, bool collate);
    void PrintPages(int first, int last, const QString &title, int copies, bool collate);

    // Size of a page in layout pixels (the paper); empty without pages.
    QSizeF PageSize() const;
    // Draws page pageNo scaled into target (which should have the page's
    // proportions). Pages outside the job draw nothing.
    void DrawPage(QPainter &painter, int pageNo, const QRectF &target) const;

private:
    TRichView *source_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QTextDocument> pages_;
    QImage layoutDevice_;
    int generation_ = 0;
};

} // namespace platform
