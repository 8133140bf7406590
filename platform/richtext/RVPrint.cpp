#include "platform/richtext/RVPrint.h"

#include "platform/richtext/Printers.h"
#include "platform/richtext/RVRender.h"
#include "platform/richtext/RichView.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>

namespace platform {

namespace {

constexpr double kLayoutDpi = 96.0;

double MmToPx(double mm)
{
    return qMax(0.0, mm) * kLayoutDpi / 25.4;
}

} // namespace

TRVPrint::TRVPrint() : layoutDevice_(1, 1, QImage::Format_RGB32)
{
    // 96 dpi, so that fonts lay out as on screen whatever the printer.
    const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
    layoutDevice_.setDotsPerMeterX(dotsPerMeter);
    layoutDevice_.setDotsPerMeterY(dotsPerMeter);
}

TRVPrint::~TRVPrint() = default;

void TRVPrint::Clear()
{
    pages_.reset();
    ++generation_;
}

int TRVPrint::FormatPages()
{
    Clear();
    if (!source_)
        return 0;
    printer_ = Printers().CreatePrinter();

    // The layout is made last, once everything is in place: a document with
    // a layout lays itself out again at every change of its content, frame
    // or page size, which for a long copy costs more than the pagination.
    auto doc = std::make_unique<QTextDocument>();
    TRVRender::Render(source_->Document(), source_->Style(), *doc);

    const QSizeF paperPt = printer_->pageLayout().fullRectPoints().size();
    const QSizeF paper(paperPt.width() * kLayoutDpi / 72.0, paperPt.height() * kLayoutDpi / 72.0);
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setMargin(0);
    root.setPadding(0);
    root.setLeftMargin(MmToPx(LeftMarginMM));
    root.setRightMargin(MmToPx(RightMarginMM));
    root.setTopMargin(MmToPx(TopMarginMM));
    root.setBottomMargin(MmToPx(BottomMarginMM));
    doc->rootFrame()->setFrameFormat(root);
    doc->setPageSize(paper);
    doc->documentLayout()->setPaintDevice(&layoutDevice_);
    pages_ = std::move(doc);
    ++generation_;
    return PagesCount();
}

int TRVPrint::PagesCount() const
{
    return pages_ ? pages_->pageCount() : 0;
}

QSizeF TRVPrint::PageSize() const
{
    return pages_ ? pages_->pageSize() : QSizeF();
}

void TRVPrint::DrawPage(QPainter &painter, int pageNo, const QRectF &target) const
{
    if (!pages_ || pageNo < 1 || pageNo > PagesCount() || target.isEmpty())
        return;
    const QSizeF page = pages_->pageSize();
    const QRectF view(0, (pageNo - 1) * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / page.width(), target.height() / page.height());
    painter.setClipRect(QRectF(QPointF(0, 0), page));
    painter.translate(0, -view.top());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = view;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    pages_->documentLayout()->draw(&painter, ctx);
    painter.restore();
}

void TRVPrint::Print(const QString &title, int copies, bool collate)
{
    PrintPages(1, PagesCount(), title, copies, collate);
}

void TRVPrint::PrintPages(int first, int last, const QString &title, int copies, bool collate)
{
    if (!printer_)
        printer_ = Printers().CreatePrinter();
    first = qMax(first, 1);
    last = qMin(last, PagesCount());
    if (first > last)
        return;
    copies = qMax(copies, 1);

    // Copies are laid out here, in the order collation asks for, so that
    // printers (and PDF) that cannot repeat a job themselves print them too.
    printer_->setDocName(title);
    printer_->setCopyCount(1);
    printer_->setCollateCopies(collate);
    QPainter painter;
    if (!painter.begin(printer_.get()))
        throw EPrinterError("The printer could not start the job.");
    const QRectF target(QPointF(0, 0), printer_->pageRect(QPrinter::DevicePixel).size());
    bool firstSheet = true;
    auto sheet = [&](int page) {
        if (!firstSheet)
            printer_->newPage();
        firstSheet = false;
        DrawPage(painter, page, target);
    };
    if (collate) {
        for (int c = 0; c < copies; ++c)
            for (int p = first; p <= last; ++p)
                sheet(p);
    } else {
        for (int p = first; p <= last; ++p)
            for (int c = 0; c < copies; ++c)
                sheet(p);
    }
    if (!painter.end())
        throw EPrinterError("The printer could not finish the job.");
}

} // namespace platform
