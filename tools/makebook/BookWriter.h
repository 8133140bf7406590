#pragma once
// Writes a Book as the files a program opens: the reader's daseav.mdm and
// direct.bmp, or the catalogue's daseav.mdm.

#include "reader/ReaderSettings.h"
#include "tools/makebook/Book.h"

#include <QByteArray>
#include <QString>

namespace makebook {

struct WriteOptions {
    // Refuse a book that breaks the rules (BookValidator.h). Off only for
    // fixtures that are broken on purpose.
    bool validate = true;
    // The section cipher key the reader's documents and pictures are
    // enciphered with.
    QByteArray contentKey = folistra::kDefaultContentKey;
    // Tables as a converter from another database may leave them: no indexes,
    // no statistics, and `id` columns that are plain integers, not row keys.
    // For tests and benchmarks of how the programs cope with such books.
    bool bareLayout = false;
};

struct WrittenBook {
    QString database;  // absolute path of daseav.mdm
    QString carrier;   // absolute path of direct.bmp (reader only)
    QString password;  // what the database is keyed with

    // The shortest connection text that opens the database (for tests and
    // benchmarks that open a book they wrote).
    QString ConnectionString() const;
};

// Creates outDir if needed and replaces the files there. The database is a
// SQLCipher file keyed with platform::DatabaseKeyBytes(password, encoding):
// a reader book with its password's Latin-1 bytes (one byte a character, as
// the carrier holds them), a catalogue with its UTF-8 bytes. It is written
// under a temporary name and renamed when complete. A reader book's password
// goes into the carrier as those same bytes, so the reader connects with
// folistra::ReaderConnectionString(ReadCarrierPassword()) (reader/ReaderConnection.h) and
// PasswordEncoding::Latin1.
//
// Layout: data(id, caption, parent, absindex), conn(id, id_data, id_doc,
// id_img[, id_tbl]), doc(id, doc, absindex), img(id, name, img, absindex);
// reader: about(type_header, text, data); catalogue: tbl(id, the 14 display
// columns), about(about). data.id is the section's position + 1; doc.absindex
// is the document's position among the documents. Reader documents pass
// through PrepareReaderDocument (unless native) and are enciphered with the
// content key, as are reader pictures; catalogue ones are stored plain.
//
// Throws EMakebookError.
WrittenBook WriteBook(const Book &book, const QString &outDir, const WriteOptions &options = {});

} // namespace makebook
