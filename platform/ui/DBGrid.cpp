/*
 * Turns the bound query's records into a read-only Qt table. Refresh reads, for each record, the
 * field each column names into a row of optional strings, where an empty optional stands for NULL
 * or a field the result lacks. It then hands all rows to TDBGridModel, which the QTableView
 * displays. The model holds the columns, the rows and the current row. The selection model's
 * currentChanged feeds SetCurrent, which moves the indicator arrow. Every colour and title-font
 * setter funnels into ApplyLook, which rebuilds the one style sheet.
 */
#include "platform/ui/DBGrid.h"

#include "platform/data/TADOQuery.h"

#include <QAbstractTableModel>
#include <QHeaderView>

#include <algorithm>
#include <optional>

namespace platform {

// The rows the grid shows, taken from the query when it opens.
class TDBGridModel final : public QAbstractTableModel {
public:
    using Row = QList<std::optional<QString>>;

    explicit TDBGridModel(QObject *parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // The model is flat: only the invisible root has rows, and any valid parent reports none.
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(columns_.size());
    }

    // Only display text is served; a NULL cell or an out-of-range index yields an empty QString
    // through Text.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return QVariant();
        return Text(index.row(), index.column());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (orientation == Qt::Horizontal)
            return section >= 0 && section < columns_.size() ? columns_[section].Title : QString();
        // The indicator column: an arrow at the current row.
        return section == current_ ? QStringLiteral("\u25B8") : QString();
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    const QList<TDBGridColumn> &Columns() const { return columns_; }

    // A reset is needed because the column count changes; rows read for the old columns are
    // dropped, and the grid's SetColumns refills them.
    void SetColumns(const QList<TDBGridColumn> &columns)
    {
        beginResetModel();
        columns_ = columns;
        rows_.clear();
        current_ = -1;
        endResetModel();
    }

    // Rows change without a reset, so that the header keeps its column widths.
    void SetRows(QList<Row> rows)
    {
        // The old rows are removed and the new ones inserted as two steps. With 3 old and 5 new
        // rows this runs beginRemoveRows(0, 2), then beginInsertRows(0, 4). An empty list skips
        // its begin/end pair, because Qt needs last >= first.
        if (!rows_.isEmpty()) {
            beginRemoveRows(QModelIndex(), 0, int(rows_.size()) - 1);
            rows_.clear();
            current_ = -1;
            endRemoveRows();
        }
        if (!rows.isEmpty()) {
            beginInsertRows(QModelIndex(), 0, int(rows.size()) - 1);
            rows_ = std::move(rows);
            endInsertRows();
        }
    }

    void SetCurrent(int row)
    {
        const int before = current_;
        // An out-of-range row, such as -1 from an invalid current index, clears the indicator.
        current_ = row >= 0 && row < rows_.size() ? row : -1;
        if (before == current_)
            return;
        // Only the old and the new row's header sections are announced, so only those two repaint;
        // -1 is skipped.
        for (int r : {before, current_})
            if (r >= 0)
                emit headerDataChanged(Qt::Vertical, r, r);
    }
    int Current() const { return current_; }

    // Returns a pointer into rows_, valid until the next SetRows or SetColumns. Null means out of
    // range, while a pointer to an empty optional means a NULL cell.
    const std::optional<QString> *Cell(int row, int column) const
    {
        if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_[row].size())
            return nullptr;
        return &rows_[row][column];
    }
    QString Text(int row, int column) const
    {
        const std::optional<QString> *cell = Cell(row, column);
        return cell && *cell ? **cell : QString();
    }

private:
    QList<TDBGridColumn> columns_;
    QList<Row> rows_;
    int current_ = -1;
};

TDBGrid::TDBGrid(QWidget *parent)
    : QTableView(parent), TControl(this), model_(new TDBGridModel(this)),
      fixedColor_(clBtnFace), titleColor_(clWindowText)
{
    // Connecting to selectionModel() must follow setModel, because setModel gives the view a new
    // selection model.
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);

    QHeaderView *titles = horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setHighlightSections(false);
    titles->setFixedHeight(19);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView *indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setMinimumSectionSize(1);
    indicator->setDefaultSectionSize(17);
    indicator->setFixedWidth(11);
    indicator->setHighlightSections(false);
    indicator->setDefaultAlignment(Qt::AlignCenter);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { model_->SetCurrent(current.row()); });
    // Starts from the widget's own family, so ApplyLook before any SetTitleFont keeps the default
    // face.
    titleFamily_ = font().family();
    ApplyLook();
}

TDBGrid::~TDBGrid()
{
    // Drops the query connections here, before the grid's bases are torn down, so a query signal
    // cannot reach Refresh on a half-destroyed grid.
    QObject::disconnect(opened_);
    QObject::disconnect(closed_);
}

void TDBGrid::SetQuery(TADOQuery *query)
{
    // Disconnecting first keeps a previously bound query from refreshing this grid; disconnecting
    // an empty connection does nothing.
    QObject::disconnect(opened_);
    QObject::disconnect(closed_);
    query_ = query;
    if (query) {
        // Open and close share Refresh; after a close Active() is false, so the grid empties.
        opened_ = connect(query, &TADOQuery::opened, this, [this] { Refresh(); });
        closed_ = connect(query, &TADOQuery::closed, this, [this] { Refresh(); });
    }
    // Also runs for nullptr, which empties the grid.
    Refresh();
}

