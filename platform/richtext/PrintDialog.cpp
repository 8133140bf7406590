/*
 * Runs the print dialog through the current runner and turns its answer into a TRVPrint job for a
 * preview's print button.
 */
#include "platform/richtext/PrintDialog.h"

#include "platform/richtext/Printers.h"
#include "platform/richtext/RVPrint.h"

#include <QPrinter>

namespace platform {

bool TPrintDialog::Execute(QPrinter *printer, QWidget *parent)
{
    // A printer created here lives only until Run returns, and the user's printer choice written
    // into it is dropped with it.
    std::unique_ptr<QPrinter> own;
    if (!printer) {
        own = Printers().CreatePrinter();
        printer = own.get();
    }
    return PrintDialogs().Run(*this, *printer, parent);
}

bool PrintThroughDialog(TPrintDialog &dialog, TRVPrint &print, const QString &title,
                        QWidget *parent)
{
    // The offered bounds and the initial range both cover the whole document. For 5 pages that
    // gives Min 1, Max 5, From 1, To 5.
    dialog.MinPage = 1;
    dialog.MaxPage = print.PagesCount();
    dialog.FromPage = 1;
    dialog.ToPage = print.PagesCount();
    if (!dialog.Execute(print.Printer(), parent))
        return false;
    // prSelection also takes the else branch and prints FromPage..ToPage, which is the whole range
    // unless the runner changed them.
    if (dialog.PrintRange == prAllPages)
        print.Print(title, dialog.Copies, dialog.Collate);
    else
        print.PrintPages(dialog.FromPage, dialog.ToPage, title, dialog.Copies, dialog.Collate);
    return true;
}

} // namespace platform
