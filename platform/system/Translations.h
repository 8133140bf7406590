#pragma once
// Qt's own texts (standard buttons, the print and page dialogs, context menus
// of edit fields) in the user's language, so that they read as the rest of
// the interface does.

#include <QLocale>

class QCoreApplication;

namespace platform {

// Installs into app Qt's translation catalogue "qtbase" for locale, from Qt's
// translations folder (Debian: qt6-translations-l10n). The translator lives
// as long as app. False, with Qt's English texts left, when there is no
// catalogue for the locale
// (a language Qt is not translated into, the package missing).
bool InstallQtTranslations(QCoreApplication &app, const QLocale &locale = QLocale::system());

} // namespace platform
