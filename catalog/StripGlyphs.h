#pragma once
// The paging buttons' pictures under the picture strip, drawn at run time:
// a light triangle pointing left or right. Nothing here throws but
// std::bad_alloc.

#include <QImage>

namespace vitrane {

// A 30 x 15 picture with a transparent background.
QImage StripButtonGlyph(bool right);

} // namespace vitrane
