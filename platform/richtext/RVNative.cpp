/*
 * Turns a document, with its colour and style tables, into a little-endian binary stream and reads
 * such a stream back. Writer appends each value in the order the layout asks for and recurses into
 * table cells through Body. Reader holds a read position and a sticky first error, so Load can
 * chain reads without checking each one. Each count is weighed against the bytes left before any
 * loop runs, and nested bodies carry a depth. Load fills the text and paragraph style counts into
 * the reader before the body, because item checks test style indices against them.
 */
#include "platform/richtext/RVNative.h"

#include <QtEndian>
#include <cstring>

namespace platform {

namespace {

constexpr char kMagic[4] = {'F', 'R', 'V', 'F'};
constexpr char kTrailer[4] = {'E', 'N', 'D', '!'};

enum ItemKind : quint8 { KindText = 0, KindPicture = 1, KindLineBreak = 2, KindPageBreak = 3, KindTable = 4 };
enum TextBits : quint8 { BitBold = 1, BitItalic = 2, BitUnderline = 4, BitLink = 8 };
constexpr quint8 FlagNewParagraph = 1;
// Sanity bounds for table sizes; real documents stay far below them.
constexpr qint32 kMaxTableSide = 4096;

// ---- writing -----------------------------------------------------------

class Writer {
public:
    // Every writer call only appends to out_, so the stream's layout is fixed by the order of
    // calls in Item and Save.
    void Bytes(const char *p, qsizetype n) { out_.append(p, n); }
    void U8(quint8 v) { out_.append(char(v)); }
    void U16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        Bytes(b, 2);
    }
    void U32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        Bytes(b, 4);
    }
    // Negative values go out as their two's-complement bit pattern; Reader::I32 casts them back
    // the same way.
    void I32(qint32 v) { U32(quint32(v)); }
    // A blob is its u32 byte count followed by the bytes, so an empty blob takes exactly 4 bytes.
    void Blob(const QByteArray &b)
    {
        U32(quint32(b.size()));
        out_.append(b);
    }
    void String(const QString &s) { Blob(s.toUtf8()); }
    // Alpha is written too, so a colour read back keeps its transparency.
    void Color(const QColor &c)
    {
        U8(quint8(c.red()));
        U8(quint8(c.green()));
        U8(quint8(c.blue()));
        U8(quint8(c.alpha()));
    }
    // Moves the buffer out, so the writer is left empty after this call.
    QByteArray Take() { return std::move(out_); }

    // Writes the count first, then each item in order; table cells call back here for their own
    // bodies.
    void Body(const TRVDocument &doc)
    {
        U32(quint32(doc.ItemCount()));
        for (int i = 0; i < doc.ItemCount(); ++i)
            Item(doc.Item(i));
    }

private:
    void Item(const TRVItem &it)
    {
        quint8 kind = KindText;
        // The special style numbers are tested first, and only an item that matches none of them
        // and is no table is written as text.
        if (it.StyleNo == rvsPicture)
            kind = KindPicture;
        else if (it.StyleNo == rvsLineBreak)
            kind = KindLineBreak;
        else if (it.StyleNo == rvsPageBreak)
            kind = KindPageBreak;
        else if (it.IsTable())
            kind = KindTable;
        U8(kind);
        U8(it.NewParagraph ? FlagNewParagraph : 0);
        I32(it.ParaNo);
        switch (kind) {
        case KindText:
            // Any other negative style number goes out as 0, because Reader::Item rejects a
            // negative text style.
            I32(it.StyleNo < 0 ? 0 : it.StyleNo);
            String(it.Text);
            String(it.Tag);
            break;
        case KindPicture:
            U8(quint8(it.Picture.Format));
            I32(it.Picture.Width);
            I32(it.Picture.Height);
            U8(quint8(it.Picture.VAlign));
            Blob(it.Picture.Data);
            break;
        case KindTable: {
            const TRVTable &t = *it.Table;
            I32(t.RowCount());
            I32(t.ColCount());
            I32(t.BestWidth);
            I32(t.BorderWidth);
            I32(t.CellPadding);
            // Places are written row by row, one presence byte each; a place with no cell (covered
            // by a merge) is that single zero byte.
            for (int r = 0; r < t.RowCount(); ++r)
                for (int c = 0; c < t.ColCount(); ++c) {
                    const TRVTableCell *cell = t.Cell(r, c);
                    U8(cell ? 1 : 0);
                    if (!cell)
                        continue;
                    I32(cell->RowSpan);
                    I32(cell->ColSpan);
                    I32(cell->BestWidth);
                    Body(cell->Document());
                }
            break;
        }
        default:
            break;
        }
    }

