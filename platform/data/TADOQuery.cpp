#include "platform/data/TADOQuery.h"

#include "platform/data/ColumnNaming.h"
#include "platform/data/EDatabaseError.h"
#include "platform/data/RowCountText.h"
#include "platform/data/TADOConnection.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <memory>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace platform {

namespace {

using Reason = EDatabaseError::Reason;

// Collects the tables a statement reads while it is prepared, and refuses
// everything but reading.
struct Authorization {
    QStringList tables;
    QSet<QString> seen;
    bool refused = false;
};

int Authorize(void *user, int action, const char *arg1, const char *, const char *, const char *)
{
    auto *auth = static_cast<Authorization *>(user);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
#ifdef SQLITE_RECURSIVE
    case SQLITE_RECURSIVE:
#endif
        return SQLITE_OK;
    case SQLITE_READ:
        if (arg1) {
            const QString table = QString::fromUtf8(arg1);
            if (!auth->seen.contains(table.toLower())) {
                auth->seen.insert(table.toLower());
                auth->tables.append(table);
            }
        }
        return SQLITE_OK;
    default:
        auth->refused = true;
        return SQLITE_DENY;
    }
}

bool OnlyBlanksOrSemicolons(const char *tail)
{
    for (const char *p = tail; p && *p; ++p)
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r')
            return false;
    return true;
}

// Stops a statement once its full-table-scan steps pass a limit.
struct ScanBudget {
    sqlite3_stmt *stmt = nullptr;
    qint64 limit = 0;
    bool exceeded = false;
};

int OverBudget(void *user)
{
    auto *budget = static_cast<ScanBudget *>(user);
    if (sqlite3_stmt_status(budget->stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0) <= budget->limit)
        return 0;
    budget->exceeded = true;
    return 1; // interrupts the statement
}

using Statement = SqliteStatement;

// The statement that counts the rows of `select` (RowCountText.h), or none
// when its text does not allow one: the caller then steps `select` itself.
// It reads what `select` reads, so it needs no check of its own beyond being
// one reading statement with one column.
Statement PrepareCounter(sqlite3 *db, const QByteArray &select)
{
    const QByteArray text = RowCountText(select);
    if (text.isEmpty())
        return Statement();
    Authorization auth;
    sqlite3_stmt *prepared = nullptr;
    const char *tail = nullptr;
    sqlite3_set_authorizer(db, Authorize, &auth);
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, &tail);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    Statement counter(prepared);
    if (rc != SQLITE_OK || auth.refused || !counter || sqlite3_column_count(prepared) != 1
        || !OnlyBlanksOrSemicolons(tail) || !sqlite3_stmt_readonly(prepared))
        return Statement();
    return counter;
}

} // namespace

qint64 TADOQuery::ScanBudgetFor(const QStringList &tables) const
{
    // Reading each table a few times over is what a plan without nested
    // scans costs at most.
    qint64 rows = 0;
    for (const QString &table : tables)
        rows += connection_->TableRows(table);
    return 8 * rows + 1000;
}

TADOQuery::TADOQuery(QObject *parent) : QObject(parent)
{
    sql_.SetOnChanging([this] { Close(); });
}

TADOQuery::~TADOQuery()
{
    Close();
    if (connection_)
        connection_->Detach(this);
}

void TADOQuery::SetConnection(TADOConnection *connection)
{
    if (connection == connection_)
        return;
    Close();
    if (connection_)
        connection_->Detach(this);
    connection_ = connection;
    if (connection_)
        connection_->Attach(this);
}

QString TADOQuery::Label() const
{
    return objectName().isEmpty() ? QString() : objectName() + QStringLiteral(": ");
}

