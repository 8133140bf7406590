#pragma once
// The print dialog (role TPrintDialog): asks which printer, which pages, how
// many copies and whether to collate. The programs set the page bounds and the
// options, call Execute and read the choices back. The dialog itself comes
// from the printer seam (Printers.h): Qt's dialog for the system's printers,
// a recorder (PrintDialogRecorder.h) in tests.

#include <QString>

class QPrinter;
class QWidget;

namespace platform {

class TRVPrint;

// Options (bit flags).
enum TPrintDialogOption : unsigned {
    poPrintToFile = 1u << 0,  // offer printing to a file
    poPageNums = 1u << 1,     // offer a page range
    poSelection = 1u << 2,    // offer the selection
    // Warn when the chosen printer is not installed. Qt's dialog lists only
    // installed printers, so there is nothing to warn about there; the flag is
    // kept for the recorder.
    poWarning = 1u << 3,
};

enum TPrintRange { prAllPages, prSelection, prPageNums };

class TPrintDialog {
public:
    unsigned Options = 0;
    int MinPage = 0;
    int MaxPage = 0;
    int FromPage = 0;
    int ToPage = 0;
    // The user's choices after Execute returned true.
    TPrintRange PrintRange = prAllPages;
    int Copies = 1;
    bool Collate = false;

    // Shows the dialog for `printer` (the printer the job goes to; the user's
    // choice of printer is written into it). Returns false when the user
    // cancelled; the choices are then unchanged. With a null printer one is
    // taken from Printers(). Throws EPrinterError when there is none.
    bool Execute(QPrinter *printer, QWidget *parent = nullptr);
};

// The print button of a print preview: asks through `dialog` for the pages
// 1..print.PagesCount(), then prints all of them or the chosen range under
// `title` with the chosen copies and collation. Returns false when the user
// cancelled. Throws what Execute and TRVPrint's printing throw.
bool PrintThroughDialog(TPrintDialog &dialog, TRVPrint &print, const QString &title,
                        QWidget *parent);

} // namespace platform
