#pragma once
// One prepared statement on a TReadConnection, stepped row by row: the plain
// reading a worker thread needs, without TADOQuery's window of records. A
// column's bytes stay valid until the next Step(), Reset() or destruction.
// Throws EDatabaseError when the engine refuses the text, when the text is
// more than one statement or one that writes, or when a step fails.

#include "platform/data/SqliteHandles.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace platform {

class TReadConnection;

class TReadStatement {
public:
    TReadStatement(TReadConnection &connection, const QString &sql);
    TReadStatement(const TReadStatement &) = delete;
    TReadStatement &operator=(const TReadStatement &) = delete;

    // Parameters are numbered from 1.
    void BindInt(int index, qint64 value);
    // True while a row stands; false at the end.
    bool Step();
    // Back before the first row, bindings kept.
    void Reset();

    bool IsInteger(int column) const;
    qint64 Int(int column) const;
    QString Text(int column) const;
    // The stored bytes of any value (a blob, or a text's UTF-8); empty for NULL.
    std::string_view Bytes(int column) const;

    const QString &Sql() const { return sql_; }

private:
    SqliteStatement stmt_;
    QString sql_;
};

} // namespace platform
