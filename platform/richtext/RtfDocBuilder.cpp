#include "platform/richtext/RtfDocBuilder.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

int TwipsToPx(long long twips)
{
    return int(std::clamp<long long>(std::llround(double(twips) / 15.0), -1000000, 1000000));
}

// Keeps cell boundaries in a range where sums cannot overflow.
int ClampTwips(int v)
{
    return std::clamp(v, -10000000, 10000000);
}

// Only empty paragraphs: nothing a reader would miss.
bool IsBlank(const TRVDocument &doc)
{
    for (int i = 0; i < doc.ItemCount(); ++i) {
        const TRVItem &it = doc.Item(i);
        if (!it.IsText() || !it.Text.trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace

struct TRtfDocBuilder::Emitter {
    TRVDocument *doc = nullptr;
    std::vector<TRVItem> pending;   // items of the paragraph being read
    int lastPara = 0;

    bool Empty() const { return pending.empty() && doc->IsEmpty(); }

    void Text(const QString &text, int styleNo, const QString &tag)
    {
        if (text.isEmpty())
            return;
        if (!pending.empty()) {
            TRVItem &last = pending.back();
            if (last.IsText() && last.StyleNo == styleNo && last.Tag == tag) {
                last.Text += text;
                return;
            }
        }
        pending.push_back(TRVItem::MakeText(text, styleNo, 0, false, tag));
    }

    void EndParagraph(int paraNo, int emptyStyle, bool pageBreakBefore)
    {
        if (pageBreakBefore && !doc->IsEmpty())
            doc->AddItem(TRVItem::MakePageBreak(paraNo));
        if (pending.empty())
            pending.push_back(TRVItem::MakeText(QString(), emptyStyle, paraNo, true));
        for (size_t i = 0; i < pending.size(); ++i) {
            pending[i].ParaNo = paraNo;
            pending[i].NewParagraph = i == 0;
            doc->AddItem(std::move(pending[i]));
        }
        pending.clear();
        lastPara = paraNo;
    }

    void FlushPending()
    {
        if (!pending.empty())
            EndParagraph(lastPara, 0, false);
    }

    // Closes a cell that ends without \cell: like \cell, it ends with a
    // paragraph, an empty one after a nested table or a page break.
    void FinishCell()
    {
        const int last = doc->IsEmpty() ? 0 : doc->Item(doc->ItemCount() - 1).StyleNo;
        if (!pending.empty() || last == rvsTable || last == rvsPageBreak)
            EndParagraph(lastPara, 0, false);
    }
};

namespace {
struct RawRow {
    std::vector<std::unique_ptr<TRVDocument>> cells;
    TRtfRowDef def;
};
} // namespace

struct TRtfDocBuilder::Context {
    std::vector<RawRow> rows;
    std::vector<std::unique_ptr<TRVDocument>> rowCells;
    std::unique_ptr<TRVDocument> cellDoc = std::make_unique<TRVDocument>();
    Emitter emitter;
    TRtfRowDef lastDef;

    Context() { emitter.doc = cellDoc.get(); }

    void NextCell()
    {
        rowCells.push_back(std::move(cellDoc));
        cellDoc = std::make_unique<TRVDocument>();
        emitter.doc = cellDoc.get();
        emitter.pending.clear();
    }
};

struct TRtfDocBuilder::Waiting {
    std::unique_ptr<Context> ctx;
    TRVDocument *doc = nullptr; // the outer cell's document; it holds a stand-in table item
    int index = 0;              // of the stand-in
    int level = 0;
};

TRtfDocBuilder::TRtfDocBuilder(TRVDocument &top) : top_(std::make_unique<Emitter>())
{
    top_->doc = &top;
}

TRtfDocBuilder::~TRtfDocBuilder() = default;

int TRtfDocBuilder::Level() const
{
    return int(contexts_.size());
}

TRtfDocBuilder::Emitter &TRtfDocBuilder::Current()
{
    return contexts_.empty() ? *top_ : contexts_.back()->emitter;
}

void TRtfDocBuilder::SetLevel(int level)
{
    SettleWaiting();
    MoveTo(level, false);
}

void TRtfDocBuilder::MoveTo(int level, bool cellEnd)
{
    level = std::clamp(level, 0, MaxTableDepth);
    while (Level() > level)
        CloseTable(cellEnd);
    while (Level() < level)
        contexts_.push_back(std::make_unique<Context>());
}

void TRtfDocBuilder::AddText(const QString &text, int styleNo, const QString &tag)
{
    SettleWaiting();
    Current().Text(text, styleNo, tag);
}

void TRtfDocBuilder::AddPicture(const TRVPicture &pic)
{
    SettleWaiting();
    Current().pending.push_back(TRVItem::MakePicture(pic, 0, false));
}

void TRtfDocBuilder::AddLineBreak()
{
    SettleWaiting();
    Current().pending.push_back(TRVItem::MakeLineBreak(0));
}

void TRtfDocBuilder::EndParagraph(int paraNo, int emptyStyle, bool pageBreakBefore)
{
    SettleWaiting();
    Current().EndParagraph(paraNo, emptyStyle, pageBreakBefore);
}

void TRtfDocBuilder::AddPageBreak(int paraNo)
{
    SettleWaiting();
    Emitter &e = Current();
    if (!e.pending.empty())
        e.EndParagraph(paraNo, 0, false);
    e.doc->AddItem(TRVItem::MakePageBreak(paraNo));
}

void TRtfDocBuilder::EndParagraphIfOpen(int paraNo)
{
    SettleWaiting();
    Emitter &e = Current();
    if (!e.pending.empty())
        e.EndParagraph(paraNo, 0, false);
}

void TRtfDocBuilder::EndCell(int level, int paraNo, int emptyStyle)
{
    SettleWaiting();
    MoveTo(std::max(level, 1), true);
    Context &ctx = *contexts_.back();
    // A cell always ends with a paragraph, an empty one after a nested table.
    ctx.emitter.EndParagraph(paraNo, emptyStyle, false);
    ctx.NextCell();
}

void TRtfDocBuilder::EndRow(int level, const TRtfRowDef &def)
{
    level = std::clamp(level, 1, MaxTableDepth);
    // A row end right after the cell that held its table ends that table's
    // open row; it starts no table of its own.
    SettleWaiting(level);
    if (!waiting_.empty() && waiting_.front().level == level) {
        Waiting w = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        EndOpenRow(*w.ctx, def);
        PlaceTable(*w.ctx, *w.doc, w.index);
        return;
    }
    SettleWaiting();
    MoveTo(level, false);
    Context &ctx = *contexts_.back();
    if (!ctx.emitter.Empty()) {
        ctx.emitter.FinishCell();
        ctx.NextCell();
    }
    const long long places = (long long)std::max(def.Cells.size(), ctx.rowCells.size());
    if (rawPlaces_ + places > MaxTablePlaces) {
        truncated_ = true;
        ctx.rowCells.clear();
        return;
    }
    rawPlaces_ += places;
    ctx.rows.push_back({std::move(ctx.rowCells), def});
    ctx.rowCells.clear();
    ctx.lastDef = def;
}

void TRtfDocBuilder::Finish(int paraNo, int emptyStyle)
{
    SettleWaiting();
    MoveTo(0, false);
    if (!top_->pending.empty())
        top_->EndParagraph(paraNo, emptyStyle, false);
}

void TRtfDocBuilder::CloseTable(bool cellEnd)
{
    const int level = Level();
    std::unique_ptr<Context> ctx = std::move(contexts_.back());
    contexts_.pop_back();
    if (!ctx->emitter.Empty()) {
        ctx->emitter.FinishCell();
        ctx->NextCell();
    }
    Emitter &parent = Current();
    if (cellEnd && !ctx->rowCells.empty()) {
        // Its last row is open: it may still get its end (and definition).
        parent.FlushPending();
        parent.doc->AddItem(TRVItem::MakeTable(std::make_unique<TRVTable>(1, 1), parent.lastPara));
        waiting_.push_back({std::move(ctx), parent.doc, parent.doc->ItemCount() - 1, level});
        return;
    }
    EndOpenRow(*ctx, ctx->lastDef);
    if (ctx->rows.empty())
        return;
    std::unique_ptr<TRVTable> table = BuildTable(*ctx);
    if (table->ColCount() == 0 || table->RowCount() == 0)
        return; // no cell at all (or over the size limit): nothing to show
    parent.FlushPending();
    parent.doc->AddItem(TRVItem::MakeTable(std::move(table), parent.lastPara));
}

// A row whose end never came (or comes late) counts as ended with `def`.
void TRtfDocBuilder::EndOpenRow(Context &ctx, const TRtfRowDef &def)
{
    if (ctx.rowCells.empty())
        return;
    const long long places = (long long)std::max(def.Cells.size(), ctx.rowCells.size());
    if (rawPlaces_ + places <= MaxTablePlaces) {
        rawPlaces_ += places;
        ctx.rows.push_back({std::move(ctx.rowCells), def});
        ctx.lastDef = def;
    } else {
        truncated_ = true;
    }
    ctx.rowCells.clear();
}

// Puts a waiting table in place of its stand-in.
void TRtfDocBuilder::PlaceTable(Context &ctx, TRVDocument &doc, int index)
{
    std::unique_ptr<TRVTable> table = ctx.rows.empty() ? nullptr : BuildTable(ctx);
    TRVItem &item = doc.Item(index);
    if (table && table->ColCount() > 0 && table->RowCount() > 0)
        item.Table = std::move(table);
    else // over the size limits: an empty paragraph keeps the outer cell's shape
        item = TRVItem::MakeText(QString(), 0, item.ParaNo, true);
}

void TRtfDocBuilder::SettleWaiting(int level)
{
    // Deepest first: a waiting table may sit in the cell of another one.
    while (!waiting_.empty() && waiting_.front().level > level) {
        Waiting w = std::move(waiting_.front());
        waiting_.erase(waiting_.begin());
        EndOpenRow(*w.ctx, w.ctx->lastDef);
        PlaceTable(*w.ctx, *w.doc, w.index);
    }
}

// Lays the rows on one grid: the column boundaries are the union of every
// row's cell edges, so a cell wider than its neighbours below spans columns.
// \clmrg joins a cell to the one before it; \clvmrg to the cell above when
// that covers the same columns.
std::unique_ptr<TRVTable> TRtfDocBuilder::BuildTable(Context &ctx)
{
    struct Placed {
        int row = 0;
        int left = 0, right = 0;
        int c0 = 0, c1 = 0;
        int width = -1;
        bool vCont = false;
        bool covered = false;
        int rowSpan = 1;
        TRVDocument *doc = nullptr;
    };
    std::vector<Placed> placed;
    std::vector<int> bounds;
    bool borders = false;
    int gap = -1;
    for (int r = 0; r < int(ctx.rows.size()); ++r) {
        RawRow &row = ctx.rows[size_t(r)];
        borders = borders || row.def.Borders;
        if (gap < 0)
            gap = row.def.Gap;
        // Cells past the row's definitions (some writers end a row with an
        // extra empty \cell) get no column of their own when the row defines
        // its edges: a blank one is dropped, anything else joins the last cell.
        const size_t n = row.def.Cells.empty() ? row.cells.size() : row.def.Cells.size();
        int prevRight = ClampTwips(row.def.Left);
        const size_t rowStart = placed.size();
        for (size_t i = 0; i < n; ++i) {
            TRtfCellDef cd;
            if (i < row.def.Cells.size())
                cd = row.def.Cells[i];
            else
                cd.Right = prevRight + 1440;
            const int right = std::max(ClampTwips(cd.Right), prevRight + 1);
            TRVDocument *doc = i < row.cells.size() ? row.cells[i].get() : nullptr;
            if (cd.HMergeCont && placed.size() > rowStart) {
                // The first cell's own width, when it gives one, is the merged width.
                placed.back().right = right;
            } else {
                Placed p;
                p.row = r;
                p.left = prevRight;
                p.right = right;
                p.width = cd.Width;
                p.vCont = cd.VMergeCont;
                p.doc = doc;
                placed.push_back(p);
            }
            prevRight = right;
        }
        for (size_t i = n; i < row.cells.size(); ++i) {
            TRVDocument *extra = row.cells[i].get();
            if (extra && !IsBlank(*extra) && placed.size() > rowStart && placed.back().doc)
                placed.back().doc->AppendDocument(*extra);
        }
    }
    for (const Placed &p : placed) {
        bounds.push_back(p.left);
        bounds.push_back(p.right);
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());

    int rows = int(ctx.rows.size());
    int cols = std::max(int(bounds.size()) - 1, 0);
    if (cols > MaxColumns) {
        // Too many distinct edges to be a real table: one column per cell.
        truncated_ = true;
        cols = 0;
        int lastRow = -1, k = 0;
        for (Placed &p : placed) {
            k = p.row == lastRow ? k + 1 : 0;
            lastRow = p.row;
            p.c0 = std::min(k, MaxColumns - 1);
            p.c1 = p.c0 + 1;
            p.vCont = false;
            p.covered = k >= MaxColumns;
            cols = std::max(cols, p.c1);
        }
    } else {
        for (Placed &p : placed) {
            p.c0 = int(std::lower_bound(bounds.begin(), bounds.end(), p.left) - bounds.begin());
            p.c1 = int(std::lower_bound(bounds.begin(), bounds.end(), p.right) - bounds.begin());
        }
    }
    if (cols > 0 && gridPlaces_ + (long long)rows * cols > MaxTablePlaces) {
        truncated_ = true;
        rows = int((MaxTablePlaces - gridPlaces_) / cols);
    }
    gridPlaces_ += (long long)rows * cols;

    std::vector<int> owner(size_t(rows) * size_t(cols), -1);
    for (int i = 0; i < int(placed.size()); ++i) {
        Placed &p = placed[size_t(i)];
        if (p.row >= rows || p.covered)
            continue;
        int o = i;
        if (p.vCont && p.row > 0) {
            const int above = owner[size_t(p.row - 1) * size_t(cols) + size_t(p.c0)];
            if (above >= 0 && placed[size_t(above)].c0 == p.c0 && placed[size_t(above)].c1 == p.c1) {
                placed[size_t(above)].rowSpan++;
                p.covered = true;
                o = above;
            }
        }
        for (int c = p.c0; c < p.c1; ++c)
            owner[size_t(p.row) * size_t(cols) + size_t(c)] = o;
    }

    auto table = std::make_unique<TRVTable>(rows, cols);
    table->BorderWidth = borders ? 1 : 0;
    if (gap >= 0)
        table->CellPadding = TwipsToPx(gap);
    for (Placed &p : placed) {
        if (p.row >= rows || p.covered)
            continue;
        const int span = p.c1 - p.c0;
        if (p.rowSpan > 1 || span > 1)
            table->MergeCells(p.row, p.c0, p.rowSpan, span);
        TRVTableCell *cell = table->Cell(p.row, p.c0);
        if (!cell)
            continue;
        if (p.doc)
            cell->Document() = std::move(*p.doc);
        if (cell->Document().IsEmpty()) // a cell always holds a paragraph
            cell->Document().AddTextNL(QString(), 0, 0);
        if (p.width == kRtfAutoWidth)
            cell->BestWidth = 0;
        else
            cell->BestWidth = TwipsToPx(p.width >= 0 ? p.width : (long long)p.right - p.left);
    }
    const TRtfRowDef &first = ctx.rows.front().def;
    if (first.Width >= 0)
        table->BestWidth = TwipsToPx(first.Width);
    else if (first.Width == kRtfAutoWidth)
        table->BestWidth = 0;
    else if (!bounds.empty())
        table->BestWidth = TwipsToPx((long long)bounds.back() - bounds.front());
    return table;
}

} // namespace platform
