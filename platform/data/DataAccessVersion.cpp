/*
 * Asks a throwaway in-memory connection for SQLCipher's version and keeps its leading number,
 * falling back to the SQLite library version.
 */
#include "platform/data/DataAccessVersion.h"

#include "platform/data/SqliteHandles.h"

#include <QRegularExpression>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

QString LinkedDataAccessVersion()
{
    QString version;
    sqlite3 *opened = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &opened, SQLITE_OPEN_READWRITE, nullptr);
    const SqliteDatabase db(opened);
    if (rc == SQLITE_OK) {
        sqlite3_stmt *prepared = nullptr;
        const int prc = sqlite3_prepare_v2(db.get(), "PRAGMA cipher_version;", -1, &prepared, nullptr);
        const SqliteStatement stmt(prepared);
        // A failed open or prepare, or no row, leaves version empty. The match below then fails
        // and the SQLite library version is returned.
        if (prc == SQLITE_OK && sqlite3_step(stmt.get()) == SQLITE_ROW)
            version = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0)));
    }
    // Newer releases add words ("4.5.0 community"); keep the number.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^\\s*(\\d+(\\.\\d+)*)")).match(version);
    if (m.hasMatch())
        return m.captured(1);
    return QString::fromUtf8(sqlite3_libversion());
}

} // namespace platform
