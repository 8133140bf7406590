/*
 * Opens a help file through the shell; a result above 32 counts as success.
 */
#include "platform/system/Help.h"

#include "platform/system/Shell.h"

namespace platform {

bool ShowHelpContents(const QString &helpFile)
{
    return ShellExecute(QStringLiteral("open"), helpFile, QString(), QString(), SW_SHOWNORMAL) > 32;
}

} // namespace platform
