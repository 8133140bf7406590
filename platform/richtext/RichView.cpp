#include "platform/richtext/RichView.h"

#include "platform/richtext/RVFind.h"
#include "platform/richtext/RVNative.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/system/MemoryStream.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>

namespace platform {

const QString TRichView::NativeMimeType = QStringLiteral("application/x-folistra-richtext");

namespace {

QByteArray RestOf(TMemoryStream &stream)
{
    const qint64 pos = stream.Position();
    QByteArray bytes = stream.Bytes().mid(pos);
    stream.SetPosition(stream.Size());
    return bytes;
}

void WriteAt(TMemoryStream &stream, const QByteArray &bytes)
{
    stream.Write(bytes.constData(), bytes.size());
}

constexpr unsigned kAutoCopyFormats =
    rvoAutoCopyText | rvoAutoCopyRVF | rvoAutoCopyImage | rvoAutoCopyRTF;

} // namespace

TRichView::TRichView(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
    document()->setUndoRedoEnabled(false);
    SetOptions(options_);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // The browser marks a clicked anchor as its cursor's selection; a link
        // click selects nothing here (and so auto-copies nothing).
        if (textCursor().hasSelection())
            Deselect();
        const int id = TRVRender::JumpIdFromHref(url.toString());
        if (id >= 0 && OnJump)
            OnJump(id);
    });
    connect(this, &QTextEdit::selectionChanged, this, [this] { selectionChanged_ = true; });
    ApplyBackground();
}

TRichView::~TRichView() = default;

void TRichView::SetStyle(std::shared_ptr<TRVStyle> style)
{
    SetStyle(style.get());
    sharedStyle_ = std::move(style);
}

void TRichView::SetStyle(TRVStyle *style)
{
    sharedStyle_.reset();
    style_ = style;
    loadedTextStyles_.reset();
    loadedParaStyles_.reset();
}

TRVStyle &TRichView::Style()
{
    return style_ ? *style_ : ownStyle_;
}

const TRVStyle &TRichView::Style() const
{
    return style_ ? *style_ : ownStyle_;
}

void TRichView::SetOptions(unsigned options)
{
    options_ = options;
    setTextInteractionFlags((options & rvoAllowSelection) ? Qt::TextBrowserInteraction
                                                          : Qt::LinksAccessibleByMouse);
}

void TRichView::SetColor(const QColor &color)
{
    color_ = color;
    ApplyBackground();
}

void TRichView::SetBackgroundPixmap(const QPixmap &pixmap)
{
    backgroundPixmap_ = pixmap;
    ApplyBackground();
}

void TRichView::ApplyBackground()
{
    QColor c = doc_.Color.isValid() ? doc_.Color : color_;
    if (!c.isValid())
        c = Style().Color;
    QPalette pal = palette();
    if (!backgroundPixmap_.isNull())
        pal.setBrush(QPalette::Base, QBrush(c, backgroundPixmap_));
    else
        pal.setBrush(QPalette::Base, c);
    setPalette(pal);
}

// --- document ------------------------------------------------------------

void TRichView::Invalidate()
{
    // The shown layout no longer matches the model: drop it, so that clicks,
    // finds and copies cannot reach items that changed.
    spans_.clear();
    spanIndex_.clear();
    document()->clear();
    // A new document is shown from its beginning at the next Format().
    fromStart_ = true;
}

void TRichView::Clear()
{
    tooLarge_ = false;
    doc_.Clear();
    Invalidate();
    ApplyBackground();
}

void TRichView::AddNL(const QString &text, int styleNo, int paraNo)
{
    if (paraNo < 0)
        doc_.AddText(text, styleNo);
    else
        doc_.AddTextNL(text, styleNo, paraNo);
}

void TRichView::ShowTooLarge()
{
    tooLarge_ = true;
    doc_.Clear();
    doc_.AddTextNL(TRVBudget::Message(), 0, 0);
}

