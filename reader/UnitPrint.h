#pragma once
// The print preview window: every show builds a print copy of the section
// the main window displays (its heading and its text in one print style
// sheet) in a hidden editor, paginates it for the current printer and shows
// the pages; the user steps through them and prints all or a range.
// Created once at start-up, shown modally by the main window's print command.

#include "platform/richtext/PrintDialog.h"
#include "platform/richtext/RVEditor.h"
#include "platform/richtext/RVPrint.h"
#include "platform/richtext/RVPrintPreview.h"
#include "platform/richtext/RVStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

#include <memory>

namespace folistra {

// The page label when pagination fails.
inline constexpr char kNoPrinterText[] = "Принтер не найден.";
// The title of the reader's print jobs.
inline constexpr char kPrintJobTitle[] = "Print";

class TFormPrint : public platform::TForm {
    Q_OBJECT
public:
    TFormPrint();

    platform::TTeForm *TeFormPrint;
    platform::TTePanel *TePanelButtonPrint;
    platform::TTeButton *TeButtonPrint;
    platform::TTeButton *TeButtonPred;
    platform::TTeButton *TeButtonNext;
    platform::TLabel *LabelPages;
    platform::TteRVPrintPreview *RVPrintPreviewText;
    platform::TRichViewEdit *RichViewEditPrintBuff;
    std::shared_ptr<platform::TRVStyle> RVStylePrint;
    std::unique_ptr<platform::TPrintDialog> PrintDialogDoc;
    std::shared_ptr<platform::TRVPrint> RVPrintDoc;

    // The text styles of RVStylePrint as designed.
    static QList<platform::TRVTextStyle> DesignTextStyles();

    // OnShow: builds the print copy from FormUser's heading and text view and
    // paginates. A failure of the pagination step shows kNoPrinterText in the
    // page label; earlier failures reach the caller (the guarded show).
    void FormShow(QObject *sender);
    // Print: the dialog (page numbers only), then all pages or the chosen
    // range with the dialog's copies and collation. Throws EPrinterError.
    void TeButtonPrintClick(QObject *sender);
    // One page back / forward within the job; both rewrite the page label.
    void TeButtonPredClick(QObject *sender);
    void TeButtonNextClick(QObject *sender);
    // The skin's close: clears the print job; CallDefault stays true.
    void TeFormPrintClose(QObject *sender, bool &CallDefault);

private:
};

// The one instance; null before start-up creates it and after it is destroyed.
extern TFormPrint *FormPrint;

} // namespace folistra
