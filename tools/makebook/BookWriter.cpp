/*
 * Writes a Book as an SQLCipher database and, for a reader, as a carrier BMP. WriteBook validates
 * the book, opens a temporary ".part" file through Db, and keys it before any table exists. It
 * then fills every table in one transaction through reusable Insert statements, closes the
 * database and renames it into place. The carrier is written last, from the same password bytes
 * the database was keyed with. The reader and catalogue layouts differ in the conn and about
 * tables, in the tbl table, and in whether content is enciphered.
 */
#include "tools/makebook/BookWriter.h"

#include "platform/data/ConnectionProperties.h"
#include "platform/data/SqliteHandles.h"
#include "tools/makebook/BookValidator.h"
#include "tools/makebook/Carrier.h"
#include "tools/makebook/EMakebookError.h"
#include "tools/makebook/ReaderDocument.h"
#include "tools/makebook/SectionCipher.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <memory>

// The codec macro must be defined before the header so that sqlite3_key is declared.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace makebook {

namespace {

// Column order matches TableEntry::values; both the CREATE and INSERT for tbl are built from this
// one list, so they stay aligned.
constexpr const char *kDisplayColumns[14] = {"modify", "SPT", "TD/CHK", "RO", "M",  "MKM", "KP",
                                            "SHIN",   "CM",  "PM",     "P",  "MC", "PZC", "PGC"};

// Owns one SQLite connection and turns every failed call into an EMakebookError that names the
// file path.
class Db {
public:
    explicit Db(const QString &path) : path_(path)
    {
        const QByteArray name = QFile::encodeName(path);
        sqlite3 *opened = nullptr;
        const int rc = sqlite3_open_v2(name.constData(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                       nullptr);
        // The handle is taken even when opening fails, because SQLite usually returns a connection
        // that still has to be closed.
        db_.reset(opened);
        if (rc != SQLITE_OK)
            Fail(QStringLiteral("cannot create"));
    }

    // SQLCipher needs the key before the first statement touches the file, so this must be called
    // before Exec or Insert.
    void Key(const QString &password, platform::PasswordEncoding encoding)
    {
        const QByteArray key = platform::DatabaseKeyBytes(password, encoding);
        if (sqlite3_key(db_.get(), key.constData(), int(key.size())) != SQLITE_OK)
            Fail(QStringLiteral("cannot key"));
    }

    // sqlite3_exec runs every statement in the text, which lets one call create several tables or
    // indexes.
    void Exec(const QString &sql)
    {
        if (sqlite3_exec(db_.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(QString::fromUtf8(sqlite3_errmsg(db_.get())));
    }

    // One row: values are qint64, QString, QByteArray (blob) or null (std::monostate-like QVariant()).
    class Insert {
    public:
        // Prepares once; the same statement is then bound and run for each row.
        Insert(Db &db, const QString &sql) : db_(db)
        {
            sqlite3_stmt *prepared = nullptr;
            const int rc = sqlite3_prepare_v2(db_.db_.get(), sql.toUtf8().constData(), -1, &prepared, nullptr);
            stmt_.reset(prepared);
            if (rc != SQLITE_OK)
                db_.Fail(QString::fromUtf8(sqlite3_errmsg(db_.db_.get())));
        }
        // Each binder returns the Insert, so a row can be bound in a chain; nullopt binds SQL
        // NULL.
        Insert &Int(int i, std::optional<qint64> v)
        {
            v ? sqlite3_bind_int64(stmt_.get(), i, *v) : sqlite3_bind_null(stmt_.get(), i);
            return *this;
        }
        Insert &Text(int i, const std::optional<QString> &v)
        {
            if (!v) {
                sqlite3_bind_null(stmt_.get(), i);
            } else {
                const QByteArray u = v->toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because the UTF-8 buffer is local
                // and is gone when this method returns.
                sqlite3_bind_text(stmt_.get(), i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            }
            return *this;
        }
        Insert &Blob(int i, const std::optional<QByteArray> &v)
        {
            if (!v)
                sqlite3_bind_null(stmt_.get(), i);
            else
                sqlite3_bind_blob(stmt_.get(), i, v->constData(), int(v->size()), SQLITE_TRANSIENT);
            return *this;
        }
        // After stepping, reset and clear_bindings return the statement to the ready state with
        // every parameter NULL, so a column the next row does not bind is written as NULL.
        void Run()
        {
            if (sqlite3_step(stmt_.get()) != SQLITE_DONE)
                db_.Fail(QString::fromUtf8(sqlite3_errmsg(db_.db_.get())));
            sqlite3_reset(stmt_.get());
            sqlite3_clear_bindings(stmt_.get());
        }

    private:
        Db &db_;
        platform::SqliteStatement stmt_;
    };

    // sqlite3_close fails while prepared statements are still alive, so every Insert has to be
    // destroyed first; WriteTables scopes each one in a block for this reason.
    void Close()
    {
        if (sqlite3_close(db_.get()) != SQLITE_OK)
            Fail(QString::fromUtf8(sqlite3_errmsg(db_.get())));
        (void)db_.release(); // closed above
    }

    // The path is the temporary ".part" file that is being written, not the final database name.
    [[noreturn]] void Fail(const QString &what) const
    {
        throw EMakebookError(QStringLiteral("%1: %2").arg(path_, what));
    }

private:
    QString path_;
    platform::SqliteDatabase db_;
};

// Names such as "TD/CHK" are not plain SQL identifiers, so every display column is double-quoted.
QString Quoted(const char *name)
{
    return QLatin1Char('"') + QLatin1String(name) + QLatin1Char('"');
}

// Creates the tables and indexes, inserts all rows inside one transaction, and then, unless the
// layout is bare, gathers planner statistics.
void WriteTables(Db &db, const Book &book, const WriteOptions &options)
{
    const bool reader = book.kind == BookKind::Reader;
    // A key column: the row key, or in the bare layout a plain integer.
    const QString key = options.bareLayout ? QStringLiteral("id INTEGER") : QStringLiteral("id INTEGER PRIMARY KEY");
    // The same key text fills every %1, so data, doc and img all get the same kind of id column.
    db.Exec(QStringLiteral("CREATE TABLE data (%1, caption TEXT, parent INTEGER, absindex INTEGER);"
                           "CREATE TABLE doc (%1, doc BLOB, absindex INTEGER);"
                           "CREATE TABLE img (%1, name TEXT, img BLOB, absindex INTEGER);")
                .arg(key));
    // Only the catalogue has an id_tbl column; reader link rows have three link columns.
    db.Exec(reader ? QStringLiteral("CREATE TABLE conn (%1, id_data INTEGER, id_doc INTEGER, id_img INTEGER);").arg(key)
                   : QStringLiteral("CREATE TABLE conn (%1, id_data INTEGER, id_doc INTEGER, id_img INTEGER, "
                                    "id_tbl INTEGER);").arg(key));
    // The indexes are created before the rows are inserted, so they are filled as the rows go in.
    if (!options.bareLayout)
        db.Exec(QStringLiteral("CREATE INDEX data_absindex ON data(absindex);"
                               "CREATE INDEX img_absindex ON img(absindex);"
                               "CREATE INDEX conn_data ON conn(id_data);"
                               "CREATE INDEX conn_doc ON conn(id_doc);"
                               "CREATE INDEX conn_img ON conn(id_img);"));
    if (reader) {
        db.Exec(QStringLiteral("CREATE TABLE about (type_header INTEGER, text TEXT, data BLOB);"));
    } else {
        // Produces id followed by the 14 display columns, each as TEXT.
        QStringList cols{key};
        for (const char *c : kDisplayColumns)
            cols << Quoted(c) + QStringLiteral(" TEXT");
        db.Exec(QStringLiteral("CREATE TABLE tbl (%1);").arg(cols.join(QStringLiteral(", "))));
        db.Exec(QStringLiteral("CREATE TABLE about (about BLOB);"));
    }

    // A single transaction covers every insert; if anything throws, WriteBook deletes the whole
    // temporary file instead of rolling back.
    db.Exec(QStringLiteral("BEGIN;"));
    {
        Db::Insert ins(db, QStringLiteral("INSERT INTO data (id, caption, parent, absindex) VALUES (?,?,?,?);"));
        for (qsizetype i = 0; i < book.sections.size(); ++i) {
            const SectionEntry &s = book.sections[i];
            // data.id is position + 1, so the first section gets id 1. The parent and absindex are
            // written as the book gives them, so a missing parent is stored as NULL.
            ins.Int(1, i + 1).Text(2, s.caption).Int(3, s.parent ? std::optional<qint64>(*s.parent) : std::nullopt)
                .Int(4, s.absindex).Run();
        }
    }
    {
        Db::Insert ins(db, reader ? QStringLiteral("INSERT INTO conn (id_data, id_doc, id_img) VALUES (?,?,?);")
                                  : QStringLiteral("INSERT INTO conn (id_data, id_doc, id_img, id_tbl) VALUES (?,?,?,?);"));
        for (qsizetype i = 0; i < book.sections.size(); ++i) {
            const SectionEntry &s = book.sections[i];
            const qint64 dataId = i + 1;
            // Each link becomes its own conn row: the chosen column gets the id and the other link
            // columns get NULL. For example, img 20 in section 1 gives (id_data 2, id_doc NULL,
            // id_img 20). conn.id is left unbound.
            auto link = [&](int column, qint64 id) {
                for (int c = 2; c <= (reader ? 3 : 4); ++c)
                    ins.Int(c, c == column ? std::optional<qint64>(id) : std::nullopt);
                ins.Int(1, dataId).Run();
            };
            for (qint64 id : s.docs)
                link(2, id);
            for (qint64 id : s.imgs)
                link(3, id);
            for (qint64 id : s.tbls)
                link(4, id);
        }
    }
    {
        Db::Insert ins(db, QStringLiteral("INSERT INTO doc (id, doc, absindex) VALUES (?,?,?);"));
        for (qsizetype i = 0; i < book.docs.size(); ++i) {
            const DocumentEntry &d = book.docs[i];
            // Catalogue documents are stored as given. A reader document is converted from RTF
            // unless it is native, and then enciphered with the content key.
            QByteArray stored = d.bytes;
            if (reader)
                stored = EncipherSection(d.native ? d.bytes : PrepareReaderDocument(d.bytes), options.contentKey);
            // doc.absindex is the document's position in book.docs, not a value taken from the
            // entry.
            ins.Int(1, d.id).Blob(2, stored).Int(3, i).Run();
        }
    }
    {
        Db::Insert ins(db, QStringLiteral("INSERT INTO img (id, name, img, absindex) VALUES (?,?,?,?);"));
        // Unlike doc.absindex, a picture's absindex comes from the entry itself; reader pictures
        // are enciphered and catalogue ones are stored plain.
        for (const PictureEntry &p : book.imgs)
            ins.Int(1, p.id).Text(2, p.name)
                .Blob(3, reader ? EncipherSection(p.jpeg, options.contentKey) : p.jpeg)
                .Int(4, p.absindex).Run();
    }
    if (reader) {
        Db::Insert ins(db, QStringLiteral("INSERT INTO about (type_header, text, data) VALUES (?,?,?);"));
        for (const AboutEntry &a : book.about)
            ins.Int(1, a.type).Text(2, a.text).Blob(3, a.data).Run();
    } else {
        QStringList names{QStringLiteral("id")}, marks{QStringLiteral("?")};
        for (const char *c : kDisplayColumns) {
            names << Quoted(c);
            marks << QStringLiteral("?");
        }
        Db::Insert rows(db, QStringLiteral("INSERT INTO tbl (%1) VALUES (%2);")
                                .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (const TableEntry &t : book.tables) {
            rows.Int(1, t.id);
            // Values beyond the fourteenth are ignored, and missing ones are written as NULL.
            for (int c = 0; c < 14; ++c)
                rows.Text(c + 2, c < t.values.size() ? std::optional<QString>(t.values[c]) : std::nullopt);
            rows.Run();
        }
        // With no catalogue about data, the about table stays empty.
        if (book.catalogAbout) {
            Db::Insert about(db, QStringLiteral("INSERT INTO about (about) VALUES (?);"));
            about.Blob(1, *book.catalogAbout).Run();
        }
    }
    // In the bare layout id is a plain column that the conn insert never sets, so it is copied
    // from rowid here, before the commit. With the row-key layout, id is itself the rowid.
    if (options.bareLayout)
        db.Exec(QStringLiteral("UPDATE conn SET id = rowid;"));
    db.Exec(QStringLiteral("COMMIT;"));
    // Statistics let the planner walk data by its absindex index, so a query
    // over all documents in section order needs no sort that holds them all.
    if (!options.bareLayout)
        db.Exec(QStringLiteral("ANALYZE;"));
}

} // namespace

// Validation runs before anything touches the disk, so a refused book leaves outDir unchanged.
WrittenBook WriteBook(const Book &book, const QString &outDir, const WriteOptions &options)
{
    if (options.validate)
        ValidateBook(book);
    QDir dir(outDir);
    if (!dir.mkpath(QStringLiteral(".")))
        throw EMakebookError(QStringLiteral("%1: cannot create the folder").arg(outDir));

    WrittenBook out;
    out.password = book.EffectivePassword();
    out.database = dir.absoluteFilePath(QStringLiteral("daseav.mdm"));
    const QString temp = out.database + QStringLiteral(".part");
    // Leftovers from an earlier failed run are removed first, so that the open creates a new file
    // rather than reusing an old one keyed differently.
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    try {
        Db db(temp);
        // The reader keys with the carrier's bytes as they are, the catalogue
        // with its typed text's UTF-8 form.
        db.Key(out.password, book.kind == BookKind::Reader ? platform::PasswordEncoding::Latin1
                                                           : platform::PasswordEncoding::Utf8);
        WriteTables(db, book, options);
        db.Close();
    } catch (...) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        throw;
    }
    // The database takes its final name only after Close has succeeded, so a failure before this
    // point leaves an existing daseav.mdm untouched.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(out.database).constData()) != 0) {
        QFile::remove(temp);
        throw EMakebookError(QStringLiteral("%1: cannot replace the database").arg(out.database));
    }

    // The carrier hides the same Latin-1 bytes the database was keyed with; validation has already
    // shown that they fit.
    if (book.kind == BookKind::Reader) {
        out.carrier = dir.absoluteFilePath(QStringLiteral("direct.bmp"));
        const QByteArray bmp = MakeCarrier(out.password.toLatin1());
        // QSaveFile writes to a temporary file and replaces direct.bmp only on commit, so a failed
        // write never leaves half a carrier behind.
        QSaveFile f(out.carrier);
        if (!f.open(QIODevice::WriteOnly) || f.write(bmp) != bmp.size() || !f.commit())
            throw EMakebookError(QStringLiteral("%1: cannot write the carrier").arg(out.carrier));
    }
    return out;
}

// Combines the absolute database path with the keyed password, both inserted as given.
QString WrittenBook::ConnectionString() const
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database Password=%2")
        .arg(database, password);
}

} // namespace makebook