    QByteArray out_;
};

// ---- reading -----------------------------------------------------------

// Every read checks the bytes that remain; the first failure records a
// message and makes every later read fail too.
class Reader {
public:
    // The reader keeps a pointer into bytes without copying them, so bytes must outlive it.
    explicit Reader(const QByteArray &bytes) : data_(bytes.constData()), size_(bytes.size()) {}

    bool Failed() const { return !error_.isEmpty(); }
    const QString &Error() const { return error_; }
    qsizetype Remaining() const { return size_ - pos_; }

    // Only the first message is kept, so a later follow-on failure cannot hide the real cause; it
    // always returns false to end the caller's read.
    bool Fail(const QString &why)
    {
        if (error_.isEmpty())
            error_ = why;
        return false;
    }
    bool Need(qsizetype n)
    {
        if (Failed())
            return false;
        // Every raw read passes through this check, so once an error is set no further byte is
        // consumed.
        if (n < 0 || n > Remaining())
            return Fail(QStringLiteral("The document is cut short."));
        return true;
    }
    bool Raw(char *dst, qsizetype n)
    {
        if (!Need(n))
            return false;
        std::memcpy(dst, data_ + pos_, size_t(n));
        pos_ += n;
        return true;
    }
    bool U8(quint8 &v) { return Raw(reinterpret_cast<char *>(&v), 1); }
    bool U16(quint16 &v)
    {
        char b[2];
        if (!Raw(b, 2))
            return false;
        v = qFromLittleEndian<quint16>(b);
        return true;
    }
    bool U32(quint32 &v)
    {
        char b[4];
        if (!Raw(b, 4))
            return false;
        v = qFromLittleEndian<quint32>(b);
        return true;
    }
    bool I32(qint32 &v)
    {
        quint32 u = 0;
        if (!U32(u))
            return false;
        v = qint32(u);
        return true;
    }
    bool Blob(QByteArray &out)
    {
        quint32 n = 0;
        // The byte count is checked against what remains before the array is built, so a huge
        // stated size fails instead of allocating.
        if (!U32(n) || !Need(qsizetype(n)))
            return false;
        out = QByteArray(data_ + pos_, qsizetype(n));
        pos_ += qsizetype(n);
        return true;
    }
    bool String(QString &out)
    {
        QByteArray b;
        if (!Blob(b))
            return false;
        out = QString::fromUtf8(b);
        return true;
    }
    bool Color(QColor &c)
    {
        quint8 r = 0, g = 0, b = 0, a = 0;
        if (!U8(r) || !U8(g) || !U8(b) || !U8(a))
            return false;
        c = QColor(r, g, b, a);
        return true;
    }

    bool TextStyle(TRVTextStyle &s)
    {
        qint32 size = 0;
        quint8 bits = 0;
        if (!String(s.StyleName) || !String(s.FontName) || !I32(size) || !U8(bits)
            || !Color(s.Color))
            return false;
        // Sizes outside 1..1638 fail the whole read rather than being clamped.
        if (size < 1 || size > 1638)
            return Fail(QStringLiteral("The document is damaged: a text style has an impossible size."));
        s.Size = size;
        s.Bold = bits & BitBold;
        s.Italic = bits & BitItalic;
        s.Underline = bits & BitUnderline;
        s.IsLink = bits & BitLink;
        return true;
    }

