// Writes the native reader's seed corpus: richtext_native_seeds <rtf dir> <out dir>
#include "tests/platform/richtext_model/fuzz/NativeSeeds.h"

#include <QDir>
#include <QFile>
#include <cstdio>

// Takes exactly two arguments. Returns 2 on misuse, 1 when a seed file cannot be written, and 0
// otherwise.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <rtf dir> <out dir>\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The result of mkpath is not checked, so a directory that cannot be made shows up as the
    // first write error.
    QDir().mkpath(out);
    int n = 0;
    for (const QByteArray &seed : platform::fuzz::NativeSeedsFrom(QString::fromLocal8Bit(argv[1]))) {
        // Files are numbered from seed0.frvf in the order NativeSeedsFrom returns them.
        QFile f(QStringLiteral("%1/seed%2.frvf").arg(out).arg(n++));
        if (!f.open(QIODevice::WriteOnly) || f.write(seed) != seed.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
