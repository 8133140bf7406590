#pragma once
// The characteristics window: a read-only grid of the selected section's
// characteristics rows, bound to the main window's ADOQueryTable, which the
// section road reopens for every section; the grid follows it whether the
// window is shown or not. Created hidden at start-up, last of all; only the
// main window's TableDataView shows it, and nothing calls that. Esc hides it.

#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormSkin.h"

namespace vitrane {

// The grid's columns: field, title and width, in order.
QList<platform::TDBGridColumn> TableColumns();

class TFormTable : public platform::TForm {
    Q_OBJECT
public:
    // The grid is bound to the main window's ADOQueryTable when that window
    // exists.
    TFormTable();

    platform::TDBGrid *DBGridTable;
    platform::TTeForm *TeFormTable;

    // OnKeyUp of the grid: Esc (VK_ESCAPE) closes, that is hides, the window;
    // every other key does nothing here.
    void DBGridTableKeyUp(QObject *sender, int &key, platform::TShiftState shift);
};

// The one characteristics window (owned by the application).
extern TFormTable *FormTable;

} // namespace vitrane