    bool ParaStyle(TRVParaStyle &s)
    {
        quint8 align = 0;
        if (!String(s.StyleName) || !U8(align) || !I32(s.LeftIndent) || !I32(s.RightIndent)
            || !I32(s.FirstIndent) || !I32(s.SpaceBefore) || !I32(s.SpaceAfter))
            return false;
        // Alignment values are cast to the enum only after this bound, so no out-of-range
        // enumerator is stored.
        if (align > quint8(TRVAlignment::Justify))
            return Fail(QStringLiteral("The document is damaged: unknown paragraph alignment."));
        s.Alignment = TRVAlignment(align);
        return true;
    }

    // Reads a body into doc, appending each item once it is complete (a table
    // is appended with the cells read so far when its content breaks off).
    bool Body(TRVDocument &doc, int depth)
    {
        // Each table level adds one to depth, so a top-level body is 0 and a table nested in a
        // cell of a top-level table reads its cells at depth 2.
        if (depth > TRVNative::MaxNesting)
            return Fail(QStringLiteral("The document is damaged: tables are nested too deeply."));
        quint32 count = 0;
        if (!U32(count))
            return false;
        // Each item takes at least 6 bytes; a larger count cannot be genuine.
        if (qint64(count) * 6 > Remaining())
            return Fail(QStringLiteral("The document is damaged: wrong item count."));
        // A failing item ends the body at once; items already appended stay in doc.
        for (quint32 i = 0; i < count; ++i)
            if (!Item(doc, depth))
                return false;
        return true;
    }

    // textStyles and paraStyles are the sizes of the style tables read so far; items that name an
    // index at or beyond them fail. They stay 0 when a table was never read, so every item then
    // fails.
    int textStyles = 0;
    int paraStyles = 0;
    // maxItems above zero caps the items read across all nested bodies; tooLarge tells Load that
    // the cap, not damage, stopped reading.
    qint64 maxItems = 0;
    bool tooLarge = false;

private:
    // Sums rows*cols over every table, nested ones included; a document of many small tables can
    // thus reach the limit too.
    qint64 places_ = 0; // cell places of all tables read so far
    qint64 items_ = 0;
    bool Item(TRVDocument &doc, int depth)
    {
        // The count grows before the item is read, so with maxItems 3 the fourth item fails even
        // if it would have been well formed.
        if (maxItems > 0 && ++items_ > maxItems) {
            tooLarge = true;
            return Fail(QStringLiteral("The document is too large to show."));
        }
        quint8 kind = 0, flags = 0;
        qint32 paraNo = 0;
        if (!U8(kind) || !U8(flags) || !I32(paraNo))
            return false;
        // A paragraph index is checked for every kind, so a document read with no paragraph styles
        // cannot hold any item.
        if (paraNo < 0 || paraNo >= paraStyles)
            return Fail(QStringLiteral("The document is damaged: unknown paragraph style."));
        const bool newPara = flags & FlagNewParagraph;
        switch (kind) {
        case KindText: {
            qint32 styleNo = 0;
            QString text, tag;
            if (!I32(styleNo) || !String(text) || !String(tag))
                return false;
            if (styleNo < 0 || styleNo >= textStyles)
                return Fail(QStringLiteral("The document is damaged: unknown text style."));
            doc.AddItem(TRVItem::MakeText(text, styleNo, paraNo, newPara, tag));
            return true;
        }
        case KindPicture: {
            quint8 format = 0, valign = 0;
            TRVPicture pic;
            if (!U8(format) || !I32(pic.Width) || !I32(pic.Height) || !U8(valign)
                || !Blob(pic.Data))
                return false;
            if (format > quint8(TRVPictureFormat::Png) || valign > quint8(TRVVAlign::Bottom)
                || pic.Width < 0 || pic.Height < 0)
                return Fail(QStringLiteral("The document is damaged: bad picture."));
            pic.Format = TRVPictureFormat(format);
            pic.VAlign = TRVVAlign(valign);
            doc.AddItem(TRVItem::MakePicture(pic, paraNo, newPara));
            return true;
        }
        case KindLineBreak: {
            // The line-break maker takes only the paragraph, so the new-paragraph flag is set on
            // the made item afterwards.
            TRVItem it = TRVItem::MakeLineBreak(paraNo);
            it.NewParagraph = newPara;
            doc.AddItem(std::move(it));
            return true;
        }
        case KindPageBreak:
            doc.AddItem(TRVItem::MakePageBreak(paraNo));
            return true;
        case KindTable:
            return Table(doc, paraNo, depth);
        default:
            return Fail(QStringLiteral("The document is damaged: unknown item kind."));
        }
    }

