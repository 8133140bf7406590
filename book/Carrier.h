#pragma once
// The password hidden in the carrier picture, read back as
// book/CarrierLayout.h describes: 8-bit characters, at most
// carrier::kRecordCount of them. makebook hides it; the reader reads it.

#include <QByteArray>
#include <QString>

namespace book {

// The characters hidden in the carrier file's bytes; empty when the bytes end
// before the records.
QByteArray DecodeCarrier(const QByteArray &bmp);

// The same from the file at `path`, of which only the records are read; empty
// when the file cannot be opened or ends before the records. Never throws.
QByteArray ReadCarrierFile(const QString &path);

} // namespace book
