/*
 * Runs a search on a fixed set of worker threads, each owning a read connection and a prepared
 * range statement opened on its own thread. The constructor takes each connection beside the
 * program's one and starts threads that open it, check its plan and report through pending_,
 * ready_ and rangesServed_ under mutex_. Search cuts the section span into ranges in a shared Job,
 * publishes it by raising generation_, and merges finished ranges in index order on the caller's
 * thread. Workers claim ranges through the atomic next counter and store hits per range under the
 * job's own mutex; busy lets Search wait until no worker still touches the job.
 */
#include "book/SearchPool.h"

#include "book/BookSql.h"

#include "platform/data/EDatabaseError.h"
#include "platform/data/ReadQueries.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TReadConnection.h"
#include "platform/data/TReadStatement.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>

namespace book {

namespace {

// Ranges per worker: enough that a worker with long documents does not hold
// up the others at the end.
constexpr int kRangesPerWorker = 16;

// One document that held the needle: the range statement's caption (column 1) and section index
// (column 0).
struct Hit {
    QString caption;
    int section;
};

// Whether the engine reads a range without scanning a whole table.
bool PlanUsesIndexes(platform::TReadConnection &connection)
{
    // A plan step that scans a table or builds a temporary B-tree counts as not served by an
    // index; a failing plan query counts the same, so RangesServed reports false.
    try {
        const QStringList plan = platform::Plan(connection, SearchRangeSql());
        return std::none_of(plan.begin(), plan.end(), [](const QString &step) {
            return step.startsWith(QLatin1String("SCAN ")) || step.contains(QLatin1String("TEMP B-TREE"));
        });
    } catch (const platform::EDatabaseError &) {
        return false;
    }
}

} // namespace

// Shared between Search and the workers through shared_ptr, but rules refers to the caller's
// object, so no worker may use the job after Search returns; Finish ensures this.
struct TSearchPool::Job {
    Job(const TSearchRules &r, const QString &text) : rules(r), needle(text) {}

    const TSearchRules &rules;
    const TSearchNeedle needle;
    std::vector<std::pair<qint64, qint64>> ranges;
    // next hands out range indexes; an index at or past ranges.size() means no range is left.
    // visited counts rows read by all workers and only feeds progress.
    std::atomic<int> next{0};
    std::atomic<int> visited{0};
    std::atomic<bool> stop{false};

    // A range's outcome, written once by the worker that claimed it; results is indexed like
    // ranges.
    struct Range {
        bool done = false;
        std::vector<Hit> hits;
        std::exception_ptr error;
    };
    std::mutex mutex; // guards ranges' results and busy
    std::condition_variable changed;
    std::vector<Range> results;
    // Workers currently inside this job; Finish waits for it to reach zero.
    int busy = 0;
};

struct TSearchPool::Worker {
    std::unique_ptr<platform::TReadConnection> connection;
    std::unique_ptr<platform::TReadStatement> range;
    std::thread thread;
};

// Zero or less asks for one per core; any other count is clamped to 1..cores, so 12 on 8 cores
// gives 8, and a machine reporting 0 cores gives 1.
int TSearchPool::WorkerCount(int workers)
{
    const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    return workers <= 0 ? cores : std::clamp(workers, 1, cores);
}

TSearchPool::TSearchPool(platform::TADOConnection &connection, int workers)
    : connection_(&connection), fileName_(connection.FileName())
{
    const int count = WorkerCount(workers);
    // What each connection takes from the program's connection is taken
    // here, on its thread; the files open on the workers' threads.
    for (int i = 0; i < count; ++i) {
        // A worker whose Beside fails is still created without a connection; its thread only
        // lowers pending_ and then skips every job.
        workers_.push_back(std::make_unique<Worker>());
        try {
            workers_.back()->connection = platform::TReadConnection::Beside(connection);
        } catch (const platform::EDatabaseError &) {
            workers_.back()->connection.reset();
        }
    }
    // Set before any thread starts, so WaitOpened cannot see zero before every worker has tried to
    // open.
    pending_ = count;
    for (auto &w : workers_) {
        Worker *worker = w.get();
        worker->thread = std::thread([this, worker] { Run(*worker); });
    }
}

TSearchPool::~TSearchPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // stop makes a worker in the middle of a range leave its row loop; quit_ alone is seen
        // only between jobs.
        quit_ = true;
        if (job_)
            job_->stop = true;
    }
    wake_.notify_all();
    for (auto &w : workers_)
        w->thread.join();
}

void TSearchPool::WaitOpened()
{
    std::unique_lock<std::mutex> lock(mutex_);
    opened_.wait(lock, [this] { return pending_ == 0; });
}

int TSearchPool::Workers()
{
    WaitOpened();
    std::lock_guard<std::mutex> lock(mutex_);
    return ready_;
}

bool TSearchPool::RangesServed()
{
    WaitOpened();
    std::lock_guard<std::mutex> lock(mutex_);
    // Each worker that opened overwrites rangesServed_, the last one winning; -1, left when none
    // opened, reads as false.
    return rangesServed_ == 1;
}

