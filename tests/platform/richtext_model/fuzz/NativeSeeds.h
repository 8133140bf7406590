#pragma once
// Seeds for the native reader: the RTF samples turned into native streams.

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform::fuzz {

// One native stream per RTF file in rtfDir (read into the default sheet).
QList<QByteArray> NativeSeedsFrom(const QString &rtfDir);

} // namespace platform::fuzz
