#include "platform/richtext/RVRender.h"

#include "platform/jpeg/JPEGDecoder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

namespace platform {

const QString TRVRender::JumpScheme = QStringLiteral("rvjump");
const QString TRVRender::PictureScheme = QStringLiteral("rvpic");

namespace {

// Pictures come from outside input: refuse decoding anything huge.
constexpr int kMaxPictureMegabytes = 128;
constexpr int kMaxShownSide = 10000;

class Renderer {
public:
    Renderer(const TRVStyle &sheet, QTextDocument &out, int maxTableNesting)
        : sheet_(sheet), out_(out), maxTableNesting_(maxTableNesting)
    {
    }

    std::vector<TRVSpan> Run(const TRVDocument &doc)
    {
        QTextCursor cursor(&out_);
        cursor.beginEditBlock();
        RenderDocument(doc, cursor);
        cursor.endEditBlock();
        return std::move(spans_);
    }

private:
    const TRVTextStyle *TextStyle(int no) const
    {
        if (no >= 0 && no < sheet_.TextStyleCount())
            return &sheet_.TextStyles[no];
        return sheet_.TextStyleCount() > 0 ? &sheet_.TextStyles[0] : nullptr;
    }

    QTextCharFormat CharFormat(int styleNo) const
    {
        QTextCharFormat f;
        static const TRVTextStyle plain;
        const TRVTextStyle &s = TextStyle(styleNo) ? *TextStyle(styleNo) : plain;
        f.setFontFamilies({s.FontName});
        f.setFontPointSize(s.Size > 0 ? s.Size : 1);
        f.setFontWeight(s.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.Italic);
        f.setFontUnderline(s.Underline);
        f.setForeground(s.Color.isValid() ? s.Color : QColor(Qt::black));
        return f;
    }

    QTextBlockFormat BlockFormat(int paraNo) const
    {
        QTextBlockFormat f;
        static const TRVParaStyle plain;
        const TRVParaStyle &p = paraNo >= 0 && paraNo < sheet_.ParaStyleCount()
            ? sheet_.ParaStyles[paraNo]
            : (sheet_.ParaStyleCount() > 0 ? sheet_.ParaStyles[0] : plain);
        f.setAlignment(Alignment(p.Alignment));
        f.setLeftMargin(p.LeftIndent);
        f.setRightMargin(p.RightIndent);
        f.setTextIndent(p.FirstIndent);
        // A hanging first line (a list's bullet) tabs to the left indent, as
        // word processors do. Tab positions count from the first line's start.
        if (p.FirstIndent < 0)
            f.setTabPositions({QTextOption::Tab(-qreal(p.FirstIndent), QTextOption::LeftTab)});
        f.setTopMargin(p.SpaceBefore);
        f.setBottomMargin(p.SpaceAfter);
        return f;
    }

    static Qt::Alignment Alignment(TRVAlignment a)
    {
        switch (a) {
        case TRVAlignment::Center: return Qt::AlignHCenter;
        case TRVAlignment::Right: return Qt::AlignRight;
        case TRVAlignment::Justify: return Qt::AlignJustify;
        case TRVAlignment::Left: break;
        }
        return Qt::AlignLeft;
    }

    bool IsLink(int styleNo) const
    {
        return styleNo >= 0 && styleNo < sheet_.TextStyleCount() && sheet_.TextStyles[styleNo].IsLink;
    }

    // Starts the paragraph of item `it`: the fresh block the cursor stands in
    // (start of a container, after a table) is reused, else a block is added.
    void StartParagraph(const TRVItem &it, QTextCursor &cursor, bool &fresh)
    {
        QTextBlockFormat bf = BlockFormat(it.ParaNo);
        if (pageBreakPending_) {
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            pageBreakPending_ = false;
        }
        const QTextCharFormat cf = CharFormat(it.IsText() ? it.StyleNo : 0);
        if (fresh) {
            cursor.setBlockFormat(bf);
            // Merged, not set: the first block of a table cell carries the
            // cell's own format (its spans) in the same place.
            cursor.mergeBlockCharFormat(cf);
            fresh = false;
        } else {
            cursor.insertBlock(bf, cf);
        }
        cursor.setCharFormat(cf);
    }

    void RenderDocument(const TRVDocument &doc, QTextCursor &cursor)
    {
        bool fresh = true;
        RenderItems(doc, cursor, fresh);
    }

