#pragma once
// Fitting the section heading into the head bar.

#include <QString>

namespace platform {
class TLabel;
class TPanel;
} // namespace platform

namespace folistra {

// The size at which a heading that fits at no size stops shrinking.
inline constexpr int kHeadingMinPoints = 6;

// Shows `caption` upper-cased in `label` (an auto-sizing label on `bar`): the
// font is set to 13 pt and lowered by 1 pt before each measurement until the
// label is no wider than the bar, or until kHeadingMinPoints; so the heading
// is shown at 12 pt at most. The label then sits on the bar's bottom edge.
// Nothing here throws but std::bad_alloc.
void FitHeading(platform::TLabel &label, const platform::TPanel &bar, const QString &caption);

} // namespace folistra
