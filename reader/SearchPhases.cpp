/*
 * Runs the reader's two search phases. The titles phase scans every `data` row itself and reports
 * through the report's callbacks. The texts phase passes the reader's query text and its
 * cipher-aware rules to the book layer's shared search.
 */
#include "reader/SearchPhases.h"

#include "book/SearchTexts.h"
#include "platform/data/TADOQuery.h"
#include "platform/richtext/AnsiFold.h"
#include "reader/ReaderSql.h"
#include "reader/tmcrypt.h"

namespace folistra {

using namespace platform;

void SearchTitles(TADOQuery &query, const QString &text, const TSearchReport &report)
{
    query.Reopen(TitlesSearchSql());
    // The row count is reported before any hit, so a progress display can be sized first.
    const int rows = query.RecordCount();
    if (report.Rows)
        report.Rows(rows);
    const TAnsiMatcher matcher(text, TAnsiCase::Lower);
    TField &caption = query.FieldByName(QStringLiteral("caption"));
    TField &absindex = query.FieldByName(QStringLiteral("absindex"));
    // Rows are stepped with Next, counted 1 to `rows`, so an empty table reports zero rows and no
    // hits. Each callback is optional and is skipped when unset.
    for (int row = 1; row <= rows; ++row) {
        const QString title = caption.AsString();
        if (matcher.In(title) && report.Hit)
            report.Hit(title, absindex.AsInteger());
        if (report.Visited)
            report.Visited(query.RecNo());
        query.Next();
    }
}

book::TSearchRules ReaderSearchRules(const QByteArray &key)
{
    book::TSearchRules rules;
    rules.Form = book::TStoredForm::Native;
    rules.Scope = book::TItemScope::ItemsAndCells;
    // The key is captured by value, so the rules keep their own copy of it after the caller's key
    // goes away.
    rules.Decipher = [key](const unsigned char *stored, unsigned char *plain, size_t n) {
        DecodeBytes(stored, plain, n, key);
    };
    return rules;
}

void SearchTexts(book::TSearchPool *pool, TADOQuery &query, const QString &text, const QByteArray &key,
                 const TSearchReport &report)
{
    const book::TSearchRules rules = ReaderSearchRules(key);
    book::SearchTexts(pool, query, TextsSearchSql(), rules, text, report);
}

} // namespace folistra
