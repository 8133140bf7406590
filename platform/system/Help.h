#pragma once
// Help files: the contents of a help file are shown by handing the file to
// the shell's "open" (ShellExecute, so tests see it in a ShellRecorder).

#include <QString>

namespace platform {

// Opens helpFile (relative to the working folder, "\" allowed). Returns
// false when the shell reports a failure (e.g. the file is missing).
bool ShowHelpContents(const QString &helpFile);

} // namespace platform
