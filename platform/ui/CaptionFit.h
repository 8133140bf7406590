#pragma once
// Keeps a caption readable on a control narrower than the text (a button
// showing a web address, say): the control's font shrinks a pixel at a time
// until the caption fits in the control's width less `margin` pixels, but
// not below `minPixels`. A caption that fits keeps the font as it is.
// Nothing here throws but std::bad_alloc.

#include <QString>

class QWidget;

namespace platform {

// Returns the font's pixel size afterwards.
int FitCaptionFont(QWidget *control, const QString &caption, int margin, int minPixels = 7);

} // namespace platform
