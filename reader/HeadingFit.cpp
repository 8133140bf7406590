/*
 * Shrinks an upper-cased heading until it fits the bar, then seats it on the bar's bottom edge.
 */
#include "reader/HeadingFit.h"

#include "platform/system/SysUtils.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace folistra {

void FitHeading(platform::TLabel &label, const platform::TPanel &bar, const QString &caption)
{
    const QString shown = platform::AnsiUpperCase(caption);
    int points = 13;
    label.SetFontSize(points);
    // The caption is set at 13 pt but measured at 12 pt, and the loop stops at kHeadingMinPoints.
    do {
        label.SetCaption(shown);
        --points;
        label.SetFontSize(points);
    } while (label.Width() > bar.Width() && points > kHeadingMinPoints);
    label.SetTop(bar.Height() - label.Height());
}

} // namespace folistra