bool TRichView::LoadRVFFromStream(TMemoryStream &stream)
{
    tooLarge_ = false;
    // Beyond the budget in bytes the stream is not even read.
    const bool tooBig = stream.Size() - stream.Position() > Budget.MaxBytes;
    TRvfReadResult r;
    if (tooBig) {
        stream.SetPosition(stream.Size());
        r.Ok = true;
    } else {
        r = TRVNative::Load(RestOf(stream), Budget.MaxItems);
    }
    doc_ = std::move(r.Document);
    if (tooBig || r.TooLarge || !Budget.Fits(doc_))
        ShowTooLarge();
    // The document's own tables are kept for ApplyLoadedStyles(); the
    // document keeps no copy, so that style numbers refer to the sheet once
    // they are applied. A document without tables keeps the last tables
    // (or the sheet's from before the first load), so that changes callers
    // make to the sheet after a load (the text-size step) do not pile up.
    if (!loadedTextStyles_)
        loadedTextStyles_ = Style().TextStyles;
    if (!loadedParaStyles_)
        loadedParaStyles_ = Style().ParaStyles;
    // An empty table could describe no item: it counts as none.
    if (doc_.TextStyles && !doc_.TextStyles->isEmpty())
        loadedTextStyles_ = *doc_.TextStyles;
    if (doc_.ParaStyles && !doc_.ParaStyles->isEmpty())
        loadedParaStyles_ = *doc_.ParaStyles;
    doc_.TextStyles.reset();
    doc_.ParaStyles.reset();
    Invalidate();
    ApplyBackground();
    return tooLarge_ || r.Ok;
}

void TRichView::ApplyLoadedStyles(int sizeStep)
{
    if (!loadedTextStyles_ || !loadedParaStyles_)
        return; // nothing loaded yet: the sheet is as it was
    Style().TextStyles = *loadedTextStyles_;
    Style().ParaStyles = *loadedParaStyles_;
    if (sizeStep != 0)
        for (TRVTextStyle &style : Style().TextStyles)
            style.Size = std::max(1, style.Size + sizeStep);
}

bool TRichView::LoadRTFFromStream(TMemoryStream &stream)
{
    bool ok = true;
    TRtfReadOptions options;
    options.TextStyleMode = TextStyleMode;
    options.ParaStyleMode = ParaStyleMode;
    if (OnReadHyperlink)
        options.OnReadHyperlink = OnReadHyperlink;
    options.MaxParagraphs = Budget.MaxParagraphs;
    options.MaxCharacters = Budget.MaxCharacters;
    options.MaxItems = Budget.MaxItems;
    if (stream.Size() - stream.Position() > Budget.MaxBytes) {
        stream.SetPosition(stream.Size());
        ShowTooLarge();
    } else {
        TRtfReadResult r = TRtfReader::Read(RestOf(stream), Style(), options);
        if (!doc_.Color.isValid() && doc_.IsEmpty())
            doc_.Color = r.Document.Color;
        doc_.AppendDocument(r.Document);
        // What is appended counts with what the document held.
        if (r.TooLarge || !Budget.Fits(doc_))
            ShowTooLarge();
        else if (!r.Ok)
            ok = false;
    }
    Invalidate();
    ApplyBackground();
    return ok;
}

QByteArray TRichView::RtfOf(const TRVDocument &doc, const std::vector<int> *jumpIds) const
{
    TRtfWriteOptions options;
    if (OnURLNeeded) {
        options.OnURLNeeded = [this, jumpIds](int jumpId, const TRVItem &) {
            // A selection numbers its links anew; ask with the view's numbers.
            if (jumpIds) {
                if (jumpId < 0 || size_t(jumpId) >= jumpIds->size())
                    return QString();
                jumpId = (*jumpIds)[size_t(jumpId)];
            }
            return OnURLNeeded(jumpId);
        };
    }
    return TRtfWriter::Write(doc, Style(), options);
}

bool TRichView::SaveRTFToStream(TMemoryStream &stream, bool selectionOnly)
{
    if (!selectionOnly) {
        WriteAt(stream, RtfOf(doc_, nullptr));
        return true;
    }
    std::vector<int> jumpIds;
    const TRVDocument part = SelectionDocument(jumpIds);
    WriteAt(stream, RtfOf(part, &jumpIds));
    return true;
}

