#pragma once
// The pictures on the main window's buttons, drawn at run time: 32 x 32 on a
// silver background for the button bar, a small one of horizontal lines for
// the picture lists button, and 16 x 16 menu icons. Nothing here throws but
// std::bad_alloc.

#include <QImage>

namespace folistra {

enum class TGlyph { LeftArrow, RightArrow, Folders, Magnifier, Printer, LetterI, OpenDoor, Lines };

QImage ButtonGlyph(TGlyph glyph);
// The same picture as a 16 x 16 menu icon on a transparent background.
QImage MenuIcon(TGlyph glyph);

} // namespace folistra
