/*
 * Sets the Fusion style, where Qt has it, and one application-wide style sheet for push buttons,
 * edits, lists, trees, progress bars, menus, tool tips and scroll bars.
 */
#include "platform/ui/Theme.h"

#include <QApplication>
#include <QStyleFactory>

namespace platform {

namespace {

// A quiet metallic grey, close to what the programs were shipped with.
const char *const kStyleSheet = R"(
QPushButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfbfb, stop:1 #d9dbe0);
    border: 1px solid #8a8f9c;
    border-radius: 3px;
    padding: 2px 8px;
    color: #1e2129;
}
QPushButton:hover { border-color: #5d6a8a; background: #eef1f7; }
QPushButton:pressed { background: #c9ccd4; }
QPushButton:disabled { color: #9a9ca3; border-color: #c0c3ca; background: #eceef1; }
QPushButton:flat { border: 1px solid transparent; background: transparent; }
QPushButton:flat:hover { border-color: #8a8f9c; background: rgba(255, 255, 255, 60); }
QLineEdit, QListWidget, QTreeWidget {
    border: 1px solid #8a8f9c;
    selection-background-color: #56607a;
    selection-color: white;
}
QProgressBar {
    border: 1px solid #8a8f9c;
    background: #f4f4f4;
    text-align: center;
}
QProgressBar::chunk { background: #6d7a99; width: 8px; margin: 1px; }
QMenu { background: #f4f4f4; border: 1px solid #8a8f9c; }
QMenu::item { padding: 3px 22px 3px 22px; color: #1e2129; }
QMenu::item:selected { background: #56607a; color: white; }
QMenu::item:disabled { color: #9a9ca3; }
QMenu::separator { height: 1px; background: #c0c3ca; margin: 3px 6px; }
QToolTip { background: #fffff0; color: #1e2129; border: 1px solid #8a8f9c; }
QScrollBar:vertical { width: 14px; background: #eceef1; }
QScrollBar:horizontal { height: 14px; background: #eceef1; }
QScrollBar::handle { background: #b9bdc7; border: 1px solid #8a8f9c; border-radius: 3px; min-height: 20px; min-width: 20px; }
)";

} // namespace

void ApplyTheme(QApplication &app)
{
    // QStyleFactory returns null for an unknown style name, and the current style then stays. The
    // application takes ownership of the style it is given.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    // Set on the application, the sheet applies to every widget of the program. The :flat rules
    // give flat buttons, such as TTeSpeedButton, a border only on hover.
    app.setStyleSheet(QString::fromUtf8(kStyleSheet));
}

} // namespace platform
