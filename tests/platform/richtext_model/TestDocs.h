#pragma once
// Helpers shared by the model tests: comparing documents, a document with
// every item kind, small pictures and the committed RTF samples.

#include "platform/richtext/RVDocument.h"
#include "platform/richtext/RVStyle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable QStrings in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace platform::test {

// The first difference between two documents ("" when equal). Best widths
// are compared only when compareWidths is set.
QString DocDiff(const TRVDocument &a, const TRVDocument &b, bool compareWidths = true);

// Items of every kind: text runs in several styles, links (also inside a
// nested table), PNG and JPEG pictures, line and page breaks, a table with
// merged cells, cell widths of 0 and below, and a background colour.
// Style numbers fit the default TRVStyle.
TRVDocument EveryKindDocument();

QByteArray TinyPng(int w = 4, int h = 3);
QByteArray TinyJpeg(int w = 6, int h = 4);

// The committed RTF samples (file names, and their bytes).
QStringList SampleNames();
QByteArray ReadSample(const QString &name);

// Small inputs that once broke the RTF round trip (found by fuzzing).
QList<QByteArray> RtfRegressionInputs();

// Items of this style number in the whole document, nested cells included.
int CountItems(const TRVDocument &doc, int styleNo);

} // namespace platform::test
