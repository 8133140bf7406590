/*
 * Finds the folder the catalogue's database sits in and builds the connection string for it.
 * ProgramFolder reads a process-wide override held in a function-local static and falls back to
 * the executable's folder when the override is empty. SetProgramFolder writes that override, so it
 * changes every later call.
 */
#include "catalog/CatalogConnection.h"

#include "platform/data/ConnectionProperties.h"
#include "platform/data/EDatabaseError.h"

#include <QCoreApplication>

namespace vitrane {

namespace {

QString &FolderOverride()
{
    // A function-local static starts empty on first use, so no override applies until
    // SetProgramFolder sets one.
    static QString folder;
    return folder;
}

} // namespace

QString ProgramFolder()
{
    if (!FolderOverride().isEmpty())
        return FolderOverride();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString &folder)
{
    FolderOverride() = folder;
}

QString CatalogConnectionString(const QString &folder, const QString &password)
{
    using platform::EDatabaseError;
    // The folder is checked before any text is built, because a ';' would end the Data Source
    // value early. The password is quoted instead.
    if (folder.contains(QLatin1Char(';')))
        throw EDatabaseError(EDatabaseError::Reason::BadConnectionString,
                             QStringLiteral("The program's folder '%1' contains ';', which the "
                                            "connection string cannot hold. Move the program to "
                                            "another folder.")
                                 .arg(folder));
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder
        + QStringLiteral("\\daseav.mdm;Mode=Read|Share Deny Read|Share Deny Write;"
                         "Persist Security Info=False;Jet OLEDB:Database Password=")
        + platform::QuoteConnectionValue(password) + QStringLiteral(";Jet OLEDB:Database Locking Mode=0");
}

} // namespace vitrane
