#include "platform/data/DataAccessVersion.h"

#include <QRegularExpression>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

QString LinkedDataAccessVersion()
{
    QString version;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA cipher_version;", -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            version = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    // Newer releases add words ("4.5.0 community"); keep the number.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^\\s*(\\d+(\\.\\d+)*)")).match(version);
    if (m.hasMatch())
        return m.captured(1);
    return QString::fromUtf8(sqlite3_libversion());
}

} // namespace platform
