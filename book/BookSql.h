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

// The rows of the documents' join and the range of their section indexes,
// read without reading a document; `odd` counts indexes that are not stored
// as integers. The text search plans its parallel run on it.
inline QString SearchPlanSql()
{
    return QStringLiteral("select count(*) as n, min(data.absindex) as low, max(data.absindex) as high, "
                          "count(*)-total(typeof(data.absindex)='integer') as odd from data,conn,doc "
                          "where data.id=conn.id_data and conn.id_doc=doc.id;");
}

// One range of sections for a search worker, in section order: the same join
// and order as the programs' texts searches, between the bounds ?1 and ?2.
inline QString SearchRangeSql()
{
    return QStringLiteral("select data.absindex, data.caption, doc.doc from data,conn,doc where "
                          "data.id=conn.id_data and conn.id_doc=doc.id and data.absindex>=?1 and "
                          "data.absindex<=?2 order by data.absindex;");
}

} // namespace book
