// vitrane: the publisher's catalogue browser.

#include "catalog/ProgramStart.h"

#include "platform/system/Application.h"
#include "platform/system/ApplicationScope.h"
#include "platform/system/Translations.h"
#include "platform/ui/Theme.h"

#include <QApplication>

#include <exception>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::ApplicationScope scope;
    platform::ApplyTheme(app);
    platform::InstallQtTranslations(app);
    try {
        vitrane::ProgramStart();
    } catch (const std::exception &e) {
        // The run time's last report of a failure nothing else caught.
        platform::Application().ShowException(e);
        return 1;
    }
    return 0;
}
