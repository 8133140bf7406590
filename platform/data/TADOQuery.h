#pragma once
// A read-only query on a TADOConnection (the ADO query role).
//
//   q.SetConnection(&connection);
//   q.Reopen("select * from data order by absindex;");
//   for (int i = 0; i < q.RecordCount(); ++i) { use(q.FieldByName("caption").AsString()); q.Next(); }
//
// Only one SELECT statement runs: anything that would attach a file, change
// the database or run a pragma is refused when the query opens.
//
// Memory: Open() counts the result first, keeping nothing, with a statement
// of its own that reads no result column (RowCountText.h): a row's documents
// and pictures are not read to count it. A text that cannot be counted that
// way (EXPLAIN, say) is stepped through once instead. The statement itself
// then stands before its first record. Moving forward steps the statement;
// moving back re-runs it from the start. Fields read their value from the
// statement when asked, so walking a query over all documents holds one row
// at a time, whatever the size of the book, and reads each row once.
// RecordCount is exact. A fault in a row's stored values (a damaged page)
// can therefore show first when that row is read, as EDatabaseError.
//
// Plans: the connection turns SQLite's automatic indexes off (one on `doc`
// would copy every document to read one section's). A join that the book's
// keys and indexes cannot serve is then read by scanning; when the count
// scans far more rows than the statement's tables hold (a table read inside a
// loop over a whole book), both statements are planned again with automatic
// indexes, so such a join costs a copy of the tables, never a quadratic
// walk (the count's automatic indexes copy them too, blobs included: that
// count reads the rows as the walk does).
//
// Record semantics follow the old data sets: after Open() and First() the
// first record is current and Bof() is true; Next() on the last record sets
// Eof() and stays there; Prior() on the first sets Bof(). An empty result has
// Eof() and Bof() both true, RecNo() 0 and fields that read as NULL.
//
// Errors: EDatabaseError for a statement the engine refuses or fails on, a
// field name the result does not have (FieldNotFound; the message reads
// "<object name>: Field '<name>' not found"), and any record operation while
// closed (DatasetClosed). Opening a query on a connection that is not
// connected connects it.

#include "platform/data/SqliteHandles.h"
#include "platform/data/TField.h"
#include "platform/data/TSqlLines.h"

#include <QHash>
#include <QObject>

#include <memory>
#include <vector>

namespace platform {

class TADOConnection;

class TADOQuery : public QObject {
    Q_OBJECT
public:
    explicit TADOQuery(QObject *parent = nullptr);
    ~TADOQuery() override;

    TADOConnection *Connection() const { return connection_; }
    // Closes the query if it is open.
    void SetConnection(TADOConnection *connection);

    // Changing the SQL of an open query closes it.
    TSqlLines &SQL() { return sql_; }
    const TSqlLines &SQL() const { return sql_; }

    // Does nothing when active already. Throws EDatabaseError; the query is
    // then closed.
    void Open();
    // Does nothing when closed. Never throws.
    void Close();
    // Closes the query, replaces its SQL by the one line `sql` and opens it:
    // how a handler runs a new text. Throws what Open() throws.
    void Reopen(const QString &sql);
    bool Active() const { return stmt_ != nullptr; }
    void SetActive(bool on) { on ? Open() : Close(); }

    // Record operations; each throws EDatabaseError(DatasetClosed) while closed.
    int RecordCount() const;
    void First();
    void Next();
    void Prior();
    void Last();
    // Moves by distance records, stopping at either end (which sets Eof() or
    // Bof()); returns how many records it moved, negative backwards.
    int MoveBy(int distance);
    // 1-based number of the current record, 0 for an empty result.
    int RecNo() const;
    bool Eof() const;
    bool Bof() const;

    int FieldCount() const { return int(fields_.size()); }
    // 0 <= i < FieldCount(), else throws EDatabaseError(FieldNotFound).
    TField &Fields(int i);
    // Case-insensitive; the first column of that name. Throws
    // EDatabaseError(FieldNotFound) for a name the result does not have.
    TField &FieldByName(const QString &name);
    // As FieldByName, but nullptr in place of the error.
    TField *FindField(const QString &name);

signals:
    // After the query has opened, fields and count ready.
    void opened();
    // After the query has closed; fields handed out before are gone.
    void closed();

private:
    friend class TField;
    friend class TADOConnection;

    void CheckActive() const;
    // The statement on the current record, or nullptr when there is none.
    sqlite3_stmt *CurrentRow();
    void StepTo(int row);
    QString Label() const;
    qint64 ScanBudgetFor(const QStringList &tables) const;

    TADOConnection *connection_ = nullptr;
    TSqlLines sql_;
    SqliteStatement stmt_;
    int count_ = 0;
    int current_ = -1;   // 0-based, -1 when empty
    int stmtRow_ = -1;   // the row the statement stands on, -1 before the first
    bool eof_ = true;
    bool bof_ = true;
    std::vector<std::unique_ptr<TField>> fields_;
    QHash<QString, int> byName_; // lower-case name -> first column
};

} // namespace platform
