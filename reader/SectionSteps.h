#pragma once
// The main window's rules that need no window: the tree column's widths and
// what the Up and Down keys do (the steps themselves are book/SectionSteps.h).
// Nothing here throws.

namespace folistra {

// The tree column: its width when collapsed (the 15 px strip and 1 px of the
// tree), the least width it is restored to or kept at by the splitter, and
// the least width the splitter leaves the text column.
inline constexpr int kCollapsedTreeWidth = 16;
inline constexpr int kMinTreeWidth = 100;
inline constexpr int kMinTextWidth = 300;

// The width a collapsed tree column is restored to from the width saved at
// the collapse.
int RestoredTreeWidth(int saved);

// What a released key does in the main window.
enum class TKeyStep { None, Previous, Next };
// `key` is a VK_* code. The focused tree handles its own keys; the focused
// text view scrolls with them.
TKeyStep KeyStep(int key, bool treeFocused, bool textFocused);

} // namespace folistra