void TSearchPool::Run(Worker &w)
{
    // The connection opens on this thread and stays with it.
    try {
        // Any failure in opening or preparing leaves the worker without a connection, so it is not
        // counted in ready_ and takes no job.
        if (w.connection) {
            w.connection->Open();
            w.range = std::make_unique<platform::TReadStatement>(*w.connection, SearchRangeSql());
        }
    } catch (const std::exception &) {
        w.range.reset();
        w.connection.reset();
    }
    const bool served = w.connection && PlanUsesIndexes(*w.connection);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (w.connection) {
            ++ready_;
            rangesServed_ = served ? 1 : 0;
        }
        --pending_;
    }
    opened_.notify_all();

    // The generation this worker last took; a job is taken only when generation_ differs, so each
    // worker enters each job at most once.
    unsigned seen = 0;
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_)
                break;
            seen = generation_;
            job = job_;
            if (!job || !w.connection)
                continue;
            // busy is raised while mutex_ is still held, so Finish, which clears job_ under mutex_
            // before waiting on busy, cannot miss a worker that took this job.
            std::lock_guard<std::mutex> jobLock(job->mutex);
            ++job->busy;
        }
        TDocumentTester tester(job->rules, job->needle);
        for (;;) {
            if (job->stop)
                break;
            const int index = job->next.fetch_add(1);
            if (index >= int(job->ranges.size()))
                break;
            std::vector<Hit> hits;
            std::exception_ptr error;
            try {
                platform::TReadStatement &st = *w.range;
                // Parameters 1 and 2 are the range's lowest and highest section index, both
                // inclusive.
                st.Reset();
                st.BindInt(1, job->ranges[size_t(index)].first);
                st.BindInt(2, job->ranges[size_t(index)].second);
                while (!job->stop && st.Step()) {
                    // Column 2 holds the stored document bytes, tested without decoding them
                    // first.
                    if (tester.Holds(st.Bytes(2)))
                        hits.push_back(Hit{st.Text(1), int(st.Int(0))});
                    job->visited.fetch_add(1, std::memory_order_relaxed);
                }
                st.Reset(); // the read ends: no page stays locked between searches
            } catch (...) {
                error = std::current_exception();
                w.range->Reset();
            }
            {
                std::lock_guard<std::mutex> jobLock(job->mutex);
                Job::Range &r = job->results[size_t(index)];
                r.done = true;
                r.hits = std::move(hits);
                r.error = error;
            }
            job->changed.notify_all();
        }
        {
            std::lock_guard<std::mutex> jobLock(job->mutex);
            --job->busy;
        }
        job->changed.notify_all();
    }
}

void TSearchPool::Search(const TSearchRules &rules, const QString &text, const TSearchPlan &plan,
                         const TSearchReport &report)
{
    auto job = std::make_shared<Job>(rules, text);
    // Example: Low 10, High 109 gives span 100; with 2 workers parts is min(100, 32) = 32, range 0
    // covers 10..12 and range 31 covers 106..109, with no gaps between ranges. A span of 5 gives
    // five one-section ranges; High below Low gives no ranges at all.
    const qint64 span = plan.High - plan.Low + 1;
    if (span > 0) {
        const qint64 parts = std::min<qint64>(span, qint64(std::max(1, Workers())) * kRangesPerWorker);
        for (qint64 k = 0; k < parts; ++k) {
            const qint64 from = plan.Low + span * k / parts;
            const qint64 to = plan.Low + span * (k + 1) / parts - 1;
            job->ranges.emplace_back(from, to);
        }
    }
    job->results.resize(job->ranges.size());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Publishing job_ and raising generation_ together under mutex_ wakes each worker once for
        // this job.
        job_ = job;
        ++generation_;
    }
    wake_.notify_all();

    // Ends the workers' part, whatever ends the search: nothing of the job
    // (which refers to the caller's rules) is touched after this returns.
    struct Finish {
        TSearchPool &pool;
        Job &job;
        ~Finish()
        {
            job.stop = true;
            {
                std::lock_guard<std::mutex> lock(pool.mutex_);
                // A worker woken after this finds no job and waits for the next generation.
                pool.job_.reset();
            }
            std::unique_lock<std::mutex> lock(job.mutex);
            job.changed.wait(lock, [&] { return job.busy == 0; });
        }
    } finish{*this, *job};

    size_t merged = 0;
    int shown = -1;
    std::vector<Hit> ready;
    std::exception_ptr error;
    // Waits at most 15 ms for the next range in order, so Pump and Stopped still run while a slow
    // range holds up the merge.
    while (merged < job->results.size()) {
        if (report.Stopped && report.Stopped())
            return;
        {
            std::unique_lock<std::mutex> lock(job->mutex);
            job->changed.wait_for(lock, std::chrono::milliseconds(15),
                                  [&] { return job->results[merged].done; });
            // Ranges are merged in order: a later range waits for the earlier ones.
            while (merged < job->results.size() && job->results[merged].done && !error) {
                Job::Range &r = job->results[merged];
                std::move(r.hits.begin(), r.hits.end(), std::back_inserter(ready));
                r.hits.clear();
                error = r.error;
                ++merged;
            }
        }
        // Reported outside the job's lock, so the callbacks do not hold up workers storing their
        // results.
        for (const Hit &h : ready)
            if (report.Hit)
                report.Hit(h.caption, h.section);
        ready.clear();
        if (error)
            std::rethrow_exception(error);
        const int visited = job->visited.load(std::memory_order_relaxed);
        if (visited != shown && report.Visited) {
            shown = visited;
            report.Visited(visited);
        }
        if (merged == job->results.size())
            break;
        if (report.Pump)
            report.Pump();
    }
    // Progress ends at the plan's row count even when the rows actually read differ from it.
    if (report.Visited && shown != plan.Rows)
        report.Visited(plan.Rows);
}

} // namespace book
