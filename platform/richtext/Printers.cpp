#include "platform/richtext/Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

const char *const kNoPrinter = "No printer is installed.";

std::unique_ptr<TPrinterSource> &Current()
{
    static std::unique_ptr<TPrinterSource> source;
    return source;
}

} // namespace

std::unique_ptr<QPrinter> TSystemPrinterSource::CreatePrinter()
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (all.isEmpty())
            throw EPrinterError(kNoPrinter);
        info = all.first();
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        throw EPrinterError(kNoPrinter);
    printer->setFullPage(true);
    return printer;
}

std::unique_ptr<QPrinter> TPdfPrinterSource::CreatePrinter()
{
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
    if (!source)
        source = std::make_unique<TSystemPrinterSource>();
    return *source;
}

void SetPrinters(std::unique_ptr<TPrinterSource> source)
{
    Current() = std::move(source);
}

} // namespace platform
