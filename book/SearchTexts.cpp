/*
 * Chooses between the worker pool and a row-by-row walk for one search and drives the report in
 * either case. Planned accepts the pool only when it shares the query's connection, has opened
 * workers and index-served ranges, and the plan query yields a single row with odd equal to 0.
 * RowByRow reopens the caller's query and tests each row's doc bytes with the same tester the
 * workers use.
 */
#include "book/SearchTexts.h"

#include "book/BookSql.h"
#include "book/SearchPool.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/TADOQuery.h"


namespace book {

namespace {

using namespace platform;

// Whether the parallel search can take the book; fills the plan.
bool Planned(TSearchPool *pool, TADOQuery &query, TSearchPlan &plan)
{
    if (!pool || pool->Connection() != query.Connection() || pool->Workers() == 0
        || !pool->RangesServed())
        return false;
    try {
        query.Reopen(SearchPlanSql());
        // More or fewer than one row, or a nonzero odd column, sends the book to the walk.
        const bool whole =
            query.RecordCount() == 1 && query.FieldByName(QStringLiteral("odd")).AsInteger() == 0;
        if (whole) {
            plan.Rows = query.FieldByName(QStringLiteral("n")).AsInteger();
            plan.Low = query.FieldByName(QStringLiteral("low")).AsInteger();
            plan.High = query.FieldByName(QStringLiteral("high")).AsInteger();
        }
        query.Close();
        return whole;
    } catch (const EDatabaseError &) {
        // Indexes beyond the integers the programs read: the walk reports them.
        query.Close();
        return false;
    }
}

void RowByRow(TADOQuery &query, const QString &sql, const TSearchRules &rules, const QString &text,
              const TSearchReport &report)
{
    query.Reopen(sql);
    const int rows = query.RecordCount();
    if (report.Rows)
        report.Rows(rows);
    const TSearchNeedle needle(text);
    TDocumentTester tester(rules, needle);
    TField &doc = query.FieldByName(QStringLiteral("doc"));
    TField &caption = query.FieldByName(QStringLiteral("caption"));
    TField &absindex = query.FieldByName(QStringLiteral("data.absindex"));
    // Rows run from 1 to the count taken when the query opened; Visited reports the query's own
    // record number.
    for (int row = 1; row <= rows; ++row) {
        const QByteArray stored = doc.AsBytes();
        if (tester.Holds(std::string_view(stored.constData(), size_t(stored.size()))) && report.Hit)
            report.Hit(caption.AsString(), absindex.AsInteger());
        if (report.Visited)
            report.Visited(query.RecNo());
        // Stopped is asked after the row's hit and progress are reported, so the row just tested
        // is never lost.
        if (report.Stopped && report.Stopped())
            return;
        query.Next();
    }
}

} // namespace

void SearchTexts(TSearchPool *pool, TADOQuery &query, const QString &sql, const TSearchRules &rules,
                 const QString &text, const TSearchReport &report)
{
    TSearchPlan plan;
    if (!Planned(pool, query, plan)) {
        RowByRow(query, sql, rules, text, report);
        return;
    }
    if (report.Rows)
        report.Rows(plan.Rows);
    // A plan with no rows reports 0 and leaves the pool untouched.
    if (plan.Rows > 0)
        pool->Search(rules, text, plan, report);
}

} // namespace book
