#pragma once
// Test seam for the print dialog: while an instance lives, every
// TPrintDialog::Execute is recorded here instead of being shown, and answered
// from the script (by default: accepted, all pages, one copy, not collated).
// Recorders nest: the previous runner comes back when this one is destroyed.

#include "platform/richtext/PrintDialog.h"
#include "platform/richtext/Printers.h"

#include <vector>

namespace platform {

// What the program asked for.
struct PrintDialogCall {
    unsigned Options = 0;
    int MinPage = 0;
    int MaxPage = 0;
    int FromPage = 0;
    int ToPage = 0;
    QString PrinterName;
};

// What the "user" answers.
struct PrintDialogAnswer {
    bool Accept = true;
    TPrintRange Range = prAllPages;
    int FromPage = 0;
    int ToPage = 0;
    int Copies = 1;
    bool Collate = false;
};

class PrintDialogRecorder final : public TPrintDialogRunner {
public:
    PrintDialogRecorder();
    ~PrintDialogRecorder() override;
    PrintDialogRecorder(const PrintDialogRecorder &) = delete;
    PrintDialogRecorder &operator=(const PrintDialogRecorder &) = delete;

    // The answer to every following dialog.
    PrintDialogAnswer Answer;
    const std::vector<PrintDialogCall> &Calls() const { return calls_; }

    bool Run(TPrintDialog &dialog, QPrinter &printer, QWidget *parent) override;

private:
    TPrintDialogRunner *previous_;
    std::vector<PrintDialogCall> calls_;
};

} // namespace platform
