/*
 * Turns a UTF-8 outline into a Book, one '|'-separated record per line, and keeps each entry's
 * line number for later error messages. The first real record must name the kind, because that
 * kind decides how about and tbl records are read. Files named in records are read at once,
 * relative to the outline's folder or else the assets folder. Only the shape of each record is
 * checked here; cross-record rules are left to ValidateBook.
 */
#include "tools/makebook/OutlineParser.h"

#include "tools/makebook/EMakebookError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <limits>

namespace makebook {

namespace {

// line_ is updated before each record is handled, so every Fail, including ones raised from
// ReadFile and Section, points at the current line.
class Parser {
public:
    Parser(const QString &outline, const QString &assets)
        : outline_(outline), base_(QFileInfo(outline).absolutePath()), assets_(assets) {}

    Book Run();

private:
    [[noreturn]] void Fail(const QString &what) const
    {
        throw EMakebookError(QStringLiteral("%1:%2: %3").arg(outline_).arg(line_).arg(what));
    }

    // Requires an exact field count; the shape text is shown as the expected form.
    void Fields(const QStringList &f, qsizetype n, const char *shape) const
    {
        if (f.size() != n)
            Fail(QStringLiteral("expected %1").arg(QLatin1String(shape)));
    }

    // Accepts only base-10 integers, so "0x10" or an empty field is reported as not a whole
    // number.
    int Int(const QString &text, const char *what) const
    {
        bool ok = false;
        const int v = text.toInt(&ok, 10);
        if (!ok)
            Fail(QStringLiteral("%1 '%2' is not a whole number").arg(QLatin1String(what), text));
        return v;
    }

    qint64 Id(const QString &text, const char *what) const
    {
        bool ok = false;
        const qint64 v = text.toLongLong(&ok, 10);
        if (!ok)
            Fail(QStringLiteral("%1 '%2' is not a whole number").arg(QLatin1String(what), text));
        // The programs read keys as 32-bit integers.
        if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
            Fail(QStringLiteral("%1 %2 is out of range").arg(QLatin1String(what), text));
        return v;
    }

    QByteArray ReadFile(const QString &path) const;
    void Section(const QStringList &f);

