#pragma once
// The search core's workers: threads that each open one read-only connection
// beside the program's connection (TReadConnection) on their own thread and
// keep it, warm, as long as the pool lives. Their number is bounded by the
// cores (at least one). A search gives them disjoint ranges of section
// indexes; each worker reads its range's documents in section order and
// tests them (TDocumentTester); the caller's thread merges the hits in
// ascending section order and reports the rows visited as they are read.
//
// Workers touch no widget and no other GUI object: they read rows, test
// bytes and keep hits as strings. The caller's thread does all reporting.
// Destroying the pool stops a running search and joins the workers.

#include "book/SearchDocument.h"
#include "book/SearchReport.h"

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
class TADOConnection;
} // namespace platform

namespace book {

// One search's share-out: the rows of the documents' join, the lowest and
// highest section index among them.
struct TSearchPlan {
    int Rows = 0;
    qint64 Low = 0;
    qint64 High = -1;
};

class TSearchPool {
public:
    // Starts the workers (workers <= 0: one per core) and returns at once;
    // their connections open meanwhile. `connection` must be connected and
    // stay so while the pool lives.
    TSearchPool(platform::TADOConnection &connection, int workers = 0);
    ~TSearchPool();
    TSearchPool(const TSearchPool &) = delete;
    TSearchPool &operator=(const TSearchPool &) = delete;

    platform::TADOConnection *Connection() const { return connection_; }
    // The file the connection had open when the pool started.
    QString FileName() const { return fileName_; }
    // The workers whose connection opened (waits for the openings).
    int Workers();
    // Whether the book's indexes serve a range of sections without reading
    // the whole book (else ranges would cost a walk of the book each).
    bool RangesServed();

    // Runs one search on the workers and reports on the calling thread until
    // every range is done, the report's Stopped says so, or a range fails:
    // then the hits before the failing row are reported and its
    // EDatabaseError is thrown. Needs Workers() > 0.
    void Search(const TSearchRules &rules, const QString &text, const TSearchPlan &plan,
                const TSearchReport &report);

    // The number of workers a pool starts with for `workers` (see above).
    static int WorkerCount(int workers);

private:
    struct Job;
    struct Worker;
    void Run(Worker &worker);
    void WaitOpened();

    platform::TADOConnection *connection_;
    QString fileName_;
    std::mutex mutex_;
    std::condition_variable wake_;   // workers: a new job, or quitting
    std::condition_variable opened_; // caller: a worker has opened its connection
    std::shared_ptr<Job> job_;
    unsigned generation_ = 0;
    bool quit_ = false;
    int pending_ = 0;                // workers still opening
    int ready_ = 0;                  // workers with a connection
    int rangesServed_ = -1;          // unknown until a worker asks its plan
    std::vector<std::unique_ptr<Worker>> workers_;
};

} // namespace book
