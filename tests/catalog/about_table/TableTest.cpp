// The characteristics window: its grid follows the main window's
// characteristics query at every section load, shown or not, shows the
// fourteen columns read-only, and Esc hides it.

#include "CatalogFixture.h"

#include "catalog/UnitTable.h"
#include "catalog/UnitUser.h"

#include "platform/data/TADOQuery.h"
#include "platform/ui/HeldKeyRelease.h"

#include <QApplication>
#include <QTest>

using vitrane::FormTable;
using vitrane::FormUser;

namespace spine {
namespace {

QStringList Row(const QString &first, int base)
{
    QStringList v{first};
    for (int i = 1; i < 14; ++i)
        v << QString::number(base + i);
    return v;
}

// The sample, with three rows for kBriz, the second one short of its last
// two values (NULL in the database).
makebook::Book TableCatalog()
{
    makebook::Book book = SampleCatalog();
    book.AddTableRow(41, Row(QStringLiteral("1.6 МТ"), 100), kBriz);
    QStringList shortRow = Row(QStringLiteral("1.6 АТ"), 200);
    shortRow.removeLast();
    shortRow.removeLast();
    book.AddTableRow(42, shortRow, kBriz);
    book.AddTableRow(43, Row(QStringLiteral("2.0 АТ"), 300), kBriz);
    return book;
}

class Table : public CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        WriteCatalog(TableCatalog(), dir_.path(), false);
        Start(dir_.path());
        FormUser->Show();
    }
    static platform::TDBGrid &Grid() { return *FormTable->DBGridTable; }
};

TEST_F(Table, FourteenColumnsWithTheirTitlesAndWidths)
{
    const struct {
        const char *field;
        const char *title;
        int width;
    } expected[] = {
        {"modify", "Модификация", 140}, {"SPT", "СП/Т", 55},   {"TD/CHK", "ТД/ЧК", 55},
        {"RO", "РО", 55},               {"M", "М, л.с", 55},   {"MKM", "МКМ, Н-м", 55},
        {"KP", "КП", 55},               {"SHIN", "Шины", 55},  {"CM", "СМ, кг", 55},
        {"PM", "ПМ, кг", 55},           {"P", "Р,с", 55},      {"MC", "МС", 55},
        {"PZC", "РЗЦ", 55},             {"PGC", "РГЦ", 55},
    };
    ASSERT_EQ(Grid().Columns().size(), 14);
    ASSERT_EQ(Grid().model()->columnCount(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(Grid().Columns()[i].FieldName, QString::fromUtf8(expected[i].field));
        EXPECT_EQ(Grid().model()->headerData(i, Qt::Horizontal).toString(),
                  QString::fromUtf8(expected[i].title));
        EXPECT_EQ(Grid().columnWidth(i), expected[i].width) << i;
    }
    EXPECT_EQ(FormTable->Caption(), QStringLiteral("Характеристики"));
    EXPECT_EQ(FormTable->ClientWidth(), 902);
    EXPECT_EQ(FormTable->ClientHeight(), 87);
}

TEST_F(Table, TheGridFollowsEverySectionWhileTheWindowStaysHidden)
{
    EXPECT_EQ(Grid().RowCount(), 0); // the first section has none

    Select(kBriz);
    ASSERT_EQ(Grid().RowCount(), 3);
    EXPECT_FALSE(FormTable->isVisible());
    EXPECT_EQ(Grid().CellText(0, 0), QStringLiteral("1.6 МТ"));
    EXPECT_EQ(Grid().CellText(1, 0), QStringLiteral("1.6 АТ"));
    EXPECT_EQ(Grid().CellText(2, 0), QStringLiteral("2.0 АТ"));
    // Columns in order, the fields of conn and tbl.id left out.
    for (int c = 1; c < 14; ++c)
        EXPECT_EQ(Grid().CellText(2, c), QString::number(300 + c)) << c;
    // NULL cells are empty, the others are not.
    EXPECT_TRUE(Grid().CellIsNull(1, 12));
    EXPECT_TRUE(Grid().CellIsNull(1, 13));
    EXPECT_EQ(Grid().CellText(1, 13), QString());
    EXPECT_FALSE(Grid().CellIsNull(1, 11));
    EXPECT_EQ(Grid().model()->data(Grid().model()->index(1, 13)).toString(), QString());
    // The query is left where opening leaves it.
    EXPECT_EQ(FormUser->ADOQueryTable->RecNo(), 1);

    Select(kSuv);
    EXPECT_EQ(Grid().RowCount(), 0);
    EXPECT_EQ(Grid().model()->columnCount(), 14); // the titles stay

    Select(kUragan);
    ASSERT_EQ(Grid().RowCount(), 1);
    EXPECT_EQ(Grid().CellText(0, 7), QStringLiteral("8.25 R20"));

    // Shown now, it shows the current section's rows at once.
    FormUser->TableDataView();
    EXPECT_TRUE(FormTable->isVisible());
    EXPECT_EQ(Grid().RowCount(), 1);
    Select(kBriz);
    EXPECT_EQ(Grid().RowCount(), 3);
    // The column widths survive the reloads.
    EXPECT_EQ(Grid().columnWidth(0), 140);
}

TEST_F(Table, RunningTheProgramNeverShowsTheWindow)
{
    for (int i : {kBriz, kSokol, kUragan, kBuses})
        Select(i);
    EXPECT_FALSE(FormTable->isVisible());
    EXPECT_TRUE(boxes_->Calls().empty());
}

TEST_F(Table, EscHidesTheWindowAndOtherKeysDoNot)
{
    Select(kBriz);
    FormUser->TableDataView();
    FormTable->activateWindow();
    Grid().setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FormTable));
    ASSERT_TRUE(Grid().hasFocus());

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_A, Qt::Key_Down, Qt::Key_F1, Qt::Key_Delete}) {
        QTest::keyClick(&Grid(), key);
        EXPECT_TRUE(FormTable->isVisible()) << key;
    }
    // Nothing edits: no editor opened, the cells as stored.
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
    EXPECT_FALSE(Grid().model()->flags(Grid().model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(Grid().CellText(0, 0), QStringLiteral("1.6 МТ"));

    // Esc acts when it is released.
    QTest::keyPress(&Grid(), Qt::Key_Escape);
    EXPECT_TRUE(FormTable->isVisible());
    QTest::keyRelease(&Grid(), Qt::Key_Escape);
    clock_->Advance(platform::HeldKeyRelease::kDelayMs); // the release is judged
    EXPECT_FALSE(FormTable->isVisible());
    EXPECT_TRUE(FormUser->isVisible());

    // Shown again, it still follows the sections.
    FormUser->TableDataView();
    Select(kUragan);
    EXPECT_EQ(Grid().RowCount(), 1);
}

} // namespace
} // namespace spine