void TADOQuery::Open()
{
    if (Active())
        return;
    if (!connection_)
        throw EDatabaseError(Reason::Statement, Label() + QStringLiteral("Missing Connection or ConnectionString"));
    connection_->Open();
    sqlite3 *db = connection_->Handle();

    const QByteArray text = sql_.Text().toUtf8();
    Authorization auth;
    Statement stmt;    // the query's own statement
    Statement counter; // counts its rows, when its text allows
    auto fail = [&](const QString &message) { throw EDatabaseError(Reason::Statement, Label() + message); };
    auto prepare = [&] {
        stmt.reset();
        auth = Authorization();
        const char *tail = nullptr;
        sqlite3_stmt *prepared = nullptr;
        sqlite3_set_authorizer(db, Authorize, &auth);
        const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &prepared, &tail);
        sqlite3_set_authorizer(db, nullptr, nullptr);
        stmt.reset(prepared);
        if (rc != SQLITE_OK)
            fail(auth.refused ? QStringLiteral("Only reading statements may run.")
                              : QString::fromUtf8(sqlite3_errmsg(db)));
        if (!stmt || sqlite3_column_count(stmt.get()) == 0)
            fail(QStringLiteral("CommandText does not return a result set."));
        if (!OnlyBlanksOrSemicolons(tail))
            fail(QStringLiteral("The SQL text holds more than one statement."));
        if (!sqlite3_stmt_readonly(stmt.get()))
            fail(QStringLiteral("Only reading statements may run."));
        counter = PrepareCounter(db, text.left(qsizetype(tail - text.constData())));
    };
    // Counts first, keeping nothing, so RecordCount is exact and memory stays
    // one row whatever the size of the result. The counting statement reads
    // no result column; without one, the statement itself is stepped through
    // once. False when the scan budget (if any) ran out.
    qint64 count = 0;
    auto countRows = [&](qint64 budget) {
        sqlite3_stmt *running = counter ? counter.get() : stmt.get();
        ScanBudget limit{running, budget};
        if (budget > 0)
            sqlite3_progress_handler(db, 1000, OverBudget, &limit);
        count = 0;
        int s = sqlite3_step(running);
        if (counter) {
            if (s == SQLITE_ROW) {
                count = sqlite3_column_int64(running, 0);
                s = SQLITE_DONE;
            }
        } else {
            for (; s == SQLITE_ROW; s = sqlite3_step(running))
                ++count;
        }
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        sqlite3_reset(running);
        if (s == SQLITE_DONE)
            return true;
        if (limit.exceeded)
            return false;
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    };

    // The connection plans without automatic indexes (TADOConnection.h). A
    // join the book's keys and indexes cannot serve then reads a table in
    // full inside a loop; that is cheap while the outer loop is one section's
    // few rows, but quadratic over a whole book. So the count runs on a
    // budget of full-scan steps; past it, the statements are planned again
    // with automatic indexes, which build each lookup once.
    prepare();
    if (!countRows(ScanBudgetFor(auth.tables))) {
        counter.reset();
        stmt.reset();
        sqlite3_exec(db, "PRAGMA automatic_index=ON;", nullptr, nullptr, nullptr);
        try {
            prepare();
            countRows(0);
        } catch (...) {
            sqlite3_exec(db, "PRAGMA automatic_index=OFF;", nullptr, nullptr, nullptr);
            throw;
        }
        sqlite3_exec(db, "PRAGMA automatic_index=OFF;", nullptr, nullptr, nullptr);
    }
    counter.reset();
    if (count > std::numeric_limits<int>::max())
        fail(QStringLiteral("The result holds more than %1 records.").arg(std::numeric_limits<int>::max()));

    stmt_ = std::move(stmt);
    count_ = int(count);
    stmtRow_ = -1;
    current_ = count_ > 0 ? 0 : -1;
    bof_ = true;
    eof_ = count_ == 0;

    // Result column names by the old provider's rule.
    QStringList tables = auth.tables;
    const int columns = sqlite3_column_count(stmt_.get());
    for (int i = 0; i < columns; ++i) {
        if (const char *t = sqlite3_column_table_name(stmt_.get(), i)) {
            const QString table = QString::fromUtf8(t);
            if (!tables.contains(table, Qt::CaseInsensitive))
                tables.append(table);
        }
    }
    const TTableHasColumn hasColumn = [this](const QString &table, const QString &column) {
        return connection_->TableColumns(table).contains(column, Qt::CaseInsensitive);
    };
    for (int i = 0; i < columns; ++i) {
        TResultColumn column;
        column.shown = QString::fromUtf8(sqlite3_column_name(stmt_.get(), i));
        const char *t = sqlite3_column_table_name(stmt_.get(), i);
        const char *o = sqlite3_column_origin_name(stmt_.get(), i);
        if (t && o) {
            column.table = QString::fromUtf8(t);
            column.origin = QString::fromUtf8(o);
        }
        const QString name = ProviderColumnName(column, tables, hasColumn);
        fields_.push_back(std::unique_ptr<TField>(new TField(this, i, name)));
    }
    // Backwards, so the first column of a repeated name wins.
    for (int i = columns - 1; i >= 0; --i)
        byName_.insert(fields_[size_t(i)]->FieldName().toLower(), i);

    emit opened();
}

