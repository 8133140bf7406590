#include "platform/richtext/PrintDialog.h"

#include "platform/richtext/Printers.h"

#include <QPrinter>

namespace platform {

bool TPrintDialog::Execute(QPrinter *printer, QWidget *parent)
{
    std::unique_ptr<QPrinter> own;
    if (!printer) {
        own = Printers().CreatePrinter();
        printer = own.get();
    }
    return PrintDialogs().Run(*this, *printer, parent);
}

} // namespace platform
