#pragma once
// One column of an open query's result, read at the query's current record
// (the field role of the old data access). A field lives until its query
// closes; FieldByName() hands out references to it.
//
// Values are read from the engine on every call, so a blob is fetched only
// when asked for and is not kept.

#include <QByteArray>
#include <QString>

namespace platform {

class TADOQuery;

class TField {
public:
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;

    // The name the result gives the column: "table.column" when more than one
    // of the joined tables has a column of that name, else the bare name.
    const QString &FieldName() const { return name_; }
    int Index() const { return index_; }

    // True for SQL NULL and when the result has no current record.
    bool IsNull() const;
    // Integers as they are; text parsed as a decimal integer; reals rounded
    // to the nearest, halves to even; NULL gives 0. Throws
    // EDatabaseError(NotAnInteger) for text that is not an integer or a value
    // outside the range of int.
    int AsInteger() const;
    // Text as UTF-8; numbers in decimal; NULL gives an empty string.
    QString AsString() const;
    // The stored bytes (text as UTF-8); NULL gives an empty array.
    QByteArray AsBytes() const;

private:
    friend class TADOQuery;
    TField(TADOQuery *query, int index, QString name)
        : query_(query), index_(index), name_(std::move(name)) {}

    TADOQuery *query_;
    int index_;
    QString name_;
};

} // namespace platform
