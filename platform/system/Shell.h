#pragma once
// The shell's "open": ShellExecute(verb, file, params, dir, showMode).
//
// The default service (no shell is ever involved):
//  - a web address or other URL ("http://...", "mailto:...", "www....")
//    goes to the desktop's opener (xdg-open), detached;
//  - anything else is a file name: "\" becomes "/", a relative name resolves
//    against the working folder; an executable file is started directly
//    with its parameters (split like a command line, never through a shell),
//    and "x.exe" falls back to "x" when only that exists; any other existing
//    file goes to the opener; a missing file starts nothing.
// It returns a value above 32 when something was started, else an error
// code (SE_ERR_FNF, SE_ERR_NOASSOC), as the old shell did. Nothing throws.
//
// Tests install a ShellRecorder (ShellRecorder.h) to record the requests.

#include <QString>
#include <QStringList>

namespace platform {

// Show modes (recorded; the default service leaves showing to the program).
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;

// Results.
inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_NOASSOC = 31;
inline constexpr int SE_OK = 42;

struct ShellRequest {
    QString verb;
    QString file;
    QString params;
    QString dir;
    int showMode = SW_SHOWNORMAL;
};

// What the default service does for a request.
struct ShellLaunch {
    enum class Kind {
        NotFound,   // nothing to start (empty name, missing file, unknown verb)
        Program,    // start `program` with `args` in `workingDir`
        Opener,     // hand `target` to the desktop's opener
    };
    Kind kind = Kind::NotFound;
    QString program;
    QStringList args;
    QString workingDir;
    QString target;
};

// Where shell requests go. Implementations must not throw.
class ShellService {
public:
    virtual ~ShellService() = default;
    virtual int Execute(const ShellRequest &request) = 0;
};

int ShellExecute(const QString &verb, const QString &file, const QString &params = QString(),
                 const QString &dir = QString(), int showMode = SW_SHOWNORMAL);

// The default service's decision, without starting anything. `cwd` is the
// folder relative names resolve against (the working folder when empty).
ShellLaunch ResolveShellTarget(const ShellRequest &request, const QString &cwd = QString());

// The program the default service hands documents and URLs to.
QString DesktopOpener();

// Replaces the service (not owned); nullptr returns to the default one.
// Returns the replaced service (nullptr for the default one).
ShellService *SetShellService(ShellService *service);

} // namespace platform
