#include "reader/SearchPhases.h"

#include "platform/data/TADOQuery.h"
#include "platform/richtext/AnsiFold.h"
#include "platform/richtext/RVTextSearch.h"
#include "platform/richtext/RichView.h"
#include "platform/system/MemoryStream.h"
#include "reader/tmcrypt.h"

namespace folistra {

using namespace platform;

namespace {

void Reopen(TADOQuery &query, const QString &sql)
{
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(sql);
    query.Open();
}

template <class Fn, class... Args>
void Tell(const Fn &fn, Args &&...args)
{
    if (fn)
        fn(std::forward<Args>(args)...);
}

} // namespace

void SearchTitles(TADOQuery &query, const QString &text, const TSearchReport &report)
{
    Reopen(query, QStringLiteral("select * from data order by absindex;"));
    const int rows = query.RecordCount();
    Tell(report.Rows, rows);
    const TAnsiMatcher matcher(text, TAnsiCase::Lower);
    TField &caption = query.FieldByName(QStringLiteral("caption"));
    TField &absindex = query.FieldByName(QStringLiteral("absindex"));
    for (int row = 1; row <= rows; ++row) {
        const QString title = caption.AsString();
        if (matcher.In(title))
            Tell(report.Hit, title, absindex.AsInteger());
        Tell(report.Visited, query.RecNo());
        query.Next();
    }
}

void SearchTexts(TADOQuery &query, TRichView &buffer, const QString &text, const QByteArray &key,
                 const TSearchReport &report)
{
    Reopen(query, QStringLiteral("select * from data,conn,doc where data.id=conn.id_data and "
                                 "conn.id_doc=doc.id order by data.absindex;"));
    const int rows = query.RecordCount();
    Tell(report.Rows, rows);
    const TAnsiMatcher matcher(text, TAnsiCase::Upper);
    TField &doc = query.FieldByName(QStringLiteral("doc"));
    TField &caption = query.FieldByName(QStringLiteral("caption"));
    TField &absindex = query.FieldByName(QStringLiteral("data.absindex"));
    for (int row = 1; row <= rows; ++row) {
        {
            TMemoryStream stored(doc.AsBytes());
            std::unique_ptr<TMemoryStream> plain = DecodeStream(stored, key);
            buffer.Clear();
            // A damaged or empty document is examined as far as it was read.
            buffer.LoadRVFFromStream(*plain);
        }
        if (CountTextItemsContaining(buffer.Document(), matcher) != 0)
            Tell(report.Hit, caption.AsString(), absindex.AsInteger());
        Tell(report.Visited, query.RecNo());
        query.Next();
    }
}

} // namespace folistra
