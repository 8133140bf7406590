#include "catalog/SearchDocuments.h"

#include "platform/data/TADOQuery.h"
#include "platform/richtext/AnsiFold.h"
#include "platform/richtext/RVTextSearch.h"
#include "platform/richtext/RichView.h"
#include "platform/system/MemoryStream.h"

namespace vitrane {

using namespace platform;

void SearchDocuments(TADOQuery &query, TRichView &buffer, const QString &text,
                     const TSearchReport &report)
{
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(QStringLiteral("select *  from data,conn,doc where data.id=conn.id_data and "
                                   "conn.id_doc=doc.id order by data.absindex;"));
    query.Open();
    const int rows = query.RecordCount();
    if (report.Rows)
        report.Rows(rows);
    const TAnsiMatcher matcher(text, TAnsiCase::Upper);
    TField &doc = query.FieldByName(QStringLiteral("doc"));
    TField &caption = query.FieldByName(QStringLiteral("caption"));
    TField &absindex = query.FieldByName(QStringLiteral("data.absindex"));
    for (int row = 1; row <= rows; ++row) {
        {
            TMemoryStream stored(doc.AsBytes());
            buffer.Clear();
            // A damaged or empty document is examined as far as it was read.
            buffer.LoadRTFFromStream(stored);
        }
        if (FirstTopLevelItemContaining(buffer.Document(), matcher) >= 0 && report.Hit)
            report.Hit(caption.AsString(), absindex.AsInteger());
        if (report.Visited)
            report.Visited(query.RecNo());
        query.Next();
    }
}

} // namespace vitrane
