/*
 * Fixes the catalogue's search rules and hands the search to the book layer. SearchDocuments
 * builds the rules from the style sheet, then passes them with the catalogue's query text to
 * SearchTexts, which does the search and reports through `report`.
 */
#include "catalog/SearchDocuments.h"

#include "book/SearchTexts.h"
#include "catalog/CatalogSql.h"
#include "platform/data/TADOQuery.h"
#include "platform/richtext/RVStyle.h"

namespace vitrane {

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
    book::SearchTexts(pool, query, TextsSearchSql(), rules, text, report);
}

} // namespace vitrane
