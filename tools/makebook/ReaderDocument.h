#pragma once
// How a reader document is stored before it is enciphered.

#include <QByteArray>

namespace makebook {

// Turns a document source (RTF) into the form the reader loads. Throws
// EMakebookError when the source cannot be converted.
QByteArray PrepareReaderDocument(const QByteArray &rtf);

} // namespace makebook
