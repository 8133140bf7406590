#pragma once
// The carrier picture "direct.bmp": a generated 24-bit BMP that hides the
// reader's database password as reader/CarrierLayout.h describes.

#include <QByteArray>

namespace makebook {

// The BMP file bytes hiding password (8-bit characters). Throws
// EMakebookError when the password is empty or too long for the records.
QByteArray MakeCarrier(const QByteArray &password);

// Reads the hidden characters back from carrier bytes, as the reader does;
// empty when the bytes are shorter than the records.
QByteArray ReadCarrier(const QByteArray &bmp);

} // namespace makebook
