/*
 * Reads a PDF back by running pdfinfo and pdftotext and gathers the page count, the title and the
 * text of each page into PdfFacts. If pdfinfo fails or prints no Pages line, pages keeps its -1
 * and the texts stay empty.
 */
#include "PdfReader.h"

#include <QProcess>
#include <QRegularExpression>

namespace printtest {

namespace {

QString Run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    // A start failure, a run past 30 s or a nonzero exit all give an empty string, so callers see
    // an empty output where a tool failed.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfFacts ReadPdf(const QString &file)
{
    PdfFacts facts;
    const QString info = Run(QStringLiteral("pdfinfo"), {file});
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression title(QStringLiteral("^Title:\\s+(.*)$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch p = pages.match(info);
    // With no page count the file counts as unreadable, and the text is not extracted.
    if (!p.hasMatch())
        return facts;
    facts.pages = p.captured(1).toInt();
    const QRegularExpressionMatch t = title.match(info);
    if (t.hasMatch())
        facts.title = t.captured(1).trimmed();
    // pdftotext ends every page with a form feed.
    QStringList texts = Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                         file, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // Splitting after the last form feed leaves one empty piece: "a\fb\f" gives "a", "b" and "".
    // Dropping it leaves one entry per page.
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
        texts.removeLast();
    facts.pageTexts = texts;
    return facts;
}

} // namespace printtest