    // `fresh`: the cursor stands in an unused block that the next paragraph
    // takes over.
    void RenderItems(const TRVDocument &doc, QTextCursor &cursor, bool &fresh)
    {
        for (int i = 0; i < doc.ItemCount(); ++i) {
            const TRVItem &it = doc.Item(i);
            TRVSpan span{&doc, i, it.StyleNo, cursor.position(), cursor.position(), -1, {}};
            if (it.IsTable()) {
                if (openTables_ < maxTableNesting_)
                    RenderTable(doc, i, cursor, fresh, span);
                else
                    RenderTableAsText(doc, i, cursor, fresh, span);
                continue;
            }
            if (it.StyleNo == rvsPageBreak) {
                // The next paragraph opens a page; nothing is shown.
                pageBreakPending_ = true;
                spans_.push_back(span);
                continue;
            }
            if (it.NewParagraph || fresh)
                StartParagraph(it, cursor, fresh);
            span.Start = cursor.position();
            if (it.IsText()) {
                QTextCharFormat cf = CharFormat(it.StyleNo);
                if (IsLink(it.StyleNo)) {
                    span.JumpId = nextJumpId_++;
                    cf.setAnchor(true);
                    cf.setAnchorHref(TRVRender::JumpScheme + QLatin1Char(':') + QString::number(span.JumpId));
                }
                QString text = it.Text;
                // One character per model character, so positions map back.
                for (QChar &ch : text)
                    if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QChar::ParagraphSeparator)
                        ch = QChar::LineSeparator;
                cursor.insertText(text, cf);
                span.Text = it.Text;
            } else if (it.StyleNo == rvsLineBreak) {
                cursor.insertText(QString(QChar::LineSeparator));
            } else if (it.StyleNo == rvsPicture) {
                cursor.insertImage(PictureFormat(it.Picture));
            }
            span.End = cursor.position();
            spans_.push_back(span);
        }
    }

    QTextImageFormat PictureFormat(const TRVPicture &pic)
    {
        QImage image = Decode(pic);
        int w = pic.Width > 0 ? pic.Width : image.width();
        int h = pic.Height > 0 ? pic.Height : image.height();
        w = qBound(1, w, kMaxShownSide);
        h = qBound(1, h, kMaxShownSide);
        if (image.isNull()) {
            image = QImage(qMin(w, 64), qMin(h, 64), QImage::Format_RGB32);
            image.fill(QColor(224, 224, 224));
        }
        const QUrl url(TRVRender::PictureScheme + QLatin1Char(':') + QString::number(nextPicture_++));
        out_.addResource(QTextDocument::ImageResource, url, image);
        QTextImageFormat f;
        f.setName(url.toString());
        f.setWidth(w);
        f.setHeight(h);
        switch (pic.VAlign) {
        case TRVVAlign::Middle: f.setVerticalAlignment(QTextCharFormat::AlignMiddle); break;
        case TRVVAlign::Top: f.setVerticalAlignment(QTextCharFormat::AlignTop); break;
        case TRVVAlign::Bottom: f.setVerticalAlignment(QTextCharFormat::AlignBottom); break;
        case TRVVAlign::Baseline: f.setVerticalAlignment(QTextCharFormat::AlignBaseline); break;
        }
        return f;
    }

    static QImage Decode(const TRVPicture &pic)
    {
        if (pic.Format == TRVPictureFormat::Jpeg) {
            try {
                const TJPEGHeader h = ReadJPEGHeader(pic.Data);
                if (qint64(h.width) * h.height * 4 > qint64(kMaxPictureMegabytes) * 1024 * 1024)
                    return {};
                return DecodeJPEG(pic.Data);
            } catch (const EJPEGError &) {
                // Shown as an empty box: a damaged picture must not stop the
                // rest of the document from showing.
                return {};
            }
        }
        QByteArray data = pic.Data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        reader.setAllocationLimit(kMaxPictureMegabytes);
        return reader.read();
    }

