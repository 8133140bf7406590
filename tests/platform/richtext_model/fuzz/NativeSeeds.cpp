/*
 * Turns each RTF sample of a directory, taken in name order, into a native stream. Each file is
 * read into a fresh default style sheet, and the document is saved together with that sheet.
 */
#include "tests/platform/richtext_model/fuzz/NativeSeeds.h"

#include "platform/richtext/RVNative.h"
#include "platform/richtext/RtfReader.h"

#include <QDir>
#include <QFile>

namespace platform::fuzz {

QList<QByteArray> NativeSeedsFrom(const QString &rtfDir)
{
    QList<QByteArray> seeds;
    const QDir dir(rtfDir);
    for (const QString &name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        // Unreadable files are skipped, so the list can be shorter than the number of RTF files in
        // the directory.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        TRVStyle sheet;
        const TRtfReadResult res = TRtfReader::Read(f.readAll(), sheet);
        seeds << TRVNative::Save(res.Document, sheet);
    }
    return seeds;
}

} // namespace platform::fuzz
