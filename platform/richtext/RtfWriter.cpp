#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/RtfCodePage.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

namespace {

constexpr int kTwipsPerPx = 15;
constexpr int kCodePage = 1251;
constexpr int kDefaultColumnPx = 100;

// Pixels to twips, kept in the int range: a stored document may claim any size.
int Twips(qint64 px)
{
    // Example: 100 px gives 1500 twips. The product is taken in 64 bits, so only the clamp limits
    // it.
    return int(std::clamp<qint64>(px * kTwipsPerPx, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

class WriterImpl {
public:
    // cp1251_ maps each character that code page 1251 holds to its byte; Text looks characters up
    // in it.
    WriterImpl(const TRVDocument &doc, const TRVStyle &sheet, const TRtfWriteOptions &opt)
        : doc_(doc), sheet_(sheet), opt_(opt), cp1251_(TRtfCodePages::EncodingTable(kCodePage))
    {
    }

    QByteArray Run();

private:
    void Header();
    void Body(const TRVDocument &doc, int level);
    void ParagraphStart(const TRVItem &first, int level);
    void Run(const TRVItem &it);
    void CharProps(const TRVTextStyle &s);
    void Picture(const TRVPicture &pic);
    void Table(const TRVTable &t, int level);
    void RowDef(const TRVTable &t, int r, const std::vector<int> &colRight,
                const std::vector<std::pair<int, int>> &owner);
    void Text(const QString &s);
    void Raw(const char *s) { out_.append(s); }
    void Raw(const QByteArray &s) { out_.append(s); }
    void Num(const char *word, int v)
    {
        out_.append(word);
        out_.append(QByteArray::number(v));
    }

    const TRVTextStyle &StyleOf(int styleNo) const;
    bool IsLink(const TRVItem &it) const;
    int FontIndex(const QString &name) const;
    int ColorIndex(const QColor &c) const;

    const TRVDocument &doc_;
    const TRVStyle &sheet_;
    const TRtfWriteOptions &opt_;
    QHash<QChar, char> cp1251_;
    QStringList fonts_;
    std::vector<QRgb> colors_;
    QHash<const TRVItem *, int> jumpIds_;
    TRVTextStyle fallback_;
    QByteArray out_;
};

QByteArray WriterImpl::Run()
{
    int n = 0;
    // Jump ids count link items from 0 in the order ForEachItem visits them; the id is what
    // OnURLNeeded receives.
    doc_.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int) {
        if (IsLink(d.Item(i)))
            jumpIds_.insert(&d.Item(i), n++);
        return true;
    }));
    Header();
    Body(doc_, 0);
    Raw("}\r\n");
    return std::move(out_);
}

const TRVTextStyle &WriterImpl::StyleOf(int styleNo) const
{
    if (styleNo >= 0 && styleNo < sheet_.TextStyleCount())
        return sheet_.TextStyles[styleNo];
    // An out-of-range style number falls back to style 0, or to the default-built fallback_ when
    // the sheet has no styles.
    return sheet_.TextStyleCount() > 0 ? sheet_.TextStyles[0] : fallback_;
}

bool WriterImpl::IsLink(const TRVItem &it) const
{
    return it.StyleNo >= 0 && it.StyleNo < sheet_.TextStyleCount()
        && sheet_.TextStyles[it.StyleNo].IsLink;
}

int WriterImpl::FontIndex(const QString &name) const
{
    for (int i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

int WriterImpl::ColorIndex(const QColor &c) const
{
    const auto it = std::find(colors_.begin(), colors_.end(), c.rgb());
    // The colour table is written with an empty first entry, so colors_[i] is RTF colour i + 1,
    // and an unknown colour gets 0, the default colour.
    return it == colors_.end() ? 0 : int(it - colors_.begin()) + 1;
}

void WriterImpl::Header()
{
    // Entry 0 of both tables is the fallback style's font and colour, which matches \deff0 and
    // makes font index 0 a real font.
    fonts_ << fallback_.FontName;
    colors_.push_back(fallback_.Color.rgb());
    for (const TRVTextStyle &s : sheet_.TextStyles) {
        QString name = s.FontName;
        // A semicolon ends an entry in the font table, so it is removed from names. The test below
        // adds a name only if no entry matches it, ignoring case.
        name.remove(QLatin1Char(';'));
        if (!name.isEmpty() && FontIndex(name) == 0 && fonts_[0].compare(name, Qt::CaseInsensitive) != 0)
            fonts_ << name;
        if (std::find(colors_.begin(), colors_.end(), s.Color.rgb()) == colors_.end())
            colors_.push_back(s.Color.rgb());
    }
    Num("{\\rtf1\\ansi\\ansicpg", kCodePage);
    Raw("\\deff0\\uc1\r\n{\\fonttbl");
    for (int i = 0; i < fonts_.size(); ++i) {
        Num("{\\f", i);
        Num("\\fnil\\fcharset", TRtfCodePages::ToCharset(kCodePage));
        Raw(" ");
        Text(fonts_[i]);
        Raw(";}");
    }
    Raw("}\r\n{\\colortbl;");
    for (QRgb c : colors_) {
        Num("\\red", qRed(c));
        Num("\\green", qGreen(c));
        Num("\\blue", qBlue(c));
        Raw(";");
    }
    Raw("}\r\n");
}

// Writes the paragraphs of a document at table level `level` (0 = not in a
// table). In a cell (level > 0) the last paragraph ends the cell; a cell that
// ends with a table or a page break gets an empty closing paragraph, as word
// processors do.
void WriterImpl::Body(const TRVDocument &doc, int level)
{
    // Direct table cells end with \cell, and cells of nested tables end with \nestcell.
    const char *cellEnd = level == 1 ? "\\cell" : "\\nestcell";
    const int count = doc.ItemCount();
    bool prevWasTable = false;
    int i = 0;
    while (i < count) {
        // [i, j) is one paragraph: the item that starts it, up to the next item with NewParagraph
        // set. Example: flags true, false, true give paragraphs [0,2) and [2,3).
        int j = i + 1;
        while (j < count && !doc.Item(j).NewParagraph)
            ++j;
        const TRVItem &first = doc.Item(i);
        const bool last = j >= count;
        if (first.IsTable()) {
            if (prevWasTable) {
                // Two tables in a row would read back as one; part them.
                ParagraphStart(first, level);
                Raw("\\par\r\n");
            }
            Table(*first.Table, level + 1);
            prevWasTable = true;
            if (last && level > 0) {
                ParagraphStart(first, level);
                Raw(cellEnd);
                Raw("\r\n");
            }
            i = j;
            continue;
        }
        prevWasTable = false;
        ParagraphStart(first, level);
        if (first.StyleNo == rvsPageBreak) {
            Raw("\\page\r\n");
            if (last && level > 0) {
                ParagraphStart(first, level);
                Raw(cellEnd);
                Raw("\r\n");
            }
            i = j;
            continue;
        }
        for (int k = i; k < j; ++k)
            Run(doc.Item(k));
        // The last paragraph of a cell ends with the cell mark instead of \par, so the cell gets
        // no extra empty paragraph.
        Raw(last && level > 0 ? cellEnd : "\\par");
        Raw("\r\n");
        i = j;
    }
    // An empty cell document still needs one cell mark, or the row would have fewer cells than
    // \cellx definitions.
    if (count == 0 && level > 0) {
        TRVItem empty;
        ParagraphStart(empty, level);
        Raw(cellEnd);
        Raw("\r\n");
    }
}

void WriterImpl::ParagraphStart(const TRVItem &first, int level)
{
    Raw("\\pard");
    if (level > 0) {
        Raw("\\intbl");
        // \itap gives the nesting depth; depth 1 is the default and is left out.
        if (level > 1)
            Num("\\itap", level);
    }
    const int paraNo = first.ParaNo;
    // A paragraph style number outside the sheet leaves the paragraph at the \pard defaults.
    if (paraNo < 0 || paraNo >= sheet_.ParaStyleCount())
        return;
    const TRVParaStyle &p = sheet_.ParaStyles[paraNo];
    switch (p.Alignment) {
    case TRVAlignment::Left: Raw("\\ql"); break;
    case TRVAlignment::Center: Raw("\\qc"); break;
    case TRVAlignment::Right: Raw("\\qr"); break;
    case TRVAlignment::Justify: Raw("\\qj"); break;
    }
    if (p.LeftIndent)
        Num("\\li", Twips(p.LeftIndent));
    if (p.RightIndent)
        Num("\\ri", Twips(p.RightIndent));
    if (p.FirstIndent)
        Num("\\fi", Twips(p.FirstIndent));
    if (p.SpaceBefore)
        Num("\\sb", Twips(p.SpaceBefore));
    if (p.SpaceAfter)
        Num("\\sa", Twips(p.SpaceAfter));
    // The space ends the last control word so that the following text is not read as part of it.
    Raw(" ");
}

void WriterImpl::Run(const TRVItem &it)
{
    if (it.StyleNo == rvsLineBreak) {
        Raw("\\line ");
        return;
    }
    if (it.StyleNo == rvsPicture) {
        Picture(it.Picture);
        return;
    }
    if (!it.IsText())
        return;
    const TRVTextStyle &s = StyleOf(it.StyleNo);
    QString url;
    if (IsLink(it)) {
        const int id = jumpIds_.value(&it, -1);
        // Without OnURLNeeded the item's Tag is the target. An item that was not numbered gets id
        // -1.
        url = opt_.OnURLNeeded ? opt_.OnURLNeeded(id, it) : it.Tag;
    }
    if (!url.isEmpty()) {
        // Field-code quoting: backslash and quote are escaped with a backslash.
        QString quoted = url;
        quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        quoted.replace(QLatin1String("\""), QLatin1String("\\\""));
        Raw("{\\field{\\*\\fldinst{HYPERLINK \"");
        Text(quoted);
        Raw("\"}}{\\fldrslt");
    }
    // Each run is a group of its own with its full character look, so nothing carries over to the
    // next run.
    Raw("{");
    CharProps(s);
    Raw(" ");
    Text(it.Text);
    Raw("}");
    if (!url.isEmpty())
        Raw("}}");
}

void WriterImpl::CharProps(const TRVTextStyle &s)
{
    Num("\\f", FontIndex(s.FontName));
    // \fs is in half-points: size 12 gives 24, and the clamp keeps the value between 2 and 3276.
    Num("\\fs", std::clamp(s.Size, 1, 1638) * 2);
    if (s.Bold)
        Raw("\\b");
    if (s.Italic)
        Raw("\\i");
    if (s.Underline)
        Raw("\\ul");
    Num("\\cf", ColorIndex(s.Color));
}

void WriterImpl::Picture(const TRVPicture &pic)
{
    if (pic.Data.isEmpty())
        return;
    int w = pic.Width, h = pic.Height;
    // A missing size is read from the image header. If that also fails, the size stays 0 and no
    // size words are written.
    if (w <= 0 || h <= 0) {
        QByteArray data = pic.Data;
        QBuffer buf(&data);
        QImageReader reader(&buf);
        const QSize own = reader.size();
        if (w <= 0)
            w = std::max(own.width(), 0);
        if (h <= 0)
            h = std::max(own.height(), 0);
    }
    // Any format other than Png is written as JPEG.
    Raw(pic.Format == TRVPictureFormat::Png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip");
    if (w > 0 && h > 0) {
        Num("\\picw", w);
        Num("\\pich", h);
        Num("\\picwgoal", Twips(w));
        Num("\\pichgoal", Twips(h));
    }
    Raw("\r\n");
    static const char hex[] = "0123456789abcdef";
    QByteArray line;
    for (qsizetype i = 0; i < pic.Data.size(); ++i) {
        const uchar b = uchar(pic.Data[i]);
        line.append(hex[b >> 4]);
        line.append(hex[b & 15]);
        // Hex output is broken into lines of 128 digits, which is 64 source bytes; readers skip
        // the line ends between them.
        if (line.size() >= 128) {
            Raw(line);
            Raw("\r\n");
            line.clear();
        }
    }
    Raw(line);
    Raw("}");
}

// Writes a table at nesting level `level` (1 = in the document itself).
void WriterImpl::Table(const TRVTable &t, int level)
{
    const int rows = t.RowCount(), cols = t.ColCount();
    if (rows == 0 || cols == 0)
        return;
    // Which origin cell covers each place.
    std::vector<std::pair<int, int>> owner(size_t(rows) * size_t(cols), {-1, -1});
    // Example: a cell at (0,0) with RowSpan 2 and ColSpan 2 marks places (0,0), (0,1), (1,0) and
    // (1,1) as owned by (0,0). Spans are cut at the table edge, and places that no cell covers
    // stay {-1,-1}.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (const TRVTableCell *cell = t.Cell(r, c)) {
                const int r1 = std::min(rows, r + std::max(cell->RowSpan, 1));
                const int c1 = std::min(cols, c + std::max(cell->ColSpan, 1));
                for (int i = r; i < r1; ++i)
                    for (int j = c; j < c1; ++j)
                        owner[size_t(i) * size_t(cols) + size_t(j)] = {r, c};
            }
    // Column widths: the widest single-column cell with a width of its own,
    // else a share of what the table's width leaves.
    std::vector<int> colW(size_t(cols), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (const TRVTableCell *cell = t.Cell(r, c); cell && cell->ColSpan <= 1)
                colW[size_t(c)] = std::max(colW[size_t(c)], cell->BestWidth);
    qint64 known = 0;
    int unknown = 0;
    for (int w : colW) {
        known += std::max(w, 0);
        unknown += w <= 0 ? 1 : 0;
    }
    // Example: colW {200,0,0} and a table BestWidth of 600 leave 400 px for two columns, 200 each.
    // If the table width leaves nothing, the share is kDefaultColumnPx, and it is never below 20.
    const int share = unknown == 0 ? 0
        : std::max(t.BestWidth > known ? int((t.BestWidth - known) / unknown) : kDefaultColumnPx, 20);
    std::vector<int> colRight(size_t(cols), 0);
    qint64 x = 0; // pixels
    for (int c = 0; c < cols; ++c) {
        x += colW[size_t(c)] > 0 ? colW[size_t(c)] : share;
        // \cellx takes the right edge of each column measured from the table's left, so x
        // accumulates: widths 200, 200 and 200 px give 3000, 6000 and 9000 twips.
        colRight[size_t(c)] = Twips(x);
    }

    for (int r = 0; r < rows; ++r) {
        // A top-level row gives its definition before its cells and ends with \row. A nested row
        // gives its cells first, then its definition in \nesttableprops, then a \nonesttables
        // paragraph for readers without nested tables.
        if (level == 1) {
            Raw("\\pard");
            RowDef(t, r, colRight, owner);
            Raw("\r\n");
        }
        for (int c = 0; c < cols; ++c) {
            const TRVTableCell *cell = t.Cell(r, c);
            if (cell) {
                Body(cell->Document(), level);
            } else {
                TRVDocument empty;
                Body(empty, level);
            }
        }
        if (level == 1) {
            Raw("\\row\r\n");
        } else {
            Raw("{\\*\\nesttableprops");
            RowDef(t, r, colRight, owner);
            Raw("\\nestrow}{\\nonesttables\\par}\r\n");
        }
    }
}

void WriterImpl::RowDef(const TRVTable &t, int r, const std::vector<int> &colRight,
                        const std::vector<std::pair<int, int>> &owner)
{
    const int cols = t.ColCount();
    Num("\\trowd\\trgaph", Twips(std::max(t.CellPadding, 0)));
    Raw("\\trleft0");
    if (t.BestWidth > 0)
        Num("\\trftsWidth3\\trwWidth", Twips(t.BestWidth));
    else
        Raw("\\trftsWidth1");
    for (int c = 0; c < cols; ++c) {
        const auto [orow, ocol] = owner[size_t(r) * size_t(cols) + size_t(c)];
        const TRVTableCell *origin = orow >= 0 ? t.Cell(orow, ocol) : nullptr;
        // A covered place below its origin continues a vertical merge, and an origin with RowSpan
        // > 1 starts one. The same holds across columns with \clmrg and \clmgf.
        if (origin && orow < r)
            Raw("\\clvmrg");
        else if (origin && origin->RowSpan > 1)
            Raw("\\clvmgf");
        if (origin && ocol < c)
            Raw("\\clmrg");
        else if (origin && origin->ColSpan > 1)
            Raw("\\clmgf");
        if (t.BorderWidth > 0) {
            const QByteArray w = QByteArray::number(Twips(t.BorderWidth));
            for (const char *side : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"}) {
                Raw(side);
                Raw("\\brdrs\\brdrw");
                Raw(w);
            }
        }
        const TRVTableCell *cell = t.Cell(r, c);
        // Only a cell with a positive width of its own gets a fixed width; any other cell is
        // automatic.
        if (cell && cell->BestWidth > 0)
            Num("\\clftsWidth3\\clwWidth", Twips(cell->BestWidth));
        else
            Raw("\\clftsWidth1");
        Num("\\cellx", colRight[size_t(c)]);
    }
}

void WriterImpl::Text(const QString &s)
{
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        // Braces and backslash are RTF syntax, so each is escaped with a backslash.
        if (u == '\\' || u == '{' || u == '}') {
            out_.append('\\');
            out_.append(char(u));
        } else if (u == '\t') {
            Raw("\\tab ");
        } else if (u == 0x00A0) {
            Raw("\\~");
        } else if (u < 0x20) {
            continue; // no control characters in RTF text
        } else if (u < 0x80) {
            out_.append(char(u));
        } else if (const auto it = cp1251_.constFind(ch); it != cp1251_.constEnd()) {
            static const char hex[] = "0123456789abcdef";
            const uchar b = uchar(it.value());
            out_.append("\\'");
            out_.append(hex[b >> 4]);
            out_.append(hex[b & 15]);
        } else {
            Num("\\u", u > 32767 ? int(u) - 65536 : int(u));
            out_.append('?');
        }
    }
}

} // namespace

QByteArray TRtfWriter::Write(const TRVDocument &doc, const TRVStyle &sheet,
                             const TRtfWriteOptions &options)
{
    // Each call builds a fresh WriterImpl, so no state is shared between writes.
    return WriterImpl(doc, sheet, options).Run();
}

} // namespace platform
