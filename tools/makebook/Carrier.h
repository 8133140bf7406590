#pragma once
// The carrier picture "direct.bmp": a generated 24-bit BMP that hides the
// reader's database password as book/CarrierLayout.h describes (book/Carrier.h reads it back).

#include <QByteArray>

namespace makebook {

// The BMP file bytes hiding password (8-bit characters). Throws
// EMakebookError when the password is empty or too long for the records.
QByteArray MakeCarrier(const QByteArray &password);

} // namespace makebook
