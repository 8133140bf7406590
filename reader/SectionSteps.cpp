/*
 * Holds two window-free rules. A restored tree column is never narrower than kMinTreeWidth. Up and
 * Down step sections only when neither the tree nor the text view has focus.
 */
#include "reader/SectionSteps.h"

#include "platform/system/VirtualKeys.h"

#include <algorithm>

namespace folistra {

int RestoredTreeWidth(int saved)
{
    // A saved width of 40 gives 100; a saved width of 250 stays 250.
    return std::max(saved, kMinTreeWidth);
}

TKeyStep KeyStep(int key, bool treeFocused, bool textFocused)
{
    if (treeFocused || textFocused)
        return TKeyStep::None;
    if (key == platform::VK_UP)
        return TKeyStep::Previous;
    if (key == platform::VK_DOWN)
        return TKeyStep::Next;
    return TKeyStep::None;
}

} // namespace folistra
