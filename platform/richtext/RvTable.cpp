/*
 * Holds a grid of owned cells, each owning a document of its own; places covered by a merged cell
 * are null pointers in rows_. Copy construction and assignment copy every cell document deeply and
 * keep null places null. MergeCells is the only member here that turns cells into null places.
 */
#include "platform/richtext/RvTable.h"
#include "platform/richtext/RVDocument.h"

#include <algorithm>

namespace platform {

TRVTableCell::TRVTableCell() : doc_(std::make_unique<TRVDocument>()) {}

TRVTableCell::TRVTableCell(const TRVTableCell &o)
    : BestWidth(o.BestWidth), RowSpan(o.RowSpan), ColSpan(o.ColSpan),
      doc_(std::make_unique<TRVDocument>(*o.doc_))
{
}

TRVTableCell &TRVTableCell::operator=(const TRVTableCell &o)
{
    if (this != &o) {
        // The document is copied before any field changes, so a failed copy leaves this cell
        // unchanged.
        auto doc = std::make_unique<TRVDocument>(*o.doc_);
        BestWidth = o.BestWidth;
        RowSpan = o.RowSpan;
        ColSpan = o.ColSpan;
        doc_ = std::move(doc);
    }
    return *this;
}

TRVTableCell::~TRVTableCell() = default;

TRVTable::TRVTable(int rows, int cols) : cols_(std::max(cols, 0))
{
    // A negative row count runs no iterations; each row gets cols_ cells from AddRow.
    for (int r = 0; r < rows; ++r)
        AddRow();
}

TRVTable::TRVTable(const TRVTable &o)
    : BestWidth(o.BestWidth), BorderWidth(o.BorderWidth), CellPadding(o.CellPadding),
      cols_(o.cols_)
{
    rows_.reserve(o.rows_.size());
    for (const auto &row : o.rows_) {
        std::vector<std::unique_ptr<TRVTableCell>> copy;
        copy.reserve(row.size());
        for (const auto &cell : row)
            copy.push_back(cell ? std::make_unique<TRVTableCell>(*cell) : nullptr);
        rows_.push_back(std::move(copy));
    }
}

TRVTable &TRVTable::operator=(const TRVTable &o)
{
    if (this != &o) {
        // The copy is built aside and swapped in, so a throw while copying leaves this table as it
        // was.
        TRVTable copy(o);
        std::swap(rows_, copy.rows_);
        cols_ = copy.cols_;
        BestWidth = copy.BestWidth;
        BorderWidth = copy.BorderWidth;
        CellPadding = copy.CellPadding;
    }
    return *this;
}

TRVTable::~TRVTable() = default;

int TRVTable::CellCount(int r) const
{
    return r >= 0 && r < RowCount() ? int(rows_[size_t(r)].size()) : 0;
}

TRVTableCell *TRVTable::Cell(int r, int c)
{
    if (r < 0 || r >= RowCount() || c < 0 || c >= CellCount(r))
        return nullptr;
    return rows_[size_t(r)][size_t(c)].get();
}

const TRVTableCell *TRVTable::Cell(int r, int c) const
{
    // The const overload reuses the bounds checks of the non-const one and only reads.
    return const_cast<TRVTable *>(this)->Cell(r, c);
}

bool TRVTable::MergeCells(int r, int c, int rowSpan, int colSpan)
{
    // Compared as differences: spans come from stored documents and may be huge.
    if (rowSpan < 1 || colSpan < 1 || r < 0 || c < 0 || r >= RowCount() || c >= cols_
        || rowSpan > RowCount() - r || colSpan > cols_ - c)
        return false;
    // Every place in the block must hold a plain, unmerged cell before anything changes, so a
    // failed merge leaves the table untouched. Example: a block over a place an earlier merge
    // covers finds nullptr there and fails.
    for (int i = r; i < r + rowSpan; ++i)
        for (int j = c; j < c + colSpan; ++j) {
            const TRVTableCell *cell = Cell(i, j);
            if (!cell || cell->RowSpan != 1 || cell->ColSpan != 1)
                return false;
        }
    for (int i = r; i < r + rowSpan; ++i)
        for (int j = c; j < c + colSpan; ++j)
            if (i != r || j != c)
                rows_[size_t(i)][size_t(j)].reset();
    TRVTableCell *top = Cell(r, c);
    top->RowSpan = rowSpan;
    top->ColSpan = colSpan;
    return true;
}

void TRVTable::AddRow()
{
    std::vector<std::unique_ptr<TRVTableCell>> row;
    row.reserve(size_t(cols_));
    for (int c = 0; c < cols_; ++c)
        row.push_back(std::make_unique<TRVTableCell>());
    rows_.push_back(std::move(row));
}

} // namespace platform
