/*
 * Reads the carrier password and builds the reader's connection string around it.
 */
#include "reader/ReaderConnection.h"

#include "book/Carrier.h"
#include "platform/data/ConnectionProperties.h"

namespace folistra {

QByteArray ReadCarrierPasswordFrom(const QString &path)
{
    return book::ReadCarrierFile(path);
}

QByteArray ReadCarrierPassword()
{
    return ReadCarrierPasswordFrom(QStringLiteral("direct.bmp"));
}

QString ReaderConnectionString(const QByteArray &password)
{
    // fromLatin1 makes each password byte one character, U+0000 to U+00FF, before
    // QuoteConnectionValue handles it.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=daseav.mdm;Mode=Read|Share "
                          "Deny Read|Share Deny Write;Persist Security Info=False;Jet OLEDB:Database "
                          "Password=")
           + platform::QuoteConnectionValue(QString::fromLatin1(password))
           + QStringLiteral(";Jet OLEDB:Database Locking Mode=0");
}

} // namespace folistra
