#pragma once
// An in-memory description of a book database, as makebook's outline file
// describes it (see README.md), and what tests build fixtures from.
//
// A test builds a reader book like this:
//
//   makebook::Book book;                       // kind Reader, default password
//   book.AddAboutText(1, "Folistra test");     // about row: type_header 1, `text`
//   book.AddAboutData(5, welcomeJpeg);          // about row: type_header 5, `data`
//   const int top = book.AddSection("Введение");          // absindex 0, parent -1
//   const int sub = book.AddSection("Глава 1", top);      // absindex 1, parent 0
//   book.AddDocument(10, rtfBytes, sub);       // doc id 10, linked to section 1
//   book.AddPicture(20, "Рис. 1", jpegBytes, sub);
//   const makebook::WrittenBook out = makebook::WriteBook(book, tempDir.path());
//   // out.database = ".../daseav.mdm", out.carrier = ".../direct.bmp",
//   // out.password = the password the carrier hides (connect with it).
//
// A catalogue book sets kind = BookKind::Catalog, fills tables (14 values a
// row, linked with AddTableRow) and catalogAbout. data.id of a section is its
// position in `sections` + 1 (absindex + 1 for a valid book).
//
// Broken fixtures (a bad parent, a repeated absindex, raw document bytes) are
// written with WriteOptions::validate = false.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace makebook {

enum class BookKind { Reader, Catalog };

// Used when a reader book names no password; the catalogue's default is
// vitrane::kDefaultDatabasePassword.
inline constexpr char kDefaultReaderPassword[] = "tr1Vela-Osk";

// A reader `about` row: type_header with either text (`text` column) or file
// bytes (`data` column); the other column stays NULL.
struct AboutEntry {
    int type = 0;
    std::optional<QString> text;
    std::optional<QByteArray> data;
    int line = 0; // outline line, 0 when built in code
};

struct DocumentEntry {
    qint64 id = 0;
    QByteArray bytes;    // RTF source
    bool native = false; // reader: bytes are stored as given, not converted from RTF
    int line = 0;
};

struct PictureEntry {
    qint64 id = 0;
    int absindex = 0;
    QString name;
    QByteArray jpeg;
    int line = 0;
};

// Catalogue characteristics row: values of modify, SPT, TD/CHK, RO, M, MKM,
// KP, SHIN, CM, PM, P, MC, PZC, PGC, in that order.
struct TableEntry {
    qint64 id = 0;
    QStringList values;
    int line = 0;
};

struct SectionEntry {
    int absindex = 0;
    std::optional<int> parent = -1; // nullopt writes NULL (only without validation)
    QString caption;
    QList<qint64> docs; // each makes one conn row linking the section to it
    QList<qint64> imgs;
    QList<qint64> tbls;
    int line = 0;
};

struct Book {
    BookKind kind = BookKind::Reader;
    std::optional<QString> password;
    int passwordLine = 0;
    QList<AboutEntry> about;               // reader
    std::optional<QByteArray> catalogAbout; // catalogue: the one `about` row
    QList<DocumentEntry> docs;
    QList<PictureEntry> imgs;
    QList<TableEntry> tables;
    QList<SectionEntry> sections;
    QString source = QStringLiteral("book"); // names the book in error messages

    // Reader `about` rows (a type may repeat).
    void AddAboutText(int type, const QString &text);
    void AddAboutData(int type, const QByteArray &data);
    // Appends a section with the next absindex; returns that absindex.
    int AddSection(const QString &caption, int parent = -1);
    // Add an entry and link it to the section with that absindex (-1: no link).
    void AddDocument(qint64 id, const QByteArray &rtf, int section = -1);
    // The picture's absindex is its position among the pictures unless given.
    void AddPicture(qint64 id, const QString &name, const QByteArray &jpeg, int section = -1,
                    std::optional<int> absindex = std::nullopt);
    void AddTableRow(qint64 id, const QStringList &values, int section = -1);

    // The password the database is keyed with: the given one or the default.
    QString EffectivePassword() const;
};

} // namespace makebook
