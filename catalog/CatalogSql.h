#pragma once
// The catalogue's own SQL texts, word for word as it runs them (the texts both
// programs run are in book/BookSql.h).

#include "book/BookSql.h"

#include <QString>

namespace vitrane {

// The pictures linked to the section whose data.id is `sectionId`. No ORDER
// BY: the strip shows them in the order the database gives.
inline QString SectionPicturesSql(int sectionId)
{
    return QStringLiteral("select * from conn,img where conn.id_img=img.id and conn.id_data=%1;")
        .arg(sectionId);
}

// The characteristics rows linked to the section whose data.id is `sectionId`.
inline QString SectionTableSql(int sectionId)
{
    return QStringLiteral("select * from conn,tbl where conn.id_tbl=tbl.id and conn.id_data=%1;")
        .arg(sectionId);
}

// The characteristics query's text until the first section replaces it.
inline QString AllTableRowsSql()
{
    return QStringLiteral("select * from tbl;");
}

// The section's pictures as print reads them: only the JPEG bytes.
inline QString PrintPicturesSql(int sectionId)
{
    return QStringLiteral("select img from conn,img where conn.id_img=img.id and conn.id_data=%1;")
        .arg(sectionId);
}

// The About text (the table's one field `about`).
inline QString AboutSql()
{
    return QStringLiteral("SELECT *  from about;");
}

// The search: every link from a section to a document, in section order.
// Two blanks after the star, as the catalogue has always sent it.
inline QString TextsSearchSql()
{
    return QStringLiteral("select *  from data,conn,doc where data.id=conn.id_data and "
                          "conn.id_doc=doc.id order by data.absindex;");
}

} // namespace vitrane