TADOQuery *TDBGrid::Query() const
{
    return query_.data();
}

void TDBGrid::SetColumns(const QList<TDBGridColumn> &columns)
{
    model_->SetColumns(columns);
    // Widths are set after the model reset, once the sections exist; a negative width, say -5,
    // becomes 0.
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, std::max(0, columns[i].Width));
    Refresh();
}

const QList<TDBGridColumn> &TDBGrid::Columns() const
{
    return model_->Columns();
}

int TDBGrid::RowCount() const
{
    return model_->rowCount();
}

QString TDBGrid::CellText(int row, int column) const
{
    return model_->Text(row, column);
}

bool TDBGrid::CellIsNull(int row, int column) const
{
    const std::optional<QString> *cell = model_->Cell(row, column);
    // True only for an in-range cell holding no value; out-of-range cells report false.
    return cell && !*cell;
}

int TDBGrid::CurrentRow() const
{
    return model_->Current();
}

void TDBGrid::Refresh()
{
    // Rows are gathered locally and handed over once, so the view sees a single remove and insert.
    QList<TDBGridModel::Row> rows;
    // Cleared on every call, so it only ever describes the latest read.
    lastError_.clear();
    if (query_ && query_->Active()) {
        try {
            // Fields are looked up once per column, outside the record loop. A null field pointer
            // gives an empty cell in every row.
            std::vector<TField *> fields;
            for (const TDBGridColumn &column : model_->Columns())
                fields.push_back(query_->FindField(column.FieldName));
            // The count is taken up front. For 3 records the loop reads record 0, calls Next,
            // reads 1, calls Next, reads 2, and calls Next.
            const int count = query_->RecordCount();
            query_->First();
            for (int i = 0; i < count; ++i) {
                TDBGridModel::Row row;
                for (TField *field : fields) {
                    if (field && !field->IsNull())
                        row.append(field->AsString());
                    else
                        row.append(std::nullopt);
                }
                rows.append(row);
                query_->Next();
            }
            // Returns to the first record, leaving the query as opening left it.
            query_->First();
        } catch (const std::exception &e) {
            // Called from the query's signals, where nothing may cross: the
            // grid shows no rows, as for an empty result.
            rows.clear();
            lastError_ = QString::fromUtf8(e.what());
        }
    }
    // Runs even with no rows, so earlier rows are always cleared.
    model_->SetRows(rows);
    // Moves the current index without selecting anything; currentChanged then calls SetCurrent(0),
    // which puts the indicator on the first row.
    if (!rows.isEmpty())
        selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
}

void TDBGrid::SetColor(TColor color)
{
    // The style sheet carries the cell colours, so it must be rebuilt from the new Color().
    TControl::SetColor(color);
    ApplyLook();
}

// TControl::SetFontColor is not virtual, so only calls made through a TDBGrid reach ApplyLook.
void TDBGrid::SetFontColor(TColor color)
{
    TControl::SetFontColor(color);
    ApplyLook();
}

void TDBGrid::SetFixedColor(TColor color)
{
    fixedColor_ = color;
    ApplyLook();
}

void TDBGrid::SetTitleFont(const QString &family, int pixelHeight, TColor color)
{
    titleFamily_ = family;
    // A height of 0 or -12 becomes 1, since setPixelSize takes only positive sizes.
    titlePixels_ = std::max(1, pixelHeight);
    titleColor_ = color;
    ApplyLook();
}

void TDBGrid::ApplyLook()
{
    const QColor fixed = ToQColor(fixedColor_);
    // QColor::darker(125) divides the brightness by 1.25, so the grid lines are drawn at 80% of
    // the fixed colour's brightness.
    const QColor lines = fixed.darker(125);
    // Placeholders: %1 is the lines, %2 the fixed colour, %3 the title text, %4 the cell
    // background and %5 the cell text.
    const QColor title = ToQColor(titleColor_);
    // The style sheet decides over the palette: the cells' colours go in it
    // too. Flat fixed cells: one line between them, no raised edges.
    setStyleSheet(QStringLiteral(
                      "QTableView { background-color: %4; color: %5; gridline-color: %1; }"
                      "QHeaderView { background-color: %2; }"
                      "QHeaderView::section { background-color: %2; color: %3; border: none;"
                      " border-right: 1px solid %1; border-bottom: 1px solid %1; padding-left: 2px; }"
                      "QTableCornerButton::section { background-color: %2; border: none;"
                      " border-right: 1px solid %1; border-bottom: 1px solid %1; }")
                      .arg(lines.name(), fixed.name(), title.name(), ToQColor(Color()).name(),
                           ToQColor(FontColor()).name()));
    // The title font goes directly on the header, which the style sheet does not set. Starting
    // from its current font keeps the other font attributes.
    QFont f = horizontalHeader()->font();
    f.setFamily(titleFamily_);
    f.setPixelSize(titlePixels_);
    horizontalHeader()->setFont(f);
}

} // namespace platform
