/*
 * Test runner that installs itself as the current print-dialog runner while it lives, records each
 * request and answers it from Answer. Because the constructor and destructor swap the previous
 * runner out and back, recorders must be destroyed in reverse order of creation.
 */
#include "platform/richtext/PrintDialogRecorder.h"

#include <QPrinter>

namespace platform {

PrintDialogRecorder::PrintDialogRecorder() : previous_(SetPrintDialogs(this)) {}

PrintDialogRecorder::~PrintDialogRecorder()
{
    SetPrintDialogs(previous_);
}

bool PrintDialogRecorder::Run(TPrintDialog &dialog, QPrinter &printer, QWidget *)
{
    // The request is recorded before the answer is applied, so cancelled calls appear in Calls()
    // too.
    calls_.push_back({dialog.Options, dialog.MinPage, dialog.MaxPage, dialog.FromPage,
                      dialog.ToPage, printer.printerName()});
    if (!Answer.Accept)
        return false;
    dialog.PrintRange = Answer.Range;
    // Only a page-range answer overwrites From/To. Otherwise the program's values stay.
    if (Answer.Range == prPageNums) {
        dialog.FromPage = Answer.FromPage;
        dialog.ToPage = Answer.ToPage;
    }
    dialog.Copies = Answer.Copies;
    dialog.Collate = Answer.Collate;
    return true;
}

} // namespace platform
