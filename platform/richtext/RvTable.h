#pragma once
// A table item: rows x columns of cells, each cell a document of its own.
// A merged cell spans several rows/columns; the places it covers hold no
// cell (Cell() returns nullptr there). Best widths are pixels and may be 0
// ("automatic") or negative (after print narrowing); layout treats values
// <= 0 as automatic. Copying a table copies every cell deeply.
// Nothing throws but std::bad_alloc.

#include <memory>
#include <vector>

namespace platform {

class TRVDocument;

class TRVTableCell {
public:
    TRVTableCell();
    TRVTableCell(const TRVTableCell &o);
    TRVTableCell &operator=(const TRVTableCell &o);
    ~TRVTableCell();

    TRVDocument &Document() { return *doc_; }
    const TRVDocument &Document() const { return *doc_; }

    int BestWidth = 0;          // pixels
    int RowSpan = 1;            // >= 1
    int ColSpan = 1;            // >= 1

private:
    std::unique_ptr<TRVDocument> doc_;
};

class TRVTable {
public:
    // Cell places that all tables of one document may hold together: each
    // place becomes a document of its own, so readers refuse more.
    static constexpr long long MaxPlacesPerDocument = 1 << 20;

    // rows x cols plain cells (each with an empty document). Negative sizes count as 0.
    TRVTable(int rows, int cols);
    TRVTable(const TRVTable &o);
    TRVTable &operator=(const TRVTable &o);
    ~TRVTable();

    int RowCount() const { return int(rows_.size()); }
    int ColCount() const { return cols_; }
    // Cells in row r, the covered places included (= ColCount()); 0 when r is out of range.
    int CellCount(int r) const;

    // The cell at (r, c); nullptr where a merged cell covers the place or out of range.
    TRVTableCell *Cell(int r, int c);
    const TRVTableCell *Cell(int r, int c) const;

    // Merges the rowSpan x colSpan block whose top-left cell is (r, c): that cell
    // gets the spans, the others are removed (their documents are dropped).
    // Returns false, changing nothing, when the block leaves the table, spans
    // are < 1, or the block cuts through an existing merged cell.
    bool MergeCells(int r, int c, int rowSpan, int colSpan);

    // Appends a row of cols plain cells (or of ColCount() when the table has columns).
    void AddRow();

    int BestWidth = 0;          // pixels, see above
    int BorderWidth = 1;        // pixels; 0 = no borders
    int CellPadding = 2;        // pixels

private:
    std::vector<std::vector<std::unique_ptr<TRVTableCell>>> rows_;
    int cols_ = 0;
};

} // namespace platform
