/*
 * Builds random rich-text documents, search texts, damaged byte streams and hand-written RTF, all
 * drawn from one seeded generator. Because of that, the same seed and the same order of calls give
 * the same results. Document builds text, breaks, pictures and tables, recursing into table cells.
 * Every run it makes passes through Run, which also records it in runs_. Queries cuts pieces from
 * the document's own text items, or from runs_ when the document has none. Any extra or reordered
 * call shifts every later draw.
 */
#include "RandomDocuments.h"

#include "platform/richtext/RvTable.h"

#include <QBuffer>
#include <QImage>

namespace searchtest {

using namespace platform;

namespace {

// A picture item whose bytes are a real PNG (the RTF writer reads its size).
TRVPicture SmallPicture()
{
    // Encoded once, on the first call, and shared by every picture after that. A 3 by 2 image
    // keeps documents small.
    static const QByteArray png = [] {
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    TRVPicture pic;
    pic.Data = png;
    pic.Format = TRVPictureFormat::Png;
    return pic;
}

// Split on single spaces, so each entry is one word. Several words appear in more than one case,
// so matches across case are common.
const QStringList kWords = QStringLiteral(
    "колесо КОЛЕСО Колесо ступица шестерня Тормоз колодки ёлка ЁЛКА Ёж ЪЕЗД съезд "
    "ґанок Ґанок їжак ЇЖАК ієрогліф Љубав њива Ђак ћерка џеп ўсё ЎСЁ "
    "wheel WHEEL Straße naïve µ-metre «кавычки» №5 — … € ™ 😀 𝔘 ﬁ İstanbul ı ǅ "
    "пентаграмма ПЕНТАГРАММА Раздел глава Привод").split(QLatin1Char(' '));

} // namespace

QString TRandomDocuments::Word()
{
    // The first draw picks the word and the second its form. Cases 2 to 4 add their extra
    // characters only one time in eight or six. Case 5 leaves the word as it is.
    QString w = kWords[Pick(int(kWords.size()))];
    switch (Pick(6)) {
    case 0:
        return w.toUpper();
    case 1:
        return w.toLower();
    case 2: // a lone surrogate now and then: it must survive the round trip
        return Pick(8) == 0 ? w + QChar(0xD800) : w;
    case 3:
        return Pick(6) == 0 ? QString(QChar(0xFEFF)) + w : w; // a byte order mark at a run's start
    case 4:
        // Appends U+FFFD and the noncharacter U+FFFE.
        return Pick(6) == 0 ? w + QChar(0xFFFD) + QChar(0xFFFE) : w;
    default:
        return w;
    }
}

QString TRandomDocuments::Run()
{
    QString run;
    // One to six words, joined by one space, or by two spaces one time in five.
    const int words = 1 + Pick(6);
    for (int i = 0; i < words; ++i) {
        if (i)
            run += Pick(5) == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
        run += Word();
    }
    runs_.append(run);
    return run;
}

TRVDocument TRandomDocuments::Document(int depth)
{
    TRVDocument doc;
    // A top-level document gets 1 to 12 items, a cell document 1 to 4.
    const int items = 1 + Pick(depth ? 4 : 12);
    for (int i = 0; i < items; ++i) {
        // kind 0–4 starts a new paragraph with a run, 5–6 adds a run to the current paragraph, 7
        // adds a break and 8 a picture. kind 9 adds a table only while depth is below 3, and adds
        // nothing at depth 3.
        const int kind = Pick(10);
        const int style = Pick(6);
        const int para = Pick(2);
        if (kind < 5) {
            doc.AddTextNL(Run(), style, para);
        } else if (kind < 7) {
            doc.AddText(Run(), style); // the same paragraph, another look
        } else if (kind == 7) {
            Pick(2) ? doc.AddLineBreak() : doc.AddPageBreak();
        } else if (kind == 8) {
            doc.AddPicture(SmallPicture(), para);
        } else if (depth < 3) {
            const int rows = 1 + Pick(4), cols = 1 + Pick(4);
            TRVTable &t = doc.AddTable(rows, cols, para);
            // Zero to two merges at random cells, each spanning 1 or 2 rows and columns. The fill
            // loop then skips every position where Cell gives null.
            for (int m = Pick(3); m > 0; --m)
                t.MergeCells(Pick(rows), Pick(cols), 1 + Pick(2), 1 + Pick(2));
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    if (TRVTableCell *cell = t.Cell(r, c))
                        cell->Document() = Document(depth + 1);
        }
    }
    return doc;
}

QStringList TRandomDocuments::Queries(const TRVDocument &doc)
{
    QStringList texts;
    QStringList runs;
    doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int) {
        if (d.Item(i).IsText() && !d.Item(i).Text.isEmpty())
            runs.append(d.Item(i).Text);
        return true;
    }));
    // A document with no text falls back to all runs made so far, and with none made to one fixed
    // word. This way runs is never empty when a pick is made from it.
    if (runs.isEmpty())
        runs = runs_.isEmpty() ? QStringList{QStringLiteral("колесо")} : runs_;
    for (int q = 0; q < 6; ++q) {
        const QString &run = runs[Pick(int(runs.size()))];
        // from is below the run's length, so mid always yields 1 to 8 characters, fewer near the
        // end of the run.
        const int from = Pick(int(run.size()));
        QString piece = run.mid(from, 1 + Pick(8));
        switch (Pick(4)) {
        case 0:
            piece = piece.toUpper();
            break;
        case 1:
            piece = piece.toLower();
            break;
        case 2: { // across two runs: the end of one and the start of another
            const QString &next = runs[Pick(int(runs.size()))];
            // One to three characters from each end. next may be the same run.
            piece = run.right(1 + Pick(3)) + next.left(1 + Pick(3));
            break;
        }
        default:
            break;
        }
        texts.append(piece);
    }
    // Two whole words follow the six pieces. They need not be in the document, which supplies
    // misses.
    texts.append(Word());
    texts.append(Word().toUpper());
    return texts;
}

