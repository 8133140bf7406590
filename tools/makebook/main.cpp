// makebook <outline> <out-dir> [--assets <dir>]: prepares a book database
// (and for a reader its carrier picture) from an outline file.

#include "tools/makebook/BookWriter.h"
#include "tools/makebook/EMakebookError.h"
#include "tools/makebook/OutlineParser.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Drops the program name so only the user's arguments remain.
    QStringList args = app.arguments().mid(1);
    QString assets;
    const qsizetype at = args.indexOf(QStringLiteral("--assets"));
    if (at >= 0) {
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "makebook: --assets needs a folder\n");
            return 2;
        }
        assets = args[at + 1];
        // Removing the flag and its folder leaves only positional arguments, so --assets may come
        // before, between or after them; a second --assets stays and fails the count check.
        args.remove(at, 2);
    }
    // Usage errors exit with 2, unlike 1 for failures while reading or writing the book.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: makebook <outline> <out-dir> [--assets <dir>]\n");
        return 2;
    }
    try {
        const makebook::Book book = makebook::ParseOutline(args[0], assets);
        const makebook::WrittenBook out = makebook::WriteBook(book, args[1]);
        std::printf("%s\n", qPrintable(out.database));
        // A carrier path is printed only when WriteBook returned one.
        if (!out.carrier.isEmpty())
            std::printf("%s\n", qPrintable(out.carrier));
        return 0;
    } catch (const makebook::EMakebookError &e) {
        std::fprintf(stderr, "makebook: %s\n", e.what());
        return 1;
    }
}
