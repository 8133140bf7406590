#pragma once
// The programs' one look (the skin theme's role): a Qt style sheet for
// buttons, check and radio boxes, edits, lists, trees, progress bars, menus,
// hints and scroll bars. It leaves window and panel backgrounds to the
// colours the programs set (Control.h).

class QApplication;

namespace platform {

// Applies the theme to the whole program.
void ApplyTheme(QApplication &app);

} // namespace platform