QByteArray TRandomDocuments::Damaged(QByteArray bytes)
{
    // An empty input is returned before any pick is sized by it.
    if (bytes.isEmpty())
        return bytes;
    // One time in five the bytes are cut to a length from 0 to size - 1. One time in five, 1 to 4
    // random positions get random bytes. Three times in five they come back unchanged.
    switch (Pick(5)) {
    case 0:
        bytes.truncate(Pick(int(bytes.size())));
        break;
    case 1:
        for (int k = 1 + Pick(4); k > 0; --k)
            bytes[Pick(int(bytes.size()))] = char(rng_.bounded(256));
        break;
    default:
        break;
    }
    return bytes;
}

QByteArray TRandomDocuments::HandWrittenRtf()
{
    // "Колесо" in code page 1251 escapes, split by a bold change at random.
    const QByteArray wheel = "\\'ca\\'ee\\'eb\\'e5\\'f1\\'ee";
    // cut is 4, 8, …, 20. Each escape is four bytes, so the split falls between escapes; at 20 the
    // bold group holds only the last escape.
    const int cut = 4 * (1 + Pick(5));
    QByteArray body = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}";
    body += "\\pard\\plain ";
    if (Pick(2))
        body += wheel.left(cut) + "{\\b " + wheel.mid(cut) + "}";
    else
        body += wheel;
    body += " \\u1105?\\u1078? \\par ";
    if (Pick(2)) // a table: its cells are no top-level items
        body += "\\trowd\\cellx2000\\cellx4000\\pard\\intbl \\'f1\\'f2\\'f3\\'ef\\'e8\\'f6\\'e0\\cell "
                "\\pard\\intbl two\\cell\\row ";
    body += "\\pard " + QByteArray(Pick(2) ? "\\'d8\\'c5\\'d1\\'d2\\'c5\\'d0\\'cd\\'df" : "end") + "\\par}";
    return body;
}

} // namespace searchtest