void TRichView::Format()
{
    const int y = fromStart_ ? 0 : verticalScrollBar()->value();
    // A long document laid out at the full width would be laid out again
    // when its scroll bar comes back and narrows the view: hold the bar in
    // place meanwhile, so that the one layout is at the width it is shown at.
    // A document that fits then loses the bar and is laid out again, cheaply.
    const bool holdBar = isVisible() && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    if (holdBar)
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    spans_ = TRVRender::Render(doc_, Style(), *document());
    // The text cursor went along with the inserted text to the end; Qt
    // scrolls to it when the view is first shown (a hidden view loaded at
    // start-up would open at its end). Put it back at the beginning.
    setTextCursor(QTextCursor(document()));
    spanIndex_.clear();
    for (size_t i = 0; i < spans_.size(); ++i) {
        std::vector<int> &items = spanIndex_[spans_[i].Doc];
        const int item = spans_[i].Item;
        if (item >= int(items.size()))
            items.resize(size_t(item) + 1, -1);
        items[size_t(item)] = int(i);
    }
    ApplyBackground();
    // A view that was never shown has no width yet, and an unsized document
    // is not laid out at all: take the viewport's.
    if (document()->pageSize().width() <= 0)
        document()->setTextWidth(viewport()->width());
    // Lay out now so that the scroll range is known; a hidden view (the
    // print buffer) is laid out only when someone asks for its height.
    if (isVisible())
        document()->documentLayout()->blockBoundingRect(document()->lastBlock());
    if (holdBar) {
        // The range must be the new document's before the bar may go.
        const int height = qCeil(document()->documentLayout()->documentSize().height());
        verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    verticalScrollBar()->setValue(y);
    if (fromStart_)
        horizontalScrollBar()->setValue(0);
    fromStart_ = false;
}

int TRichView::DocumentHeight() const
{
    QTextDocument *d = document();
    d->documentLayout()->blockBoundingRect(d->lastBlock());
    return qCeil(d->size().height());
}

void TRichView::ScrollTo(int y)
{
    verticalScrollBar()->setValue(y);
}

// --- links ---------------------------------------------------------------

TRVItemRef TRichView::GetJumpPointLocation(int jumpId)
{
    return doc_.FindLink(Style(), jumpId);
}

int TRichView::GetJumpPointItemNo(int jumpId)
{
    const TRVItemRef ref = GetJumpPointLocation(jumpId);
    if (!ref.IsValid())
        return -1;
    if (ref.Doc == &doc_)
        return ref.Index;
    // A link inside a table: the top-level table holding it.
    for (int i = 0; i < doc_.ItemCount(); ++i) {
        if (!doc_.GetTable(i))
            continue;
        bool inside = false;
        const TRVTable &t = *doc_.GetTable(i);
        for (int r = 0; r < t.RowCount() && !inside; ++r)
            for (int c = 0; c < t.CellCount(r) && !inside; ++c)
                if (const TRVTableCell *cell = t.Cell(r, c))
                    inside = !cell->Document().ForEachItem(TRVDocument::ConstVisitor(
                        [&](const TRVDocument &d, int, int) { return &d != ref.Doc; }));
        if (inside)
            return i;
    }
    return -1;
}

QString TRichView::GetJumpTag(int jumpId)
{
    const TRVItemRef ref = GetJumpPointLocation(jumpId);
    return ref.IsValid() ? ref.Item().Tag : QString();
}

// --- selection -------------------------------------------------------------

bool TRichView::SelectionExists() const
{
    return textCursor().hasSelection();
}

void TRichView::Deselect()
{
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        c.clearSelection();
        setTextCursor(c);
    }
}

QString TRichView::GetSelText() const
{
    return textCursor().selection().toPlainText();
}

const TRVSpan *TRichView::SpanOf(const TRVDocument *doc, int item) const
{
    const auto it = spanIndex_.find(doc);
    if (it == spanIndex_.end() || item < 0 || item >= int(it->second.size()))
        return nullptr;
    const int i = it->second[size_t(item)];
    return i >= 0 ? &spans_[size_t(i)] : nullptr;
}

void TRichView::CollectJumpIds(const TRVDocument &doc, std::vector<int> &jumpIds) const
{
    doc.ForEachItem(TRVDocument::ConstVisitor([&](const TRVDocument &d, int i, int) {
        const TRVSpan *s = SpanOf(&d, i);
        if (s && s->JumpId >= 0)
            jumpIds.push_back(s->JumpId);
        return true;
    }));
}

