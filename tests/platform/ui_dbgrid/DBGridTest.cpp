// The data-aware grid: it takes the query's rows whenever the query opens,
// empties when it closes or goes away, shows columns by field name with
// NULLs and absent fields empty, keeps its column widths, and edits nothing.

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/ui/DBGrid.h"
#include "tools/makebook/BookWriter.h"

#include <QHeaderView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using platform::TADOConnection;
using platform::TADOQuery;
using platform::TDBGrid;

namespace {

// Fixture: writes a three-section catalog book into a temporary directory, connects to its
// database, and binds four columns, one of them naming a field the query never returns.
class DBGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a valid temporary directory the book cannot be written, so SetUp stops the test
        // here.
        ASSERT_TRUE(dir_.isValid());
        makebook::Book book;
        book.kind = makebook::BookKind::Catalog;
        const int a = book.AddSection(QStringLiteral("A"));
        const int b = book.AddSection(QStringLiteral("B"));
        book.AddSection(QStringLiteral("C"));
        // row(first, n) gives n values: first, then "1" to "n-1". So 14 gives first,1,…,13 and 3
        // gives first,1,2.
        auto row = [](const QString &first, int n) {
            QStringList v{first};
            for (int i = 1; i < n; ++i)
                v << QString::number(i);
            return v;
        };
        // Section A gets two rows, B one and C none, so Load(2) returns no rows. The tests see "2"
        // in TD/CHK for both A rows and "13" in PGC only for the full row.
        book.AddTableRow(1, row(QStringLiteral("первая"), 14), a);
        book.AddTableRow(2, row(QStringLiteral("вторая"), 3), a); // the rest NULL
        book.AddTableRow(3, row(QStringLiteral("третья"), 14), b);
        makebook::WriteOptions options;
        options.validate = false;
        const makebook::WrittenBook written = makebook::WriteBook(book, dir_.path(), options);
        // Database path and password both come from what WriteBook reports it wrote.
        connection_.SetConnectionString(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;"
                           "Jet OLEDB:Database Password=%2")
                .arg(written.database, written.password));
        // Held by unique_ptr so a test can destroy the query while the grid still refers to it.
        query_ = std::make_unique<TADOQuery>();
        query_->SetConnection(&connection_);
        // Each column is field name, title and width in pixels. "nosuch" is in neither conn nor
        // tbl, so its cells stay empty and count as null.
        grid_.SetColumns({{QStringLiteral("modify"), QStringLiteral("Модификация"), 140},
                          {QStringLiteral("TD/CHK"), QStringLiteral("ТД/ЧК"), 55},
                          {QStringLiteral("nosuch"), QStringLiteral("Нет"), 40},
                          {QStringLiteral("PGC"), QStringLiteral("РГЦ"), 30}});
    }
    void Load(int section)
    {
        // Sections are counted from 0 here but id_data from 1, hence section + 1. Each Reopen
        // replaces the grid's rows.
        query_->Reopen(QStringLiteral("select * from conn,tbl where conn.id_tbl=tbl.id and "
                                      "conn.id_data=%1;")
                           .arg(section + 1));
    }
    // Displayed text of column c, top row first; an empty list when the grid has no rows.
    QStringList Column(int c) const
    {
        QStringList out;
        for (int r = 0; r < grid_.RowCount(); ++r)
            out << grid_.CellText(r, c);
        return out;
    }

    QTemporaryDir dir_;
    TADOConnection connection_;
    std::unique_ptr<TADOQuery> query_;
    TDBGrid grid_;
};