    // Reads the table header, appends the table to doc before any cell, then reads the places row
    // by row in the order Writer wrote them.
    bool Table(TRVDocument &doc, int paraNo, int depth)
    {
        qint32 rows = 0, cols = 0, best = 0, border = 0, padding = 0;
        if (!I32(rows) || !I32(cols) || !I32(best) || !I32(border) || !I32(padding))
            return false;
        // Every place takes at least one byte, so rows*cols is bounded by the input.
        if (rows < 0 || cols < 0 || rows > kMaxTableSide || cols > kMaxTableSide
            || qint64(rows) * cols > Remaining())
            return Fail(QStringLiteral("The document is damaged: wrong table size."));
        places_ += qint64(rows) * cols;
        if (places_ > TRVTable::MaxPlacesPerDocument)
            return Fail(QStringLiteral("The document is damaged: too many table cells."));
        // The table is added to doc before its cells are read, so its address is used for the
        // merges and nested bodies below.
        TRVTable &t = doc.AddTable(rows, cols, paraNo);
        t.BestWidth = best;
        t.BorderWidth = border;
        t.CellPadding = padding;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                quint8 present = 0;
                if (!U8(present))
                    return false;
                // The presence byte must agree with whether the table still has a cell at this
                // place; merges run as their top-left cell is read, so a place swallowed by an
                // earlier merge must arrive marked absent.
                if (bool(present) != (t.Cell(r, c) != nullptr))
                    return Fail(QStringLiteral("The document is damaged: inconsistent merged cells."));
                if (!present)
                    continue;
                qint32 rowSpan = 1, colSpan = 1, width = 0;
                if (!I32(rowSpan) || !I32(colSpan) || !I32(width))
                    return false;
                // A 1×1 span needs no merge; any other span that MergeCells refuses fails the
                // read.
                if ((rowSpan != 1 || colSpan != 1) && !t.MergeCells(r, c, rowSpan, colSpan))
                    return Fail(QStringLiteral("The document is damaged: bad merged cell."));
                TRVTableCell *cell = t.Cell(r, c);
                cell->BestWidth = width;
                // The cell's body is read one level deeper, so the nesting cap counts tables
                // inside cells.
                if (!Body(cell->Document(), depth + 1))
                    return false;
            }
        return true;
    }

    const char *data_;
    qsizetype size_;
    qsizetype pos_ = 0;
    QString error_;
};

} // namespace

bool TRVNative::LooksNative(const QByteArray &bytes)
{
    // Checks only the first four bytes; the version and everything after are left to Load.
    return bytes.size() >= 4 && std::memcmp(bytes.constData(), kMagic, 4) == 0;
}

