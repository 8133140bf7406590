/*
 * Collects a book in memory as lists of about entries, sections, documents, pictures and table
 * rows. The Add methods append entries, and documents, pictures and table rows are also listed in
 * the section whose absindex matches; an unknown section leaves them unlisted. EffectivePassword
 * returns the set password, or the default for the book's kind.
 */
#include "tools/makebook/Book.h"

#include "catalog/CatalogSettings.h"

namespace makebook {

namespace {

// Linear search that returns the first section with that absindex, or nullptr.
SectionEntry *SectionAt(QList<SectionEntry> &sections, int absindex)
{
    for (SectionEntry &s : sections)
        if (s.absindex == absindex)
            return &s;
    return nullptr;
}

} // namespace

void Book::AddAboutText(int type, const QString &text)
{
    AboutEntry a;
    a.type = type;
    a.text = text;
    about.append(a);
}

void Book::AddAboutData(int type, const QByteArray &data)
{
    AboutEntry a;
    a.type = type;
    a.data = data;
    about.append(a);
}

int Book::AddSection(const QString &caption, int parent)
{
    SectionEntry s;
    // The absindex is the count before appending (0, 1, 2, ...), so it is unique only while
    // sections are added here.
    s.absindex = int(sections.size());
    s.parent = parent;
    s.caption = caption;
    sections.append(s);
    return s.absindex;
}

void Book::AddDocument(qint64 id, const QByteArray &rtf, int section)
{
    docs.append(DocumentEntry{id, rtf, false, 0});
    if (SectionEntry *s = SectionAt(sections, section))
        s->docs.append(id);
}

void Book::AddPicture(qint64 id, const QString &name, const QByteArray &jpeg, int section,
                      std::optional<int> absindex)
{
    // Without an explicit absindex, the picture gets the number of pictures added before it.
    imgs.append(PictureEntry{id, absindex.value_or(int(imgs.size())), name, jpeg, 0});
    if (SectionEntry *s = SectionAt(sections, section))
        s->imgs.append(id);
}

void Book::AddTableRow(qint64 id, const QStringList &values, int section)
{
    tables.append(TableEntry{id, values, 0});
    if (SectionEntry *s = SectionAt(sections, section))
        s->tbls.append(id);
}

QString Book::EffectivePassword() const
{
    if (password)
        return *password;
    // The default password depends on the kind: reader books use one, and every other kind uses
    // the catalog's.
    return QLatin1String(kind == BookKind::Reader ? kDefaultReaderPassword
                                                  : vitrane::kDefaultDatabasePassword);
}

} // namespace makebook
