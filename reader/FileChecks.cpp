#include "reader/FileChecks.h"

#include "platform/system/MessageBox.h"

#include <QFileInfo>

namespace {

// True (and the box shown) when `file` is missing from the working folder.
bool ReportMissing(const char *file, const QString &text)
{
    if (QFileInfo(QString::fromLatin1(file)).isFile())
        return false;
    platform::MessageBox(text, QStringLiteral("Error"),
                         platform::MB_OK | platform::MB_ICONERROR | platform::MB_APPLMODAL);
    return true;
}

} // namespace

extern "C" {

// Exported: the symbols must stay visible and unmangled.
__attribute__((visibility("default"))) bool SFLB_0()
{
    return ReportMissing(folistra::kDatabaseFile,
                         QStringLiteral("Файл данных не обнаружен, Пожалуйста, обратитесь к разработчику..."));
}

__attribute__((visibility("default"))) bool SFLB_2()
{
    return ReportMissing(folistra::kCarrierFile,
                         QStringLiteral("Файл direct.bmp не обнаружен, Пожалуйста, обратитесь к разработчику..."));
}

// The same function under a second name.
__attribute__((visibility("default"), alias("SFLB_2"))) bool SFLB_1();

} // extern "C"