    QString outline_;
    QString base_;
    QString assets_;
    int line_ = 0;
    Book book_;
    bool kindSeen_ = false;
};

// An absolute path is used as given. A relative one is tried under the outline's folder first and
// then under the assets folder, when one is set.
QByteArray Parser::ReadFile(const QString &path) const
{
    if (path.isEmpty())
        Fail(QStringLiteral("the file name is empty"));
    QStringList candidates;
    if (QDir::isAbsolutePath(path)) {
        candidates << path;
    } else {
        candidates << QDir(base_).filePath(path);
        if (!assets_.isEmpty())
            candidates << QDir(assets_).filePath(path);
    }
    for (const QString &c : candidates) {
        QFile f(c);
        // isFile rules out folders, which can also be opened, and the first readable candidate
        // wins.
        if (QFileInfo(c).isFile() && f.open(QIODevice::ReadOnly))
            return f.readAll();
    }
    Fail(QStringLiteral("cannot read '%1'").arg(path));
}

// Fields after the caption are key=ids lists, each key allowed at most once; for example "doc=10,
// 11" links docs 10 and 11.
void Parser::Section(const QStringList &f)
{
    if (f.size() < 4)
        Fail(QStringLiteral("expected section|<absindex>|<parent>|<caption>[|doc=..][|img=..][|tbl=..]"));
    SectionEntry s;
    s.line = line_;
    s.absindex = Int(f[1], "absindex");
    s.parent = Int(f[2], "parent");
    s.caption = f[3];
    bool seen[3] = {false, false, false};
    for (qsizetype i = 4; i < f.size(); ++i) {
        const qsizetype eq = f[i].indexOf(QLatin1Char('='));
        // A field with no '=' is treated as an unknown key, whatever it says.
        const QString key = eq < 0 ? f[i] : f[i].left(eq).trimmed();
        const int which = key == QLatin1String("doc") ? 0 : key == QLatin1String("img") ? 1
                        : key == QLatin1String("tbl") ? 2 : -1;
        if (eq < 0 || which < 0)
            Fail(QStringLiteral("unknown section field '%1' (expected doc=, img= or tbl=)").arg(f[i]));
        if (seen[which])
            Fail(QStringLiteral("%1= is given twice").arg(key));
        seen[which] = true;
        QList<qint64> &ids = which == 0 ? s.docs : which == 1 ? s.imgs : s.tbls;
        // An empty list such as "img=" yields one empty part, which Id rejects as not a whole
        // number.
        for (const QString &part : f[i].mid(eq + 1).split(QLatin1Char(',')))
            ids.append(Id(part.trimmed(), "id"));
    }
    book_.sections.append(s);
}

// Reads and decodes the whole outline first, then handles one record per line.
Book Parser::Run()
{
    QFile file(outline_);
    if (!file.open(QIODevice::ReadOnly))
        throw EMakebookError(QStringLiteral("%1: cannot read the outline").arg(outline_));
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder reports invalid UTF-8 only after the whole buffer has been converted, so the
    // check comes after decoding.
    QString text = decoder(file.readAll());
    if (decoder.hasError())
        throw EMakebookError(QStringLiteral("%1: the outline is not UTF-8 text").arg(outline_));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    book_.source = outline_;

    // A final newline would add an empty last line; dropping it keeps the count used in the "no
    // sections" message at the last real line.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the break that ends the last line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        line_ = int(i + 1);
        QString l = lines[i];
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        // Blank lines and lines starting with '#' (after leading spaces) are skipped, although
        // their numbers still count.
        if (l.trimmed().isEmpty() || l.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // Every field is trimmed, so captions, names and passwords lose any surrounding spaces,
        // and no field can contain '|'.
        QStringList f = l.split(QLatin1Char('|'));
        for (QString &field : f)
            field = field.trimmed();
        const QString &kind = f[0];
        // Until kind is seen, any other record fails, so reader-only or catalogue-only records are
        // never read under the default kind.
        if (!kindSeen_) {
            if (kind != QLatin1String("kind"))
                Fail(QStringLiteral("the first record must be kind|reader or kind|catalog"));
            Fields(f, 2, "kind|reader or kind|catalog");
            if (f[1] == QLatin1String("reader"))
                book_.kind = BookKind::Reader;
            else if (f[1] == QLatin1String("catalog"))
                book_.kind = BookKind::Catalog;
            else
                Fail(QStringLiteral("unknown kind '%1' (expected reader or catalog)").arg(f[1]));
            kindSeen_ = true;
            continue;
        }
        const bool reader = book_.kind == BookKind::Reader;
        if (kind == QLatin1String("kind")) {
            Fail(QStringLiteral("kind is given twice"));
        } else if (kind == QLatin1String("password")) {
            Fields(f, 2, "password|<text>");
            if (book_.password)
                Fail(QStringLiteral("password is given twice"));
            book_.password = f[1];
            book_.passwordLine = line_;
        } else if (kind == QLatin1String("about") && reader) {
            Fields(f, 4, "about|<type>|text|<text> or about|<type>|file|<path>");
            AboutEntry a;
            a.line = line_;
            a.type = Int(f[1], "about type");
            if (f[2] == QLatin1String("text"))
                a.text = f[3];
            else if (f[2] == QLatin1String("file"))
                a.data = ReadFile(f[3]);
            else
                Fail(QStringLiteral("about source '%1' is neither text nor file").arg(f[2]));
            book_.about.append(a);
        } else if (kind == QLatin1String("about")) {
            Fields(f, 3, "about|file|<path> in a catalog");
            if (f[1] != QLatin1String("file"))
                Fail(QStringLiteral("expected about|file|<path> in a catalog"));
            if (book_.catalogAbout)
                Fail(QStringLiteral("a catalog has one about record"));
            book_.catalogAbout = ReadFile(f[2]);
        } else if (kind == QLatin1String("doc")) {
            Fields(f, 3, "doc|<id>|<path>");
            // Outline documents are never native; their bytes are read from the file as they are.
            book_.docs.append(DocumentEntry{Id(f[1], "doc id"), ReadFile(f[2]), false, line_});
        } else if (kind == QLatin1String("img")) {
            Fields(f, 5, "img|<id>|<absindex>|<path>|<name>");
            const qint64 id = Id(f[1], "img id");
            const int absindex = Int(f[2], "absindex");
            // The outline gives the path before the name, while PictureEntry stores the name
            // before the bytes.
            book_.imgs.append(PictureEntry{id, absindex, f[4], ReadFile(f[3]), line_});
        } else if (kind == QLatin1String("tbl")) {
            if (reader)
                Fail(QStringLiteral("tbl records belong to a catalog"));
            // Sixteen fields are the record name, the id and the 14 values.
            Fields(f, 16, "tbl|<id>|<14 values>");
            book_.tables.append(TableEntry{Id(f[1], "tbl id"), f.mid(2), line_});
        } else if (kind == QLatin1String("section")) {
            Section(f);
        } else {
            Fail(QStringLiteral("unknown record '%1'").arg(kind));
        }
    }
    // An empty outline, or one with only comments, ends here with no kind record; the no-sections
    // fault is reported at the last line.
    if (!kindSeen_)
        throw EMakebookError(QStringLiteral("%1: the outline has no kind record").arg(outline_));
    if (book_.sections.isEmpty())
        throw EMakebookError(
            QStringLiteral("%1:%2: the outline has no sections").arg(outline_).arg(lines.size()));
    return book_;
}

} // namespace

Book ParseOutline(const QString &outlinePath, const QString &assetsDir)
{
    return Parser(outlinePath, assetsDir).Run();
}

} // namespace makebook
