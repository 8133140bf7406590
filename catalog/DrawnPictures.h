#pragma once
// Pictures of the main window drawn at run time: the tool bar buttons' glyphs,
// in a light colour for the dark bar, the head bar's logo and the text view's
// background tile. Nothing here throws but std::bad_alloc.

#include <QImage>

namespace vitrane {

enum class TToolGlyph { Previous, Next, Print, Search, About, Exit };

// A 21 x 21 picture with a transparent background.
QImage ToolGlyph(TToolGlyph glyph);

// The head bar's logo, 30 x 31: a car's front in a ring, on the bar's colour.
QImage HeadLogo();

// The text view's background, tiled behind the text: a quiet basket weave,
// near black, with a little grain; every pixel stays dark enough for the
// text styles' colours to read as on black. Seamless at its edges.
QImage TextBackgroundTile();

} // namespace vitrane
