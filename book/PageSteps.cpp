/*
 * Steps the print preview one page at a time and relabels the page counter after every step,
 * whether or not the page changed.
 */
#include "book/PageSteps.h"

#include "platform/richtext/RVPrintPreview.h"
#include "platform/ui/Label.h"

namespace book {

void ShowPageLabel(const platform::TRVPrintPreview &preview, platform::TLabel &label)
{
    label.SetCaption(QStringLiteral("%1 из %2").arg(preview.PageNo()).arg(preview.PagesCount()));
}

void PreviousPage(platform::TRVPrintPreview &preview, platform::TLabel &label)
{
    if (preview.PageNo() > 1)
        preview.Prev();
    ShowPageLabel(preview, label);
}

void NextPage(platform::TRVPrintPreview &preview, platform::TLabel &label)
{
    const int pages = preview.PagesCount();
    // With zero pages the preview is empty, so Next is not called.
    if (pages > 0 && preview.PageNo() < pages)
        preview.Next();
    ShowPageLabel(preview, label);
}

} // namespace book
