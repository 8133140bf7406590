#include "catalog/ProgramStart.h"

#include "catalog/UnitAbout.h"
#include "catalog/UnitPrint.h"
#include "catalog/UnitSearch.h"
#include "catalog/UnitTable.h"
#include "catalog/UnitUser.h"
#include "catalog/UnitWelCome.h"

#include "platform/system/Application.h"

namespace vitrane {

void ProgramStart()
{
    platform::TApplication &app = platform::Application();
    // From here on the caption of the standard error boxes.
    app.SetTitle(QString::fromLatin1(kCatalogTitle));
    // The first window created is the main form: closing it ends the program.
    app.CreateForm(FormWelcome);
    app.CreateForm(FormSearch);
    app.CreateForm(FormUser);   // connects and loads the first section
    app.CreateForm(FormPrint);
    app.CreateForm(FormAbout);  // reads the About text
    app.CreateForm(FormTable);
    app.Run();
}

} // namespace vitrane
