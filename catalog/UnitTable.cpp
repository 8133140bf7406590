/*
 * Defines the characteristics window, a fixed-size, stay-on-top form filled by one grid. The
 * grid's columns come from TableColumns and its rows from the main window's ADOQueryTable. The
 * grid is bound in the constructor, so the main window must exist before this form is built;
 * otherwise the grid gets no query. The file also holds the main window's TableDataView, which
 * only shows this form.
 */
#include "catalog/UnitTable.h"

#include "catalog/UnitUser.h"

namespace vitrane {

using namespace platform;

TFormTable *FormTable = nullptr;

namespace {

// Background and fixed cells: red 165, green 181, blue 188.
constexpr TColor kGridColor = 0xBCB5A5;

} // namespace

// Each entry gives the query field, the title and the pixel width. The first column is 140 wide
// and the other thirteen are 55 each, 140 + 13 × 55 = 855 px in all, inside the window's 902 px
// width.
QList<TDBGridColumn> TableColumns()
{
    return {
        {QStringLiteral("modify"), QStringLiteral("Модификация"), 140},
        {QStringLiteral("SPT"), QStringLiteral("СП/Т"), 55},
        {QStringLiteral("TD/CHK"), QStringLiteral("ТД/ЧК"), 55},
        {QStringLiteral("RO"), QStringLiteral("РО"), 55},
        {QStringLiteral("M"), QStringLiteral("М, л.с"), 55},
        {QStringLiteral("MKM"), QStringLiteral("МКМ, Н-м"), 55},
        {QStringLiteral("KP"), QStringLiteral("КП"), 55},
        {QStringLiteral("SHIN"), QStringLiteral("Шины"), 55},
        {QStringLiteral("CM"), QStringLiteral("СМ, кг"), 55},
        {QStringLiteral("PM"), QStringLiteral("ПМ, кг"), 55},
        {QStringLiteral("P"), QStringLiteral("Р,с"), 55},
        {QStringLiteral("MC"), QStringLiteral("МС"), 55},
        {QStringLiteral("PZC"), QStringLiteral("РЗЦ"), 55},
        {QStringLiteral("PGC"), QStringLiteral("РГЦ"), 55},
    };
}

TFormTable::TFormTable()
{
    SetCaption(QStringLiteral("Характеристики"));
    // With poDesigned these bounds are kept as they are, so the window opens at left 43, top 437
    // rather than centred.
    SetBounds(43, 437, 902, 87);
    SetPosition(poDesigned);

    TeFormTable = new TTeForm(this);
    TeFormTable->SetBorderIcons(biClose);
    TeFormTable->SetSizeable(false);
    TeFormTable->SetStayOnTop(true);

    DBGridTable = new TDBGrid(this);
    DBGridTable->SetAlign(alClient);
    DBGridTable->SetColor(kGridColor);
    DBGridTable->SetFixedColor(kGridColor);
    DBGridTable->SetFontName(QStringLiteral("MS Sans Serif"));
    DBGridTable->SetFontHeight(-11);
    DBGridTable->SetFontColor(clWhite);
    DBGridTable->SetTitleFont(QStringLiteral("MS Sans Serif"), 12, clWindow);
    DBGridTable->SetColumns(TableColumns());
    // Only key-up reaches the close: the key is tested after it is released, so holding Esc does
    // not repeat the close.
    DBGridTable->OnKeyUp = Bind(this, &TFormTable::DBGridTableKeyUp);
    // The data source: the main window's characteristics query.
    DBGridTable->SetQuery(FormUser ? FormUser->ADOQueryTable : nullptr);
}

void TFormTable::DBGridTableKeyUp(QObject *, int &key, TShiftState)
{
    if (key == VK_ESCAPE)
        Close();
}

// The main window's operation lives beside the window it shows.
void TFormUser::TableDataView()
{
    // Show only makes the window visible; the grid has already been following ADOQueryTable
    // whether it was shown or not.
    FormTable->Show();
}

} // namespace vitrane