TEST_F(DBGrid, FollowsTheQueryThroughOpenAndClose)
{
    // Binding to a query that is already open shows its rows without another open.
    Load(0); // open before binding: shown at once
    grid_.SetQuery(query_.get());
    ASSERT_EQ(grid_.RowCount(), 2);
    EXPECT_EQ(Column(0), QStringList({"первая", "вторая"}));
    EXPECT_EQ(Column(1), QStringList({"2", "2"}));
    // After opening, the query sits on record 1 and the grid on row 0; only that row's vertical
    // header carries the marker character.
    EXPECT_EQ(query_->RecNo(), 1);
    EXPECT_EQ(grid_.CurrentRow(), 0);
    EXPECT_EQ(grid_.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("\u25B8"));
    EXPECT_EQ(grid_.model()->headerData(1, Qt::Vertical).toString(), QString());

    // The grid is never shown; resize only gives it a size, yet reopens still reach it.
    grid_.resize(400, 100); // hidden all along: it follows all the same
    EXPECT_FALSE(grid_.isVisible());
    Load(1);
    EXPECT_EQ(Column(0), QStringList({"третья"}));
    // Section C has no rows, so nothing is current and CurrentRow is -1.
    Load(2);
    EXPECT_EQ(grid_.RowCount(), 0);
    EXPECT_EQ(grid_.CurrentRow(), -1);
    Load(0);
    EXPECT_EQ(grid_.RowCount(), 2);
    // Closing empties the grid, and none of the opens or the close left an error.
    query_->Close();
    EXPECT_EQ(grid_.RowCount(), 0);
    EXPECT_TRUE(grid_.LastError().isEmpty());
}

TEST_F(DBGrid, NullsAndAbsentFieldsShowEmptyCells)
{
    grid_.SetQuery(query_.get());
    Load(0);
    // Row 0 has all 14 values, so PGC shows "13". Row 1 had only 3 values, so its PGC is NULL:
    // empty text, and CellIsNull is true.
    EXPECT_EQ(Column(3), QStringList({"13", ""}));
    EXPECT_FALSE(grid_.CellIsNull(0, 3));
    EXPECT_TRUE(grid_.CellIsNull(1, 3));
    // A field the query lacks reads as null in every row.
    EXPECT_EQ(Column(2), QStringList({"", ""}));
    EXPECT_TRUE(grid_.CellIsNull(0, 2));
    // Rows or columns outside the grid give empty text but are not reported as null.
    EXPECT_EQ(grid_.CellText(5, 0), QString());
    EXPECT_EQ(grid_.CellText(0, 9), QString());
    EXPECT_FALSE(grid_.CellIsNull(5, 0));
}

TEST_F(DBGrid, TitlesAndWidthsStayAndNothingEdits)
{
    grid_.SetQuery(query_.get());
    const int widths[] = {140, 55, 40, 30};
    // Sections with 2, 1, 0 and again 2 rows. The four columns and their set widths survive every
    // reload, the empty one included.
    for (int section : {0, 1, 2, 0}) {
        Load(section);
        ASSERT_EQ(grid_.model()->columnCount(), 4);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid_.columnWidth(c), widths[c]) << section << " " << c;
    }
    EXPECT_EQ(grid_.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ТД/ЧК"));
    // No edit triggers, no editable flag, and setData is refused, so the cell keeps its loaded
    // text.
    EXPECT_EQ(grid_.editTriggers(), QAbstractItemView::NoEditTriggers);
    const QModelIndex cell = grid_.model()->index(0, 0);
    EXPECT_FALSE(grid_.model()->flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid_.model()->setData(cell, QStringLiteral("changed")));
    EXPECT_EQ(grid_.CellText(0, 0), QStringLiteral("первая"));
}

TEST_F(DBGrid, AQueryThatGoesAwayLeavesTheGridEmptyAndUnbound)
{
    grid_.SetQuery(query_.get());
    Load(0);
    ASSERT_EQ(grid_.RowCount(), 2);
    // Destroying the query unbinds the grid. Refresh and SetQuery(nullptr) afterwards leave it
    // empty rather than reaching the freed query.
    query_.reset();
    EXPECT_EQ(grid_.Query(), nullptr);
    grid_.Refresh();
    EXPECT_EQ(grid_.RowCount(), 0);
    grid_.SetQuery(nullptr);
    EXPECT_EQ(grid_.RowCount(), 0);
}

} // namespace
