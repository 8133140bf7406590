#pragma once
// The printer seam: where the print component gets its printer from. The
// programs use the system's printers; tests install a printer that writes
// PDF, or none at all.

#include <QString>
#include <memory>
#include <stdexcept>

class QPrinter;
class QWidget;

namespace platform {

// No printer can be had. what() is the user-facing message.
class EPrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A source of printers.
class TPrinterSource {
public:
    virtual ~TPrinterSource() = default;
    // A printer set up for the current printer, full-page mode.
    // Throws EPrinterError when there is no printer at all.
    virtual std::unique_ptr<QPrinter> CreatePrinter() = 0;
};

// The system's default printer, else the first one installed.
class TSystemPrinterSource : public TPrinterSource {
public:
    std::unique_ptr<QPrinter> CreatePrinter() override;
};

// A printer that writes every job as PDF into one file (A4).
class TPdfPrinterSource : public TPrinterSource {
public:
    explicit TPdfPrinterSource(QString outputFile) : file_(std::move(outputFile)) {}
    std::unique_ptr<QPrinter> CreatePrinter() override;
    const QString &OutputFile() const { return file_; }

private:
    QString file_;
};

// No printer installed: every request fails.
class TNoPrinterSource : public TPrinterSource {
public:
    std::unique_ptr<QPrinter> CreatePrinter() override;
};

// The source in use; the system's printers unless replaced.
TPrinterSource &Printers();
// Replaces the source; nullptr restores the system's printers.
void SetPrinters(std::unique_ptr<TPrinterSource> source);

// ---- The print dialog --------------------------------------------------------

class TPrintDialog;

// What shows a print dialog (PrintDialog.h).
class TPrintDialogRunner {
public:
    virtual ~TPrintDialogRunner() = default;
    // Shows `dialog` for `printer`: on acceptance writes the user's page
    // range, copies and collation into the dialog and the chosen printer into
    // `printer`, and returns true; returns false on cancel.
    virtual bool Run(TPrintDialog &dialog, QPrinter &printer, QWidget *parent) = 0;
};

// Qt's print dialog, modal over `parent`.
class TQtPrintDialogRunner : public TPrintDialogRunner {
public:
    bool Run(TPrintDialog &dialog, QPrinter &printer, QWidget *parent) override;
};

// The runner in use; Qt's dialog unless replaced.
TPrintDialogRunner &PrintDialogs();
// Replaces the runner (not owned; nullptr restores Qt's) and returns the
// previous one (nullptr when it was Qt's).
TPrintDialogRunner *SetPrintDialogs(TPrintDialogRunner *runner);

} // namespace platform
