#pragma once
// The catalogue's print window, twin of the reader's: every show builds a
// print copy of the section on display (its heading, its text as it comes,
// then every picture of the section at the print picture width) in a hidden
// editor, paginates it and shows the pages; the user steps through them and
// prints all or a range. Created hidden at start-up, shown modally by the
// main window's print command.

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

namespace platform {
class TADOQuery;
}

namespace vitrane {

// The title of the catalogue's print jobs.
inline constexpr char kPrintJobTitle[] = "Test";

class TFormPrint : public platform::TForm {
    Q_OBJECT
public:
    TFormPrint();

    platform::TTeForm *TeFormPrint;
    platform::TTePanel *TePanel1;
    platform::TTeButton *TeButton1; // print
    platform::TTeButton *TeButton3; // previous page
    platform::TTeButton *TeButton2; // next page
    platform::TLabel *LabelPages;
    platform::TRVPrintPreview *RVPrintPreviewText;
    platform::TRichViewEdit *RichViewEditPrintBuff;
    platform::TADOQuery *ADOQueryPhoto; // the section's pictures
    std::shared_ptr<platform::TRVStyle> RVStylePrint;
    std::unique_ptr<platform::TPrintDialog> PrintDialogDoc;
    std::shared_ptr<platform::TRVPrint> RVPrintDoc;

    // The text styles of RVStylePrint as designed.
    static QList<platform::TRVTextStyle> DesignTextStyles();

    // OnShow: builds the print copy from FormUser's heading, text view and
    // section, then paginates. Nothing is caught: the query's and the
    // printer's failures reach the caller (the guarded show), the steps done
    // stay. A picture that does not decode is left out and the rest is built;
    // the decoder's error is thrown at the end, after the pagination.
    void FormShow(QObject *sender);
    // Print: as the reader's, with the job title kPrintJobTitle.
    void TeButton1Click(QObject *sender);
    // One page back / forward within the job; both rewrite the page label.
    void TeButton3Click(QObject *sender);
    void TeButton2Click(QObject *sender);
    // The skin's close: clears the print job; CallDefault stays true.
    void TeFormPrintClose(QObject *sender, bool &CallDefault);

private:
    // Appends the section's pictures; returns the first decoding error, if any.
    QString AddPictures();
};

// The one print window (owned by the application).
extern TFormPrint *FormPrint;

} // namespace vitrane
