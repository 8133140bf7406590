/*
 * Checks a Book against the rules the writer and the programs rely on, throwing at the first fault
 * found. The password is checked first, then the doc, img and tbl id sets are built; those sets
 * are later used to resolve each section's links. Sections are walked once in list order, with a
 * stack of open ancestors enforcing pre-order nesting. Every message is prefixed with the book's
 * source and, when the entry has one, its outline line.
 */
#include "tools/makebook/BookValidator.h"

#include "tools/makebook/Carrier.h"
#include "tools/makebook/EMakebookError.h"

#include <QHash>
#include <QSet>

namespace makebook {

namespace {

[[noreturn]] void Fail(const Book &book, int line, const QString &what)
{
    if (line > 0)
        throw EMakebookError(QStringLiteral("%1:%2: %3").arg(book.source).arg(line).arg(what));
    throw EMakebookError(QStringLiteral("%1: %2").arg(book.source, what));
}

// Maps each id to the line where it first appeared, so a repeat can name both lines; the returned
// hash is what sections resolve their links against.
template <typename Entry>
QHash<qint64, int> IdsOf(const Book &book, const QList<Entry> &entries, const char *kind)
{
    QHash<qint64, int> lines;
    for (const Entry &e : entries) {
        if (lines.contains(e.id))
            Fail(book, e.line, QStringLiteral("%1 id %2 repeats (first on line %3)")
                                   .arg(QLatin1String(kind)).arg(e.id).arg(lines.value(e.id)));
        lines.insert(e.id, e.line);
    }
    return lines;
}

// Checks the password the database will actually be keyed with, so a book without a password is
// checked against the default.
void CheckPassword(const Book &book)
{
    const QString password = book.EffectivePassword();
    if (password.isEmpty())
        Fail(book, book.passwordLine, QStringLiteral("the password is empty"));
    if (book.kind == BookKind::Reader) {
        // A reader password becomes one byte per character through toLatin1, so any character
        // above U+00FF would be altered and could no longer match the carrier.
        for (QChar c : password)
            if (c.unicode() > 0xFF)
                Fail(book, book.passwordLine, QStringLiteral("a reader password may hold only 8-bit characters "
                                             "(U+0000 to U+00FF)"));
        // Builds a carrier and throws it away; this is the only check that the password fits the
        // carrier's records, and its message is rethrown with the password's line.
        try {
            MakeCarrier(password.toLatin1());
        } catch (const EMakebookError &e) {
            Fail(book, book.passwordLine, QString::fromStdString(e.what()));
        }
    }
}

} // namespace

// Table checks run before section checks, so a bad tbl row is reported even when the sections are
// fine.
void ValidateBook(const Book &book)
{
    CheckPassword(book);
    const auto docs = IdsOf(book, book.docs, "doc");
    const auto imgs = IdsOf(book, book.imgs, "img");
    const auto tbls = IdsOf(book, book.tables, "tbl");
    if (book.kind == BookKind::Reader && !book.tables.isEmpty())
        Fail(book, book.tables.first().line, QStringLiteral("tbl rows belong to a catalog"));
    for (const TableEntry &t : book.tables)
        if (t.values.size() != 14)
            Fail(book, t.line, QStringLiteral("a tbl row needs 14 values, not %1").arg(t.values.size()));

    if (book.sections.isEmpty())
        Fail(book, 0, QStringLiteral("the book has no sections"));
    QHash<int, int> lineOf; // absindex -> line
    QList<int> open;        // absindexes whose descendants may still follow, root first
    for (qsizetype i = 0; i < book.sections.size(); ++i) {
        const SectionEntry &s = book.sections[i];
        const int expected = int(i);
        // The repeat test comes before the gap test so that a repeated absindex gets its own
        // message, naming the first line, instead of the generic "expected" one.
        if (lineOf.contains(s.absindex))
            Fail(book, s.line, QStringLiteral("absindex %1 repeats (first on line %2)")
                                   .arg(s.absindex).arg(lineOf.value(s.absindex)));
        if (s.absindex != expected)
            Fail(book, s.line, QStringLiteral("absindex %1 where %2 was expected (absindex must "
                                              "run 0, 1, 2, ... without gaps)")
                                   .arg(s.absindex).arg(expected));
        if (!s.parent)
            Fail(book, s.line, QStringLiteral("the parent is missing"));
        const int parent = *s.parent;
        if (parent < -1)
            Fail(book, s.line, QStringLiteral("parent %1 is below -1").arg(parent));
        // Because absindex equals the position, this rejects self-parenting and any parent listed
        // later.
        if (parent >= s.absindex)
            Fail(book, s.line, QStringLiteral("parent %1 is not listed before this section "
                                              "(a child may not come before its parent)").arg(parent));
        // Pre-order: the parent is the previous section or one of its ancestors.
        while (!open.isEmpty() && open.last() != parent)
            open.removeLast();
        // Example: parents -1, 0, 1, 0 give open [0,1,2], which pops to [0] for section 3; a fifth
        // section with parent 1 pops [0,3] empty and fails.
        if (parent != -1 && open.isEmpty())
            Fail(book, s.line, QStringLiteral("parent %1 is closed: a section's descendants must "
                                              "follow it without interruption").arg(parent));
        open.append(s.absindex);
        lineOf.insert(s.absindex, s.line);

        for (qint64 id : s.docs)
            if (!docs.contains(id))
                Fail(book, s.line, QStringLiteral("unknown doc id %1").arg(id));
        for (qint64 id : s.imgs)
            if (!imgs.contains(id))
                Fail(book, s.line, QStringLiteral("unknown img id %1").arg(id));
        for (qint64 id : s.tbls)
            if (!tbls.contains(id))
                Fail(book, s.line, QStringLiteral("unknown tbl id %1").arg(id));
        // Links are resolved before this kind check, so an unknown tbl id in a reader is reported
        // as unknown first.
        if (book.kind == BookKind::Reader && !s.tbls.isEmpty())
            Fail(book, s.line, QStringLiteral("tbl links belong to a catalog"));
    }
}

} // namespace makebook
