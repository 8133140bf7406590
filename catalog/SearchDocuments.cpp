#include "catalog/SearchDocuments.h"

#include "book/SearchTexts.h"
#include "platform/data/TADOQuery.h"
#include "platform/richtext/RVStyle.h"

namespace vitrane {

namespace {

// Two blanks after the star, as the catalogue has always sent it.
const QString kTextsSql = QStringLiteral("select *  from data,conn,doc where data.id=conn.id_data and "
                                         "conn.id_doc=doc.id order by data.absindex;");

} // namespace

book::TSearchRules CatalogSearchRules(const platform::TRVStyle &sheet)
{
    book::TSearchRules rules;
    rules.Form = book::TStoredForm::Rtf;
    rules.Scope = book::TItemScope::TopLevelItems;
    rules.RtfSheet = sheet;
    return rules;
}

void SearchDocuments(book::TSearchPool *pool, platform::TADOQuery &query, const platform::TRVStyle &sheet,
                     const QString &text, const TSearchReport &report)
{
    const book::TSearchRules rules = CatalogSearchRules(sheet);
    book::SearchTexts(pool, query, kTextsSql, rules, text, report);
}

} // namespace vitrane