void TRichView::ExtractRange(const TRVDocument &doc, int a, int b, TRVDocument &out,
                             std::vector<int> &jumpIds) const
{
    for (int i = 0; i < doc.ItemCount(); ++i) {
        const TRVSpan *s = SpanOf(&doc, i);
        if (!s)
            continue;
        const bool inside = s->Start == s->End ? (s->Start >= a && s->Start < b)
                                               : (s->End > a && s->Start < b);
        if (!inside)
            continue;
        const TRVItem &it = doc.Item(i);
        if (it.IsTable()) {
            // A selection within one cell copies that part of the cell only.
            const TRVTable &t = *it.Table;
            const TRVDocument *holder = nullptr;
            for (int r = 0; r < t.RowCount() && !holder; ++r)
                for (int c = 0; c < t.CellCount(r) && !holder; ++c) {
                    const TRVTableCell *cell = t.Cell(r, c);
                    if (!cell || cell->Document().IsEmpty())
                        continue;
                    const TRVDocument &cd = cell->Document();
                    const TRVSpan *first = SpanOf(&cd, 0);
                    const TRVSpan *last = SpanOf(&cd, cd.ItemCount() - 1);
                    if (first && last && a >= first->Start && b <= last->End)
                        holder = &cd;
                }
            if (holder) {
                ExtractRange(*holder, a, b, out, jumpIds);
                continue;
            }
            out.AddItem(it);
            for (int r = 0; r < t.RowCount(); ++r)
                for (int c = 0; c < t.CellCount(r); ++c)
                    if (const TRVTableCell *cell = t.Cell(r, c))
                        CollectJumpIds(cell->Document(), jumpIds);
            continue;
        }
        TRVItem copy = it;
        if (it.IsText()) {
            const int from = qMax(a, s->Start) - s->Start;
            const int to = qMin(b, s->End) - s->Start;
            copy.Text = it.Text.mid(from, qMax(0, to - from));
            if (s->JumpId >= 0)
                jumpIds.push_back(s->JumpId);
        }
        out.AddItem(std::move(copy));
    }
}

TRVDocument TRichView::SelectionDocument(std::vector<int> &jumpIds) const
{
    TRVDocument out;
    const QTextCursor c = textCursor();
    if (c.hasSelection())
        ExtractRange(doc_, c.selectionStart(), c.selectionEnd(), out, jumpIds);
    return out;
}

TRVDocument TRichView::SelectionDocument() const
{
    std::vector<int> ignored;
    return SelectionDocument(ignored);
}

QMimeData *TRichView::MimeOfSelection(unsigned formats) const
{
    auto *mime = new QMimeData;
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return mime;
    if (formats & rvoAutoCopyText)
        mime->setText(c.selection().toPlainText());
    std::vector<int> jumpIds;
    const TRVDocument part = SelectionDocument(jumpIds);
    if (formats & rvoAutoCopyRTF) {
        const QByteArray rtf = RtfOf(part, &jumpIds);
        mime->setData(QStringLiteral("text/rtf"), rtf);
        mime->setData(QStringLiteral("application/rtf"), rtf);
    }
    if (formats & rvoAutoCopyRVF)
        mime->setData(NativeMimeType, TRVNative::Save(part, Style()));
    if ((formats & rvoAutoCopyImage) && part.ItemCount() == 1 &&
        part.GetItemStyle(0) == rvsPicture) {
        const QImage image = QImage::fromData(part.Item(0).Picture.Data);
        if (!image.isNull())
            mime->setImageData(image);
    }
    return mime;
}

QMimeData *TRichView::createMimeDataFromSelection() const
{
    return MimeOfSelection(rvoAutoCopyText | rvoAutoCopyRTF | rvoAutoCopyRVF);
}

void TRichView::CopyDef()
{
    if (!SelectionExists())
        return;
    QApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void TRichView::AutoCopy()
{
    const bool changed = selectionChanged_;
    selectionChanged_ = false;
    if (!changed || !(options_ & kAutoCopyFormats) || !SelectionExists())
        return;
    QApplication::clipboard()->setMimeData(MimeOfSelection(options_ & kAutoCopyFormats));
}

bool TRichView::SearchText(const QString &text)
{
    const QTextCursor current = textCursor();
    int from = 0;
    if (current.hasSelection())
        from = current.selectionEnd();
    else
        from = cursorForPosition(QPoint(0, 0)).block().position();
    const auto hit = TRVFind::FindDown(spans_, text, from);
    if (!hit)
        return false;
    QTextCursor c(document());
    c.setPosition(hit->Start);
    c.setPosition(hit->End, QTextCursor::KeepAnchor);
    setTextCursor(c);
    selectionChanged_ = false; // a found text is no selection of the user's
    ensureCursorVisible();
    return true;
}

// --- mouse -------------------------------------------------------------------

void TRichView::mousePressEvent(QMouseEvent *e)
{
    pressPos_ = e->position().toPoint();
    if (e->button() == Qt::RightButton && (options_ & rvoRClickDeselects))
        Deselect();
    QTextBrowser::mousePressEvent(e);
}

void TRichView::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click = (e->position().toPoint() - pressPos_).manhattanLength()
        < QApplication::startDragDistance();
    QTextBrowser::mouseReleaseEvent(e);
    AutoCopy();
    if (click && e->button() == Qt::LeftButton && OnClick)
        OnClick();
}

void TRichView::keyReleaseEvent(QKeyEvent *e)
{
    QTextBrowser::keyReleaseEvent(e);
    AutoCopy();
}

} // namespace platform
