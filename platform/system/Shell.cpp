/*
 * Sends each ShellExecute call to the service installed through SetShellService or, when none is
 * set, to a function-local DefaultShell that starts processes detached. DefaultShell first asks
 * ResolveShellTarget what to do and only then acts. A Program decision starts the resolved
 * executable with split arguments. An Opener decision hands the target to DesktopOpener. NotFound
 * starts nothing. The installed service sits in a file-level pointer that SetShellService swaps
 * and returns, so callers can put the previous one back.
 */
#include "platform/system/Shell.h"

#include "platform/system/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace platform {

namespace {

bool LooksLikeUrl(const QString &text)
{
    // A scheme of two or more letters ("C:" is a drive, not a scheme).
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

bool IsRunnable(const QFileInfo &info)
{
    // Directories and files without execute permission fail this test, so existing ones go to the
    // opener instead of being started.
    return info.isFile() && info.isExecutable();
}

class DefaultShell final : public ShellService {
public:
    int Execute(const ShellRequest &request) override
    {
        const ShellLaunch launch = ResolveShellTarget(request);
        switch (launch.kind) {
        case ShellLaunch::Kind::Program:
            // A failed start is reported as SE_ERR_FNF, the same code a missing file gives.
            return QProcess::startDetached(launch.program, launch.args, launch.workingDir)
                       ? SE_OK
                       : SE_ERR_FNF;
        case ShellLaunch::Kind::Opener:
            // SE_ERR_NOASSOC comes only when the opener itself cannot be started; what the opener
            // then does with the target is not seen here.
            return QProcess::startDetached(DesktopOpener(), {launch.target}) ? SE_OK
                                                                             : SE_ERR_NOASSOC;
        case ShellLaunch::Kind::NotFound:
            break;
        }
        return SE_ERR_FNF;
    }
};

DefaultShell &DefaultService()
{
    static DefaultShell service;
    return service;
}

ShellService *g_service = nullptr;

} // namespace

QString DesktopOpener()
{
    return QStringLiteral("xdg-open");
}

ShellLaunch ResolveShellTarget(const ShellRequest &request, const QString &cwd)
{
    ShellLaunch launch;
    const QString verb = request.verb.trimmed();
    // An empty verb counts as "open"; any other verb leaves the kind NotFound, which Execute
    // answers with SE_ERR_FNF.
    if (!verb.isEmpty() && verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return launch;
    const QString file = request.file.trimmed();
    if (file.isEmpty())
        return launch;

    if (LooksLikeUrl(file) || file.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        launch.kind = ShellLaunch::Kind::Opener;
        launch.target = LooksLikeUrl(file) ? file : QStringLiteral("http://") + file;
        return launch;
    }

    QString path = ResolvePath(file, cwd);
    QFileInfo info(path);
    // Example: "tool.EXE" is missing but "tool" exists, so "tool" is used; 4 is the length of the
    // suffix, whose test ignores case.
    if (!info.exists() && path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QFileInfo bare(path.left(path.size() - 4));
        if (bare.exists()) {
            path = bare.filePath();
            info = bare;
        }
    }
    if (!info.exists())
        return launch;

    if (IsRunnable(info)) {
        launch.kind = ShellLaunch::Kind::Program;
        launch.program = info.absoluteFilePath();
        // Quoted parts of params stay one argument and nothing is expanded, since no shell sees
        // them.
        launch.args = QProcess::splitCommand(request.params);
        // An empty dir uses cwd, or the process's current folder when cwd is empty too; a given
        // dir resolves against cwd like the file name.
        launch.workingDir = request.dir.isEmpty()
                                ? (cwd.isEmpty() ? QDir::currentPath() : ToLocalPath(cwd))
                                : ResolvePath(request.dir, cwd);
        return launch;
    }
    launch.kind = ShellLaunch::Kind::Opener;
    launch.target = info.absoluteFilePath();
    return launch;
}

int ShellExecute(const QString &verb, const QString &file, const QString &params,
                 const QString &dir, int showMode)
{
    // A null g_service selects the default service.
    ShellService *service = g_service ? g_service : &DefaultService();
    return service->Execute({verb, file, params, dir, showMode});
}

ShellService *SetShellService(ShellService *service)
{
    ShellService *previous = g_service;
    g_service = service;
    return previous;
}

} // namespace platform
