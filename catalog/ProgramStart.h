#pragma once
// The catalogue's program entry: sets the application title, creates the six
// windows in their order (none shown) and runs the message loop, which shows
// the welcome window and returns when it has closed.

namespace vitrane {

// Needs a QApplication. A failure in a window's creation handler is reported
// in the standard error box and the program goes on; an exception while a
// window is built (its stored pictures) leaves this function.
void ProgramStart();

} // namespace vitrane
