// folistra: the whole start-up, and with it the program, is StartupSequence.
#include "platform/system/ApplicationScope.h"
#include "platform/system/Translations.h"
#include "platform/ui/Theme.h"
#include "reader/StartupSequence.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::ApplyTheme(app);
    platform::InstallQtTranslations(app);
    platform::ApplicationScope scope;
    folistra::StartupSequence();
    return folistra::StartupState().failed ? 1 : 0;
}
