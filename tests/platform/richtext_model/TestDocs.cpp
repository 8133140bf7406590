/*
 * Shared fixtures for the rich-text model tests. DocDiff walks two documents side by side through
 * DocDiffAt and ItemDiff, which call each other to descend into every table cell. At the first
 * difference they return a message prefixed with a path such as doc/3(1,1)/0, meaning item 3, cell
 * row 1 column 1, then item 0 inside that cell. EveryKindDocument builds one document with every
 * item kind, using small PNG and JPEG pictures encoded from a generated gradient. The sample
 * helpers read the RTF files found in RTF_FIXTURE_DIR.
 */
#include "tests/platform/richtext_model/TestDocs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace platform::test {

namespace {

// Declared ahead because ItemDiff and DocDiffAt call each other for nested table cells.
QString ItemDiff(const TRVItem &a, const TRVItem &b, bool widths, const QString &at);

// Compares item counts first, then items in order. Each item adds /index to the path in at.
QString DocDiffAt(const TRVDocument &a, const TRVDocument &b, bool widths, const QString &at)
{
    if (a.ItemCount() != b.ItemCount())
        return QStringLiteral("%1: %2 items vs %3").arg(at).arg(a.ItemCount()).arg(b.ItemCount());
    for (int i = 0; i < a.ItemCount(); ++i) {
        const QString d = ItemDiff(a.Item(i), b.Item(i), widths, QStringLiteral("%1/%2").arg(at).arg(i));
        if (!d.isEmpty())
            return d;
    }
    return QString();
}

// Checks fields in a fixed order and reports only the first mismatch. An item without a table
// counts as equal once its style, paragraph, text, tag and picture match.
QString ItemDiff(const TRVItem &a, const TRVItem &b, bool widths, const QString &at)
{
    if (a.StyleNo != b.StyleNo)
        return QStringLiteral("%1: style %2 vs %3").arg(at).arg(a.StyleNo).arg(b.StyleNo);
    if (a.ParaNo != b.ParaNo || a.NewParagraph != b.NewParagraph)
        return QStringLiteral("%1: paragraph %2/%3 vs %4/%5")
            .arg(at).arg(a.ParaNo).arg(a.NewParagraph).arg(b.ParaNo).arg(b.NewParagraph);
    if (a.Text != b.Text)
        return QStringLiteral("%1: text '%2' vs '%3'").arg(at, a.Text, b.Text);
    if (a.Tag != b.Tag)
        return QStringLiteral("%1: tag '%2' vs '%3'").arg(at, a.Tag, b.Tag);
    // Equality is decided by TRVPicture's operator==. The sizes appear only to make the message
    // readable, so pictures of the same size can still be reported as differing.
    if (!(a.Picture == b.Picture))
        return QStringLiteral("%1: picture differs (%2x%3 vs %4x%5)")
            .arg(at).arg(a.Picture.Width).arg(a.Picture.Height).arg(b.Picture.Width).arg(b.Picture.Height);
    if (bool(a.Table) != bool(b.Table))
        return QStringLiteral("%1: table presence").arg(at);
    if (!a.Table)
        return QString();
    const TRVTable &ta = *a.Table, &tb = *b.Table;
    if (ta.RowCount() != tb.RowCount() || ta.ColCount() != tb.ColCount())
        return QStringLiteral("%1: table %2x%3 vs %4x%5")
            .arg(at).arg(ta.RowCount()).arg(ta.ColCount()).arg(tb.RowCount()).arg(tb.ColCount());
    if (ta.BorderWidth != tb.BorderWidth || ta.CellPadding != tb.CellPadding)
        return QStringLiteral("%1: table border/padding").arg(at);
    // When widths is false, best widths are skipped for tables and cells alike.
    if (widths && ta.BestWidth != tb.BestWidth)
        return QStringLiteral("%1: table width %2 vs %3").arg(at).arg(ta.BestWidth).arg(tb.BestWidth);
    // Cells are walked by grid position. Cell may return null at a position, and both documents
    // must then agree that no cell is there.
    for (int r = 0; r < ta.RowCount(); ++r)
        for (int c = 0; c < ta.ColCount(); ++c) {
            const TRVTableCell *ca = ta.Cell(r, c), *cb = tb.Cell(r, c);
            const QString here = QStringLiteral("%1(%2,%3)").arg(at).arg(r).arg(c);
            if (bool(ca) != bool(cb))
                return here + QStringLiteral(": cell presence");
            if (!ca)
                continue;
            if (ca->RowSpan != cb->RowSpan || ca->ColSpan != cb->ColSpan)
                return here + QStringLiteral(": spans");
            if (widths && ca->BestWidth != cb->BestWidth)
                return here + QStringLiteral(": width %1 vs %2").arg(ca->BestWidth).arg(cb->BestWidth);
            // A cell's content is compared recursively, with the cell's path as the new prefix.
            const QString d = DocDiffAt(ca->Document(), cb->Document(), widths, here);
            if (!d.isEmpty())
                return d;
        }
    return QString();
}

// Encodes img into memory in the named format. A failed save is not reported and leaves whatever
// bytes were written, possibly none.
QByteArray Encode(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// Deterministic pixel values: red steps by 40 per column and green by 60 per row, both wrapping at
// 256, and blue stays at 128. For example, pixel (7,5) gets red 280%256=24 and green 300%256=44.
QImage Gradient(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 40 % 256, y * 60 % 256, 128));
    return img;
}

} // namespace

