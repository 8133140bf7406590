#pragma once
// The SQL texts both programs run on a book database, word for word as they
// run them. Each program's own texts are in its ReaderSql.h / CatalogSql.h.

#include <QString>

namespace book {

// The contents tree's rows, parents first.
inline QString ContentsTreeSql()
{
    return QStringLiteral("select parent,caption from data order by absindex");
}

// The `data` row of the section at `absindex`.
inline QString SectionRowSql(int absindex)
{
    return QStringLiteral("select id,caption,parent from data where absindex=%1;").arg(absindex);
}

// The documents linked to the section whose data.id is `sectionId`.
inline QString SectionDocumentsSql(int sectionId)
{
    return QStringLiteral("select * from conn,doc where conn.id_data=%1 and conn.id_doc=doc.id;")
        .arg(sectionId);
}

} // namespace book