QByteArray TRVNative::Save(const TRVDocument &doc, const TRVStyle &sheet)
{
    Writer w;
    w.Bytes(kMagic, 4);
    w.U16(Version);
    w.U16(0);
    // A presence byte precedes the colour, so an invalid colour costs one byte and is read back as
    // absent.
    w.U8(doc.Color.isValid() ? 1 : 0);
    if (doc.Color.isValid())
        w.Color(doc.Color);
    // The document's own tables win over the sheet's, so the stream always carries the tables its
    // items index into.
    const QList<TRVTextStyle> &texts = doc.TextStyles ? *doc.TextStyles : sheet.TextStyles;
    const QList<TRVParaStyle> &paras = doc.ParaStyles ? *doc.ParaStyles : sheet.ParaStyles;
    w.U32(quint32(texts.size()));
    for (const TRVTextStyle &s : texts) {
        w.String(s.StyleName);
        w.String(s.FontName);
        w.I32(s.Size);
        // Each flag sets one bit; bold and underline together give 1|4 = 5.
        w.U8(quint8((s.Bold ? BitBold : 0) | (s.Italic ? BitItalic : 0)
                    | (s.Underline ? BitUnderline : 0) | (s.IsLink ? BitLink : 0)));
        w.Color(s.Color);
    }
    w.U32(quint32(paras.size()));
    for (const TRVParaStyle &s : paras) {
        w.String(s.StyleName);
        w.U8(quint8(s.Alignment));
        w.I32(s.LeftIndent);
        w.I32(s.RightIndent);
        w.I32(s.FirstIndent);
        w.I32(s.SpaceBefore);
        w.I32(s.SpaceAfter);
    }
    w.Body(doc);
    w.Bytes(kTrailer, 4);
    return w.Take();
}

// Each step below reads through the sticky reader, so after a failure the later reads are no-ops
// and the result keeps what came before it.
TRvfReadResult TRVNative::Load(const QByteArray &bytes, qint64 maxItems)
{
    TRvfReadResult res;
    if (!LooksNative(bytes)) {
        res.Error = QStringLiteral("The data is not a document in the native format.");
        return res;
    }
    Reader rd(bytes);
    rd.maxItems = maxItems;
    char magic[4];
    quint16 version = 0, flags = 0;
    // The header was already matched by LooksNative; this read only moves past it. The flags word
    // is read but not tested.
    rd.Raw(magic, 4);
    rd.U16(version);
    rd.U16(flags);
    if (!rd.Failed() && version != Version)
        rd.Fail(QStringLiteral("The document was written by a newer version of the program."));

    quint8 hasColor = 0;
    QColor color;
    if (rd.U8(hasColor) && hasColor && rd.Color(color))
        res.Document.Color = color;

    quint32 n = 0;
    if (rd.U32(n)) {
        // Each text style takes at least 17 bytes, a paragraph style 25; no allocation is sized by n.
        if (qint64(n) * 17 > rd.Remaining())
            rd.Fail(QStringLiteral("The document is damaged: wrong text style count."));
        QList<TRVTextStyle> styles;
        // The loop stops at the first bad style; the styles read before it are still stored, and
        // the count given to the reader matches them.
        for (quint32 i = 0; i < n && !rd.Failed(); ++i) {
            TRVTextStyle s;
            if (rd.TextStyle(s))
                styles.append(s);
        }
        res.Document.TextStyles = styles;
        rd.textStyles = int(styles.size());
    }
    if (rd.U32(n)) {
        if (qint64(n) * 25 > rd.Remaining())
            rd.Fail(QStringLiteral("The document is damaged: wrong paragraph style count."));
        QList<TRVParaStyle> styles;
        for (quint32 i = 0; i < n && !rd.Failed(); ++i) {
            TRVParaStyle s;
            if (rd.ParaStyle(s))
                styles.append(s);
        }
        res.Document.ParaStyles = styles;
        rd.paraStyles = int(styles.size());
    }
    // The body is read only when the header and styles were whole, since its items are checked
    // against the style counts.
    if (!rd.Failed())
        rd.Body(res.Document, 0);
    char trailer[4];
    // The trailer is compared only when its four bytes could be read; a short stream already
    // failed in Raw.
    if (rd.Raw(trailer, 4) && std::memcmp(trailer, kTrailer, 4) != 0)
        rd.Fail(QStringLiteral("The document is damaged: missing end mark."));
    // Bytes left after the trailer count as damage even when everything before them was well
    // formed.
    if (!rd.Failed() && rd.Remaining() != 0)
        rd.Fail(QStringLiteral("The document is damaged: extra data after its end."));
    res.Ok = !rd.Failed();
    res.Error = rd.Error();
    // TooLarge is set only by the item cap, so a caller can tell an oversized document from a
    // broken one.
    res.TooLarge = rd.tooLarge;
    return res;
}

} // namespace platform
