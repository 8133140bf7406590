// The print dialog seam (Qt's dialog, the recorder) and the skin's close
// event with its call-default flag.

#include "platform/richtext/PrintDialog.h"
#include "platform/richtext/PrintDialogRecorder.h"
#include "platform/richtext/Printers.h"
#include "platform/system/ApplicationScope.h"
#include "platform/system/MessageBoxRecorder.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;

namespace {

// Runs `inside` on the modal dialog Qt shows, then accepts or rejects it.
void OnModalDialog(bool accept, const std::function<void(QPrintDialog &)> &inside)
{
    // The lambda is queued with a zero delay, so it runs from the event loop that the dialog's own
    // exec starts, after the dialog has become the active modal widget; it has to be queued before
    // Execute, which blocks until the dialog closes.
    QTimer::singleShot(0, [=] {
        // qobject_cast gives null when no modal widget is up or when it is not a QPrintDialog;
        // ASSERT_NE then returns from this lambda only, not from the test.
        auto *box = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // `inside` runs before the dialog is closed, so its checks see the options and page limits
        // the seam passed to Qt's dialog.
        inside(*box);
        if (accept)
            box->accept();
        else
            box->reject();
    });
}

TEST(PrintDialogSeam, QtDialogOffersPageNumbersOnlyAndReportsTheChoice)
{
    // The printer writes a PDF into a temporary directory, so the dialog has a printer to work on
    // without any real device.
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("x.pdf"));
    TPrintDialog dialog;
    // Only poPageNums and poWarning are set; the first run checks that this gives Qt's page-range
    // option alone, with selection and print-to-file off.
    dialog.Options = poPageNums | poWarning;
    dialog.MinPage = 1;
    dialog.MaxPage = 7;
    dialog.FromPage = 1;
    dialog.ToPage = 7;

    OnModalDialog(false, [](QPrintDialog &box) {
        EXPECT_TRUE(box.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_FALSE(box.testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_FALSE(box.testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_EQ(box.minPage(), 1);
        EXPECT_EQ(box.maxPage(), 7);
    });
    // Rejecting the dialog makes Execute return false.
    EXPECT_FALSE(dialog.Execute(&printer));

    // Accepted with nothing changed, the dialog reports all pages and one copy, although FromPage
    // and ToPage named 1 to 7.
    OnModalDialog(true, [](QPrintDialog &) {});
    ASSERT_TRUE(dialog.Execute(&printer));
    EXPECT_EQ(dialog.PrintRange, prAllPages);
    EXPECT_EQ(dialog.Copies, 1);
}

TEST(PrintDialogSeam, RecordersNestAndAnswerFromTheirScript)
{
    QPrinter printer;
    TPrintDialog dialog;
    dialog.MaxPage = 3;
    {
        // While `inner` lives, Execute is answered by `inner` alone: `outer` counts just the one
        // call made after `inner` is gone.
        PrintDialogRecorder outer;
        {
            PrintDialogRecorder inner;
            // The script accepts and answers page numbers 2 to 3, four copies and collation; the
            // checks after the inner scope read these back from the dialog.
            inner.Answer = {true, prPageNums, 2, 3, 4, true};
            ASSERT_TRUE(dialog.Execute(&printer));
            EXPECT_EQ(inner.Calls().size(), 1u);
            EXPECT_EQ(inner.Calls()[0].MaxPage, 3);
        }
        // The dialog keeps the answers after the recorder that gave them is gone.
        EXPECT_EQ(dialog.PrintRange, prPageNums);
        EXPECT_EQ(dialog.FromPage, 2);
        EXPECT_EQ(dialog.ToPage, 3);
        EXPECT_EQ(dialog.Copies, 4);
        EXPECT_TRUE(dialog.Collate);
        // Changing only Accept in the outer script is enough for Execute to return false.
        outer.Answer.Accept = false;
        EXPECT_FALSE(dialog.Execute(&printer));
        EXPECT_EQ(outer.Calls().size(), 1u);
    }
    // With both recorders gone, PrintDialogs() hands out the Qt runner again.
    EXPECT_NE(dynamic_cast<TQtPrintDialogRunner *>(&PrintDialogs()), nullptr); // Qt's again
}

TEST(PrintDialogSeam, WithoutAPrinterExecuteFails)
{
    // With no printer source, Execute throws EPrinterError before any runner is asked, so the
    // recorder stays empty.
    SetPrinters(std::make_unique<TNoPrinterSource>());
    PrintDialogRecorder recorder;
    TPrintDialog dialog;
    EXPECT_THROW(dialog.Execute(nullptr), EPrinterError);
    EXPECT_TRUE(recorder.Calls().empty());
    // Undoes the no-printer source set at the start of this test.
    SetPrinters(nullptr);
}

// Each test gets its own application scope and message box recorder; the recorder catches the box
// a failing close handler shows.
class SkinClose : public ::testing::Test {
protected:
    ApplicationScope scope_;
    MessageBoxRecorder boxes_;
};

TEST_F(SkinClose, CallDefaultDecidesWhetherTheFrameClosesTheWindow)
{
    TForm form;
    auto *skin = new TTeForm(&form);
    int skinCloses = 0;
    int formCloses = 0;
    bool keepOpen = true;
    // The handler always finds callDefault true on entry; leaving it false keeps the window open
    // and the form's OnClose is not called.
    skin->OnClose = [&](QObject *sender, bool &callDefault) {
        EXPECT_EQ(sender, skin);
        EXPECT_TRUE(callDefault);
        ++skinCloses;
        callDefault = !keepOpen;
    };
    form.OnClose = [&](QObject *, TCloseAction &) { ++formCloses; };
    form.Show();

    // close() is the widget close, as by the frame's button; it goes through the skin first.
    form.close(); // the frame's close button
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(skinCloses, 1);
    EXPECT_EQ(formCloses, 0);

    keepOpen = false;
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(skinCloses, 2);
    EXPECT_EQ(formCloses, 1);

    // Closing by code does not go through the skin.
    form.Show();
    // Close() is the form's own method: the form's OnClose runs but the skin's does not, so
    // skinCloses stays at 2.
    form.Close();
    EXPECT_EQ(skinCloses, 2);
    EXPECT_EQ(formCloses, 2);
}

TEST_F(SkinClose, AFailingHandlerIsShownAndTheWindowStaysOpen)
{
    TForm form;
    auto *skin = new TTeForm(&form);
    // The exception's text goes to one message box and the window stays visible.
    skin->OnClose = [](QObject *, bool &) { throw std::runtime_error("no closing now"); };
    form.Show();
    form.close();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(boxes_.Calls().size(), 1u);
    EXPECT_EQ(boxes_.Calls()[0].text, QStringLiteral("no closing now"));
}

TEST_F(SkinClose, WithoutAHandlerTheWindowClosesAsBefore)
{
    TForm form;
    // The skin is made without an OnClose handler.
    new TTeForm(&form);
    form.Show();
    form.close();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
