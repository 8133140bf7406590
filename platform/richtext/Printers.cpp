/*
 * Holds two process-wide hooks, each in a function-local static created on first use. The first is
 * the printer source: it is owned, defaults lazily to the system's printers and is replaced by
 * SetPrinters. The second is the dialog runner: it is not owned and falls back to a static Qt
 * runner when unset. TQtPrintDialogRunner copies a TPrintDialog's options, bounds, copies and
 * collation into a QPrintDialog and its printer, then copies the user's choices back.
 */
#include "platform/richtext/Printers.h"

#include "platform/richtext/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace platform {

namespace {

const char *const kNoPrinter = "No printer is installed.";

// Replacing this pointer destroys the previous source. A reference got from Printers() therefore
// stays usable only until the next SetPrinters.
std::unique_ptr<TPrinterSource> &Current()
{
    static std::unique_ptr<TPrinterSource> source;
    return source;
}

TPrintDialogRunner *&CurrentDialogs()
{
    static TPrintDialogRunner *runner = nullptr;
    return runner;
}

} // namespace

std::unique_ptr<QPrinter> TSystemPrinterSource::CreatePrinter()
{
    // The default printer is tried first, then the first printer installed.
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty())
            throw EPrinterError(kNoPrinter);
        info = all.first();
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // A printer that Qt cannot set up counts as no printer at all.
    if (!printer->isValid())
        throw EPrinterError(kNoPrinter);
    // Full-page mode puts the page origin at the paper's corner rather than at the printable area.
    printer->setFullPage(true);
    return printer;
}

std::unique_ptr<QPrinter> TPdfPrinterSource::CreatePrinter()
{
    // No printer needs to exist here: output goes to the given file as A4 PDF.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file_);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(true);
    return printer;
}

std::unique_ptr<QPrinter> TNoPrinterSource::CreatePrinter()
{
    throw EPrinterError(kNoPrinter);
}

TPrinterSource &Printers()
{
    auto &source = Current();
    // The system source is also recreated here after SetPrinters(nullptr).
    if (!source)
        source = std::make_unique<TSystemPrinterSource>();
    return *source;
}

void SetPrinters(std::unique_ptr<TPrinterSource> source)
{
    Current() = std::move(source);
}

bool TQtPrintDialogRunner::Run(TPrintDialog &dialog, QPrinter &printer, QWidget *parent)
{
    QPrintDialog box(&printer, parent);
    QAbstractPrintDialog::PrintDialogOptions options;
    // The caller's option bits choose what the dialog offers. Collation and the page-size setting
    // are always offered.
    options.setFlag(QAbstractPrintDialog::PrintToFile, dialog.Options & poPrintToFile);
    options.setFlag(QAbstractPrintDialog::PrintPageRange, dialog.Options & poPageNums);
    options.setFlag(QAbstractPrintDialog::PrintSelection, dialog.Options & poSelection);
    options |= QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
    box.setOptions(options);
    box.setMinMax(dialog.MinPage, dialog.MaxPage);
    box.setFromTo(dialog.FromPage, dialog.ToPage);
    // These are set before exec so the dialog opens showing the program's values. A Copies value
    // of 0 or below is shown as 1.
    printer.setCopyCount(qMax(1, dialog.Copies));
    printer.setCollateCopies(dialog.Collate);
    if (box.exec() != QDialog::Accepted)
        return false;
    // Qt's AllPages and CurrentPage both fall to the default and become prAllPages.
    switch (box.printRange()) {
    case QAbstractPrintDialog::PageRange:
        dialog.PrintRange = prPageNums;
        dialog.FromPage = box.fromPage();
        dialog.ToPage = box.toPage();
        break;
    case QAbstractPrintDialog::Selection:
        dialog.PrintRange = prSelection;
        break;
    default:
        dialog.PrintRange = prAllPages;
        break;
    }
    // Qt's dialog writes copies and collation into the printer, so they are read back from there.
    dialog.Copies = qMax(1, printer.copyCount());
    dialog.Collate = printer.collateCopies();
    return true;
}

TPrintDialogRunner &PrintDialogs()
{
    // Built on first use and used whenever no runner is installed.
    static TQtPrintDialogRunner qtDialog;
    TPrintDialogRunner *runner = CurrentDialogs();
    return runner ? *runner : qtDialog;
}

TPrintDialogRunner *SetPrintDialogs(TPrintDialogRunner *runner)
{
    // The returned pointer (nullptr meaning Qt's runner) lets a caller restore the previous runner
    // later.
    return std::exchange(CurrentDialogs(), runner);
}

} // namespace platform