void TADOQuery::Reopen(const QString &sql)
{
    Close();
    sql_.Clear();
    sql_.Add(sql);
    Open();
}

void TADOQuery::Close()
{
    if (!stmt_)
        return;
    stmt_.reset();
    fields_.clear();
    byName_.clear();
    count_ = 0;
    current_ = -1;
    stmtRow_ = -1;
    bof_ = eof_ = true;
    emit closed();
}

void TADOQuery::CheckActive() const
{
    if (!stmt_)
        throw EDatabaseError(Reason::DatasetClosed,
                             Label() + QStringLiteral("Cannot perform this operation on a closed dataset"));
}

int TADOQuery::RecordCount() const
{
    CheckActive();
    return count_;
}

void TADOQuery::First()
{
    CheckActive();
    current_ = count_ > 0 ? 0 : -1;
    bof_ = true;
    eof_ = count_ == 0;
}

void TADOQuery::Last()
{
    CheckActive();
    current_ = count_ - 1;
    eof_ = true;
    bof_ = count_ == 0;
}

void TADOQuery::Next()
{
    MoveBy(1);
}

void TADOQuery::Prior()
{
    MoveBy(-1);
}

int TADOQuery::MoveBy(int distance)
{
    CheckActive();
    if ((distance > 0 && eof_) || (distance < 0 && bof_) || distance == 0)
        return 0;
    bof_ = eof_ = false;
    const qint64 want = distance;
    const qint64 room = distance > 0 ? count_ - 1 - current_ : current_;
    const qint64 steps = std::min<qint64>(want > 0 ? want : -want, room);
    if ((want > 0 ? want : -want) > room)
        (distance > 0 ? eof_ : bof_) = true;
    const int moved = int(distance > 0 ? steps : -steps);
    current_ += moved;
    return moved;
}

int TADOQuery::RecNo() const
{
    CheckActive();
    return current_ + 1;
}

bool TADOQuery::Eof() const
{
    CheckActive();
    return eof_;
}

bool TADOQuery::Bof() const
{
    CheckActive();
    return bof_;
}

TField &TADOQuery::Fields(int i)
{
    if (i < 0 || size_t(i) >= fields_.size())
        throw EDatabaseError(Reason::FieldNotFound,
                             Label() + QStringLiteral("List index out of bounds (%1)").arg(i));
    return *fields_[size_t(i)];
}

TField *TADOQuery::FindField(const QString &name)
{
    auto it = byName_.constFind(name.toLower());
    return it == byName_.constEnd() ? nullptr : fields_[size_t(*it)].get();
}

TField &TADOQuery::FieldByName(const QString &name)
{
    if (TField *f = FindField(name))
        return *f;
    throw EDatabaseError(Reason::FieldNotFound, Label() + QStringLiteral("Field '%1' not found").arg(name));
}

sqlite3_stmt *TADOQuery::CurrentRow()
{
    if (!stmt_ || current_ < 0)
        return nullptr;
    StepTo(current_);
    return stmt_.get();
}

void TADOQuery::StepTo(int row)
{
    if (stmtRow_ == row)
        return;
    if (row < stmtRow_) {
        sqlite3_reset(stmt_.get());
        stmtRow_ = -1;
    }
    while (stmtRow_ < row) {
        const int s = sqlite3_step(stmt_.get());
        if (s == SQLITE_ROW) {
            ++stmtRow_;
            continue;
        }
        const QString message = s == SQLITE_DONE
                                    ? QStringLiteral("The result ended before record %1.").arg(row + 1)
                                    : QString::fromUtf8(sqlite3_errmsg(connection_->Handle()));
        sqlite3_reset(stmt_.get());
        stmtRow_ = -1;
        throw EDatabaseError(Reason::Statement, Label() + message);
    }
}

} // namespace platform
