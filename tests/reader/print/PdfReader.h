#pragma once
// Reads back a PDF the test printer wrote, with poppler's command-line tools
// (pdfinfo, pdftotext).

#include <QString>
#include <QStringList>

namespace printtest {

struct PdfFacts {
    int pages = -1;     // -1 when the file could not be read
    QString title;
    QStringList pageTexts; // the text of each page
};

PdfFacts ReadPdf(const QString &file);

} // namespace printtest
