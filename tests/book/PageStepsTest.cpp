// The print preview's page steps: the label follows the page, and neither
// step goes past an end, with pages or without.

#include "book/PageSteps.h"
#include "platform/richtext/Printers.h"
#include "platform/richtext/RVEditor.h"
#include "platform/richtext/RVPrint.h"
#include "platform/richtext/RVPrintPreview.h"
#include "platform/ui/Label.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(PageSteps, TheLabelFollowsThePageWithinTheEnds)
{
    QTemporaryDir dir;
    SetPrinters(std::make_unique<TPdfPrinterSource>(dir.filePath(QStringLiteral("out.pdf"))));
    TRichViewEdit buffer;
    for (int i = 0; i < 200; ++i)
        buffer.AddNL(QStringLiteral("Line %1 of the print copy").arg(i), 0, 0);
    buffer.Format();
    TRVPrint print;
    print.AssignSource(&buffer);
    TRVPrintPreview preview;
    TLabel label;

    // No pages yet: the steps stay on page 1.
    preview.SetRVPrint(&print);
    book::NextPage(preview, label);
    EXPECT_EQ(label.Caption(), QStringLiteral("1 из 0"));

    const int pages = print.FormatPages();
    ASSERT_GE(pages, 3);
    preview.UpdateZoom();
    book::PreviousPage(preview, label); // on the first page
    EXPECT_EQ(label.Caption(), QStringLiteral("1 из %1").arg(pages));
    book::NextPage(preview, label);
    EXPECT_EQ(label.Caption(), QStringLiteral("2 из %1").arg(pages));
    for (int i = 0; i < pages + 2; ++i)
        book::NextPage(preview, label);
    EXPECT_EQ(preview.PageNo(), pages);
    EXPECT_EQ(label.Caption(), QStringLiteral("%1 из %1").arg(pages));
    book::PreviousPage(preview, label);
    EXPECT_EQ(label.Caption(), QStringLiteral("%1 из %2").arg(pages - 1).arg(pages));
    SetPrinters(nullptr);
}

} // namespace
