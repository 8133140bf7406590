#pragma once
// The reader's own SQL texts, word for word as it runs them (the texts both
// programs run are in book/BookSql.h).

#include "book/BookSql.h"

#include <QString>

namespace folistra {

// The pictures linked to the section whose data.id is `sectionId`, in the
// book's picture order.
inline QString SectionPicturesSql(int sectionId)
{
    return QStringLiteral("select * from conn,img where conn.id_img=img.id and "
                          "conn.id_data=%1 ORDER BY img.absindex;")
        .arg(sectionId);
}

// The absindex (column `next`) of the first section from `from` on that links
// a document or a picture; NULL when there is none. IN lists are gathered once
// per statement, so the scan stays linear whatever indexes the book has.
inline QString NextSectionWithContentSql(int from)
{
    return QStringLiteral("select min(absindex) as next from data where absindex>=%1 and id in "
                          "(select conn.id_data from conn where conn.id_doc in (select id from doc) "
                          "or conn.id_img in (select id from img));")
        .arg(from);
}

// The sections that show document `docId`, in tree order.
inline QString SectionOfDocumentSql(int docId)
{
    return QStringLiteral("select absindex from data,conn where data.id=conn.id_data and "
                          "conn.id_doc=%1 ORDER by absindex;")
        .arg(docId);
}

// Every picture of the book, in its order: the picture lists' figures.
inline QString AllPicturesSql()
{
    return QStringLiteral("select name,id from img order by absindex");
}

// The picture `pictureId`, for the viewer.
inline QString PictureSql(int pictureId)
{
    return QStringLiteral("select * from img where img.id=%1;").arg(pictureId);
}

// The viewer's picture row without the picture, whose bytes it then reads in
// parts by the row id; PictureSql where the table has no row ids.
inline QString PictureNameAndRowSql(int pictureId)
{
    return QStringLiteral("select name,rowid from img where img.id=%1;").arg(pictureId);
}

// The `about` row of `type`: its `text` or its `data` column.
inline QString AboutTextSql(int type)
{
    return QStringLiteral("select text from about where type_header=%1").arg(type);
}
inline QString AboutDataSql(int type)
{
    return QStringLiteral("select data from about where type_header=%1").arg(type);
}

// The titles search: every section, in section order.
inline QString TitlesSearchSql()
{
    return QStringLiteral("select * from data order by absindex;");
}

// The texts search: every link from a section to a document, in section order.
inline QString TextsSearchSql()
{
    return QStringLiteral("select * from data,conn,doc where data.id=conn.id_data and "
                          "conn.id_doc=doc.id order by data.absindex;");
}

} // namespace folistra
