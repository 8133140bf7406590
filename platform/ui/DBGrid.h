#pragma once
// The read-only data-aware grid (TDBGrid) over Qt's item views: a title row
// and, for every record of its data set, a row of cells, one per persistent
// column (TDBGridColumn: field, title, width), in column order; fields of the
// record that no column names are not shown. A narrow indicator column on the
// left marks the current row.
//
// The grid follows its query (TADOQuery, not owned): whenever the query
// opens, the grid takes its rows at once, visible or not, and leaves the
// query on its first record, as opening does; when it closes, the grid
// empties; when it is destroyed, the grid empties and stays unbound. A
// column whose field the result lacks, and a NULL value, show an empty cell.
// Nothing can be edited. Reading the rows happens from the query's signals,
// so no error may cross them: a result that cannot be read shows no rows
// (LastError() then holds the reason).
//
// Keys reach OnKeyDown/OnKeyUp of TControl while the grid has the focus.
// Nothing here throws but std::bad_alloc.

#include "platform/ui/Control.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTableView>

namespace platform {

class TADOQuery;
class TDBGridModel;

struct TDBGridColumn {
    QString FieldName;
    QString Title;
    int Width = 64; // pixels
};

class TDBGrid : public QTableView, public TControl {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr);
    ~TDBGrid() override;

    // Binds the grid to a query (nullptr unbinds) and shows its rows now if
    // it is open.
    void SetQuery(TADOQuery *query);
    TADOQuery *Query() const;

    void SetColumns(const QList<TDBGridColumn> &columns);
    const QList<TDBGridColumn> &Columns() const;

    // What the grid shows.
    int RowCount() const;
    // The cell's text: the field's value as text, empty for NULL or a field
    // the result lacks. Out of range: an empty text.
    QString CellText(int row, int column) const;
    bool CellIsNull(int row, int column) const;
    // The row the indicator marks (-1 without rows).
    int CurrentRow() const;
    QString LastError() const { return lastError_; }

    // Colours of the cells' background and text, and of the title row and
    // indicator.
    void SetColor(TColor color) override;
    void SetFontColor(TColor color);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor color);
    // The title row's font: family, character height in pixels, colour.
    void SetTitleFont(const QString &family, int pixelHeight, TColor color);
    TColor TitleFontColor() const { return titleColor_; }

    // Takes the query's rows again (the bound query's signals call it).
    void Refresh();

private:
    void ApplyLook();

    TDBGridModel *model_;
    QPointer<TADOQuery> query_;
    QMetaObject::Connection opened_;
    QMetaObject::Connection closed_;
    QString lastError_;
    TColor fixedColor_;
    TColor titleColor_;
    QString titleFamily_;
    int titlePixels_ = 12;
};

} // namespace platform