    void RenderTable(const TRVDocument &doc, int index, QTextCursor &cursor, bool &fresh, TRVSpan &span)
    {
        const TRVItem &it = doc.Item(index);
        const TRVTable &t = *it.Table;
        if (t.RowCount() == 0 || t.ColCount() == 0) {
            spans_.push_back(span);
            return;
        }
        // A table needs a block of its own before it; when the cursor's block
        // is already in use, start one, and keep an unused one out of sight.
        if (!fresh)
            cursor.insertBlock(BlockFormat(it.ParaNo), CharFormat(0));
        QTextBlockFormat before = BlockFormat(it.ParaNo);
        before.setLineHeight(0, QTextBlockFormat::FixedHeight);
        before.setTopMargin(0);
        before.setBottomMargin(0);
        if (pageBreakPending_) {
            before.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            pageBreakPending_ = false;
        }
        cursor.setBlockFormat(before);
        QTextCharFormat tiny;
        tiny.setFontPointSize(1);
        cursor.mergeBlockCharFormat(tiny);

        QTextTableFormat tf;
        tf.setBorder(t.BorderWidth);
        tf.setBorderStyle(t.BorderWidth > 0 ? QTextFrameFormat::BorderStyle_Solid
                                            : QTextFrameFormat::BorderStyle_None);
        tf.setBorderCollapse(true);
        tf.setCellPadding(t.CellPadding);
        tf.setCellSpacing(0);
        tf.setAlignment(Alignment(BlockAlignment(it.ParaNo)));
        if (t.BestWidth > 0)
            tf.setWidth(QTextLength(QTextLength::FixedLength, t.BestWidth));
        tf.setColumnWidthConstraints(ColumnWidths(t));
        QTextTable *table = cursor.insertTable(t.RowCount(), t.ColCount(), tf);
        span.Start = table->firstPosition() - 1;
        const size_t tableSpan = spans_.size();
        spans_.push_back(span);

        for (int r = 0; r < t.RowCount(); ++r)
            for (int c = 0; c < t.CellCount(r); ++c) {
                const TRVTableCell *cell = t.Cell(r, c);
                if (!cell)
                    continue;
                const int rs = qMin(cell->RowSpan, t.RowCount() - r);
                const int cs = qMin(cell->ColSpan, t.ColCount() - c);
                if (rs > 1 || cs > 1)
                    table->mergeCells(r, c, rs, cs);
            }
        for (int r = 0; r < t.RowCount(); ++r)
            for (int c = 0; c < t.CellCount(r); ++c) {
                const TRVTableCell *cell = t.Cell(r, c);
                if (!cell)
                    continue;
                QTextCursor cellCursor = table->cellAt(r, c).firstCursorPosition();
                const bool outerPending = pageBreakPending_;
                pageBreakPending_ = false;
                ++openTables_;
                RenderDocument(cell->Document(), cellCursor);
                --openTables_;
                pageBreakPending_ = outerPending;
            }
        spans_[tableSpan].End = table->lastPosition() + 1;
        cursor.setPosition(table->lastPosition() + 1);
        fresh = true;
    }

    // A table nested deeper than layout can afford: Qt lays a nested table
    // out again for each pass that sizes the columns around it, so the time
    // doubles with each level (bench/nesttables). Its cells' paragraphs follow one another in
    // reading order (rows top to bottom, cells left to right) in the
    // enclosing cell; every item keeps its span, so finds, selections and
    // links map back to the model as before.
    void RenderTableAsText(const TRVDocument &doc, int index, QTextCursor &cursor, bool &fresh,
                           TRVSpan &span)
    {
        const TRVTable &t = *doc.Item(index).Table;
        const size_t tableSpan = spans_.size();
        spans_.push_back(span);
        for (int r = 0; r < t.RowCount(); ++r)
            for (int c = 0; c < t.CellCount(r); ++c) {
                const TRVTableCell *cell = t.Cell(r, c);
                if (cell)
                    RenderItems(cell->Document(), cursor, fresh);
            }
        spans_[tableSpan].End = cursor.position();
    }

    TRVAlignment BlockAlignment(int paraNo) const
    {
        return paraNo >= 0 && paraNo < sheet_.ParaStyleCount() ? sheet_.ParaStyles[paraNo].Alignment
                                                               : TRVAlignment::Left;
    }

    // A column takes the widest positive best width of its single-column
    // cells; without one (or when widths were narrowed to zero or below) it is
    // left to the layout.
    static QList<QTextLength> ColumnWidths(const TRVTable &t)
    {
        QList<QTextLength> widths;
        for (int c = 0; c < t.ColCount(); ++c) {
            int best = 0;
            for (int r = 0; r < t.RowCount(); ++r) {
                const TRVTableCell *cell = t.Cell(r, c);
                if (cell && cell->ColSpan == 1)
                    best = qMax(best, cell->BestWidth);
            }
            widths << (best > 0 ? QTextLength(QTextLength::FixedLength, best) : QTextLength());
        }
        return widths;
    }

    const TRVStyle &sheet_;
    QTextDocument &out_;
    std::vector<TRVSpan> spans_;
    int nextJumpId_ = 0;
    int nextPicture_ = 0;
    bool pageBreakPending_ = false;
    const int maxTableNesting_;
    int openTables_ = 0;    // tables around the cursor
};

} // namespace

std::vector<TRVSpan> TRVRender::Render(const TRVDocument &doc, const TRVStyle &sheet, QTextDocument &out)
{
    return Render(doc, sheet, out, MaxTableNesting);
}

std::vector<TRVSpan> TRVRender::Render(const TRVDocument &doc, const TRVStyle &sheet, QTextDocument &out,
                                       int maxTableNesting)
{
    out.clear();
    out.setUndoRedoEnabled(false);
    if (sheet.TextStyleCount() > 0) {
        QFont f(sheet.TextStyles[0].FontName);
        f.setPointSize(qMax(1, sheet.TextStyles[0].Size));
        out.setDefaultFont(f);
    }
    return Renderer(sheet, out, qMax(0, maxTableNesting)).Run(doc);
}

int TRVRender::JumpIdFromHref(const QString &href)
{
    const QString prefix = JumpScheme + QLatin1Char(':');
    if (!href.startsWith(prefix))
        return -1;
    bool ok = false;
    const int id = href.mid(prefix.size()).toInt(&ok);
    return ok && id >= 0 ? id : -1;
}

} // namespace platform