QString DocDiff(const TRVDocument &a, const TRVDocument &b, bool compareWidths)
{
    return DocDiffAt(a, b, compareWidths, QStringLiteral("doc"));
}

QByteArray TinyPng(int w, int h)
{
    return Encode(Gradient(w, h), "PNG");
}

QByteArray TinyJpeg(int w, int h)
{
    return Encode(Gradient(w, h), "JPG");
}

TRVDocument EveryKindDocument()
{
    TRVDocument doc;
    doc.Color = QColor(10, 20, 30);
    // AddTextNL starts a paragraph and AddText continues the current one. The numbers after the
    // text are the text style and, for AddTextNL, the paragraph style.
    doc.AddTextNL(QStringLiteral("Тормозная система"), 1, 1);
    doc.AddTextNL(QStringLiteral("Обычный текст, "), 0, 0);
    // Style 4 with a tag makes a link, and its tag is what the link tests expect back.
    doc.AddText(QStringLiteral("ссылка"), 4, QStringLiteral("doc:12"));
    doc.AddText(QStringLiteral(" и курсив"), 3);
    doc.AddLineBreak();
    doc.AddText(QStringLiteral("после разрыва строки"), 0);

    TRVPicture png;
    png.Data = TinyPng();
    // Only the PNG sets Format; the JPEG keeps whatever the default format is.
    png.Format = TRVPictureFormat::Png;
    png.Width = 4;
    png.Height = 3;
    doc.AddPicture(png, 0);
    doc.AddText(QStringLiteral(" между "), 0);
    TRVPicture jpg;
    jpg.Data = TinyJpeg();
    jpg.Width = 12;
    jpg.Height = 8;
    // RTF does not carry this alignment, which is why EveryItemKindSurvivesTheRoundTrip expects
    // Baseline back.
    jpg.VAlign = TRVVAlign::Middle;
    doc.AddPicture(jpg);
    doc.AddPageBreak();

    TRVTable &t = doc.AddTable(3, 3);
    t.BestWidth = 600;
    // After these merges, cell (0,0) spans two rows and cell (0,1) spans two columns, matching
    // their texts. This leaves (1,1), (1,2) and the last row as separate cells.
    t.MergeCells(0, 0, 2, 1);
    t.MergeCells(0, 1, 1, 2);
    t.Cell(0, 0)->Document().AddTextNL(QStringLiteral("слева, две строки"), 0, 0);
    t.Cell(0, 0)->BestWidth = 200;
    t.Cell(0, 1)->Document().AddTextNL(QStringLiteral("сверху, два столбца"), 2, 1);
    // Widths of 0 and -48 exercise non-positive widths, and the round-trip test expects both back
    // as 0.
    t.Cell(1, 1)->BestWidth = 0;
    t.Cell(1, 2)->BestWidth = -48;
    t.Cell(1, 2)->Document().AddTextNL(QStringLiteral("Б2"), 0, 0);
    // A nested table in cell (1,1), with a link in its second cell, so that link walking and item
    // counts have to reach nested documents.
    TRVTable &inner = t.Cell(1, 1)->Document().AddTable(1, 2);
    inner.BorderWidth = 0;
    inner.Cell(0, 0)->Document().AddTextNL(QStringLiteral("вложенная"), 0, 0);
    inner.Cell(0, 1)->Document().AddTextNL(QStringLiteral("картинка"), 4, 0, QStringLiteral("img:5"));
    t.Cell(1, 1)->Document().AddTextNL(QString(), 0, 0); // cells end with a paragraph
    for (int c = 0; c < 3; ++c)
        t.Cell(2, c)->Document().AddTextNL(QStringLiteral("В%1").arg(c), 0, 0);
    // The closing empty paragraph makes the outer table the second-to-last item.
    doc.AddTextNL(QString(), 0, 0);
    return doc;
}

QStringList SampleNames()
{
    // Lists only .rtf files, sorted by name, so samples run in a stable order. A missing directory
    // gives an empty list.
    return QDir(QStringLiteral(RTF_FIXTURE_DIR)).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
}

QByteArray ReadSample(const QString &name)
{
    QFile f(QStringLiteral(RTF_FIXTURE_DIR "/") + name);
    // An unreadable file gives empty bytes, and the reader then handles empty input.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QList<QByteArray> RtfRegressionInputs()
{
    // Several of these lack a closing brace or use table control words without a matching row or
    // cell, so the reader has to recover from them.
    return {
        "{\\rtf1 a\\u1 b\\'01c\\par}",                           // control characters in text
        "{\\rtf\\intbl{\\nesttableprops\\cellx\\nestrow}\\par",  // a row without cells
        "{\\rtf\\nestcell",                                    // a cell ending in a nested table
        "{\\rtf\\intbl\\page",                                 // a cell ending in a page break
        "{\\rtf\\cell\\sect\\cell",                              // a section end between cells
    };
}

int CountItems(const TRVDocument &doc, int styleNo)
{
    int n = 0;
    // ConstVisitor walks nested cells too, and returning true keeps the walk going.
    doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int) {
        n += d.Item(i).StyleNo == styleNo ? 1 : 0;
        return true;
    }));
    return n;
}

} // namespace platform::test
