#pragma once
// The picture lists' rule for the book's figures, without a window.
// Nothing here throws.

#include <QString>

namespace folistra {

// The prefix of a figure's name, upper-cased.
inline constexpr char16_t kFigurePrefix[] = u"РИС.";

// Whether a picture is a figure: the first four characters of its name (all
// of them when it is shorter), upper-cased with Cyrillic, read "РИС.".
bool IsFigureName(const QString &name);

} // namespace folistra
