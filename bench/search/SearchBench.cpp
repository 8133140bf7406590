// The reader's text search over a large book, beside ripgrep over the same
// texts as plain files, in one run:
//
//   QT_QPA_PLATFORM=offscreen ./bench_search
//
// The book: 2,000 sections of about 20 KB of Russian text each (UTF-8 as
// extracted), in paragraphs of mixed looks with a table in every section and
// a nested table in every tenth. A rare word stands in a few sections, once in
// a nested cell; it is searched in capitals. The search core runs with its
// workers (one per core) and with one worker, both on warm connections, as
// the search window keeps them; rg -i and rg -i -j1 are started directly
// (posix_spawn, no shell) on the extracted texts, warm in the page cache as
// the book is. After the runs the program prints min and median of each,
// the ratios, the core count, and the peak memory of one search in a process
// of its own.

#include "book/SearchDocument.h"
#include "book/SearchPool.h"
#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/richtext/RVNative.h"
#include "platform/richtext/RtfWriter.h"
#include "reader/ReaderSettings.h"
#include "reader/SearchPhases.h"
#include "tools/makebook/BookWriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kSections = 2000;
constexpr qsizetype kTextBytes = 20 * 1024;
const QString kRareWord = QStringLiteral("пентаграмматический");
const QString kQuery = QStringLiteral("ПЕНТАГРАММАТИЧЕСКИЙ");
// Sections holding the rare word: in a paragraph, in a cell, in a nested cell.
const std::map<int, int> kRarePlaces = {{137, 0}, {1024, 1}, {1990, 2}};

const QStringList kWords = QStringLiteral(
    "книга глава раздел текст читатель автор страница издание история время человек жизнь "
    "день рука работа слово место лицо друг глаз вопрос дом сторона страна мир случай голова "
    "ребёнок сила конец вид система часть город отношение женщина деньги земля машина вода "
    "отец проблема час право нога решение дверь образ закон война бог голос тысяча область "
    "ЯЗЫК Ёлка Широкий светлый новый старый большой маленький главный русский последний")
                                .split(QLatin1Char(' '));

QString Sentence(QRandomGenerator &rng, int words)
{
    QString s;
    for (int i = 0; i < words; ++i) {
        if (i)
            s += QLatin1Char(' ');
        s += kWords[int(rng.bounded(kWords.size()))];
    }
    return s + QLatin1Char('.');
}

// One section's document: paragraphs of about kTextBytes of UTF-8, some in
// two looks, a 3 x 3 table, and in every tenth section a table nested in a cell.
platform::TRVDocument SectionDocument(int section, QRandomGenerator &rng)
{
    platform::TRVDocument doc;
    doc.AddTextNL(QStringLiteral("Раздел %1").arg(section), 1, 0);
    const auto rare = kRarePlaces.find(section);
    qsizetype bytes = 0;
    bool tableDone = false;
    while (bytes < kTextBytes) {
        const QString a = Sentence(rng, 12);
        const QString b = Sentence(rng, 8);
        doc.AddTextNL(a, 0, 0);
        doc.AddText(QLatin1Char(' ') + b, 3); // a second look in the same paragraph
        bytes += (a + b).toUtf8().size() + 2;
        if (!tableDone && bytes > kTextBytes / 2) {
            tableDone = true;
            platform::TRVTable &t = doc.AddTable(3, 3);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    const QString cell = Sentence(rng, 4);
                    t.Cell(r, c)->Document().AddTextNL(cell, 0, 0);
                    bytes += cell.toUtf8().size() + 1;
                }
            if (rare != kRarePlaces.end() && rare->second == 1)
                t.Cell(1, 1)->Document().AddTextNL(QStringLiteral("Слово %1 здесь.").arg(kRareWord), 0, 0);
            if (section % 10 == 0 || (rare != kRarePlaces.end() && rare->second == 2)) {
                platform::TRVTable &inner = t.Cell(2, 2)->Document().AddTable(2, 2);
                for (int r = 0; r < 2; ++r)
                    for (int c = 0; c < 2; ++c)
                        inner.Cell(r, c)->Document().AddTextNL(Sentence(rng, 3), 0, 0);
                if (rare != kRarePlaces.end() && rare->second == 2)
                    inner.Cell(1, 0)->Document().AddTextNL(kRareWord.toUpper(), 0, 0);
            }
        }
    }
    if (rare != kRarePlaces.end() && rare->second == 0)
        doc.AddTextNL(QStringLiteral("Редкое слово: %1.").arg(kRareWord), 0, 0);
    return doc;
}

struct Corpus {
    QTemporaryDir dir;
    QString textsDir;
    qint64 textBytes = 0;   // the extracted plain texts
    qint64 storedBytes = 0; // the stored (enciphered native) documents
    qint64 largestStored = 0;
    QString connectionString;
    platform::TADOConnection connection;
};

Corpus &TheCorpus()
{
    static std::unique_ptr<Corpus> corpus = [] {
        auto c = std::make_unique<Corpus>();
        c->textsDir = c->dir.filePath(QStringLiteral("texts"));
        QDir().mkpath(c->textsDir);
        QRandomGenerator rng(1251);
        makebook::Book book;
        platform::TRVStyle sheet;
        int parent = -1;
        for (int s = 0; s < kSections; ++s) {
            const bool chapter = s % 50 == 0;
            const int node = book.AddSection(QStringLiteral("Раздел %1").arg(s), chapter ? -1 : parent);
            if (chapter)
                parent = node;
            const platform::TRVDocument doc = SectionDocument(s, rng);
            const QByteArray stored = platform::TRVNative::Save(doc, sheet);
            c->storedBytes += stored.size();
            c->largestStored = std::max<qint64>(c->largestStored, stored.size());
            book.AddDocument(s + 1, stored, s);
            book.docs.last().native = true;
            QFile f(QStringLiteral("%1/%2.txt").arg(c->textsDir).arg(s, 4, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot write the plain texts");
            const QByteArray plain = doc.PlainText().toUtf8();
            f.write(plain);
            c->textBytes += plain.size();
        }
        const makebook::WrittenBook written =
            makebook::WriteBook(book, c->dir.filePath(QStringLiteral("book")));
        c->connectionString =
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database "
                           "Password=%2;Mode=Read")
                .arg(written.database, written.password);
        c->connection.SetConnectionString(c->connectionString);
        c->connection.Open(); // the key derivation is no part of a search
        return c;
    }();
    return *corpus;
}

// Resident memory figures of this process, in KiB.
long StatusKiB(const char *field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    return -1;
}

// The environment variable that makes this program write the book for each
// program into a folder (reader/ and catalog/ below it) and end: the same
// 2,000 sections, the catalogue's documents as RTF, for trying the windows.
constexpr char kWriteBooksEnv[] = "FOLISTRA_BENCH_WRITE_BOOKS";

int WriteBooks(const QString &dir)
{
    QRandomGenerator rng(1251);
    makebook::Book reader, catalog;
    catalog.kind = makebook::BookKind::Catalog;
    platform::TRVStyle sheet;
    int parent = -1;
    for (int s = 0; s < kSections; ++s) {
        const bool chapter = s % 50 == 0;
        const QString caption = QStringLiteral("Раздел %1").arg(s);
        const int node = reader.AddSection(caption, chapter ? -1 : parent);
        catalog.AddSection(caption, chapter ? -1 : parent);
        if (chapter)
            parent = node;
        const platform::TRVDocument doc = SectionDocument(s, rng);
        reader.AddDocument(s + 1, platform::TRVNative::Save(doc, sheet), s);
        reader.docs.last().native = true;
        catalog.AddDocument(s + 1, platform::TRtfWriter::Write(doc, sheet), s);
    }
    for (const auto &[name, book] : {std::pair{"reader", &reader}, std::pair{"catalog", &catalog}}) {
        const makebook::WrittenBook w = makebook::WriteBook(*book, dir + QLatin1Char('/') + QLatin1String(name));
        std::printf("%s\n", qPrintable(w.database));
    }
    return 0;
}

// The environment variable that makes this program one search and nothing else.
constexpr char kSearchOnlyEnv[] = "FOLISTRA_BENCH_SEARCH_ONLY";

// In a process of its own: connects and starts the workers (their
// connections warm up with a first search), then searches once more and
// prints the resident size before that search and the peak, in KiB.
int SearchOnly(const QString &connectionString)
{
    platform::TADOConnection connection;
    connection.SetConnectionString(connectionString);
    connection.Open();
    platform::TADOQuery query;
    query.SetConnection(&connection);
    book::TSearchPool pool(connection);
    folistra::SearchTexts(&pool, query, kQuery, folistra::kDefaultContentKey, {});
    const long before = StatusKiB("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    folistra::SearchTexts(&pool, query, kQuery, folistra::kDefaultContentKey, {});
    std::printf("%ld %ld\n", before, StatusKiB("VmHWM"));
    return 0;
}

// Runs SearchOnly in a child process; false when it fails.
bool MeasurePeak(const Corpus &c, long &beforeKiB, long &peakKiB)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSearchOnlyEnv), c.connectionString);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return false;
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 2)
        return false;
    beforeKiB = f[0].toLong();
    peakKiB = f[1].toLong();
    return peakKiB > 0;
}

// Seconds of each repetition, by benchmark.
std::map<std::string, std::vector<double>> seconds;
// Processor seconds (all threads, user and system) of one search, by benchmark:
// the work done, whatever else the machine runs.
std::map<std::string, double> cpuSeconds;

double ProcessCpuSeconds(int who)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void CoreSearch(benchmark::State &state, int workers)
{
    Corpus &c = TheCorpus();
    platform::TADOQuery query;
    query.SetConnection(&c.connection);
    static std::map<int, std::unique_ptr<book::TSearchPool>> pools; // kept, warm, as the windows keep them
    std::unique_ptr<book::TSearchPool> &pool = pools[workers];
    if (!pool)
        pool = std::make_unique<book::TSearchPool>(c.connection, workers);
    const QByteArray key = folistra::kDefaultContentKey;
    int hits = 0;
    folistra::TSearchReport report;
    report.Hit = [&](const QString &, int) { ++hits; };
    const double cpuBefore = ProcessCpuSeconds(RUSAGE_SELF);
    for (auto _ : state) {
        hits = 0;
        folistra::SearchTexts(pool.get(), query, kQuery, key, report);
        if (hits != int(kRarePlaces.size())) {
            state.SkipWithError("wrong number of hits");
            break;
        }
    }
    if (state.iterations() > 0)
        cpuSeconds[workers == 1 ? "BM_SearchCoreOneWorker" : "BM_SearchCore"] =
            (ProcessCpuSeconds(RUSAGE_SELF) - cpuBefore) / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * c.textBytes);
    state.counters["hits"] = hits;
    state.counters["workers"] = pool->Workers();
}

// All workers, one per core; FOLISTRA_BENCH_WORKERS sets another number
// (for a scaling curve).
void BM_SearchCore(benchmark::State &state)
{
    CoreSearch(state, qEnvironmentVariableIntValue("FOLISTRA_BENCH_WORKERS"));
}
BENCHMARK(BM_SearchCore)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5);

void BM_SearchCoreOneWorker(benchmark::State &state)
{
    CoreSearch(state, 1);
}
BENCHMARK(BM_SearchCoreOneWorker)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5);

// The core's own share: 200 of the book's stored documents held in memory,
// each deciphered and scanned, no database, one thread.
void BM_CoreWithoutDatabase(benchmark::State &state)
{
    constexpr int kDocs = 200;
    const QByteArray key = folistra::kDefaultContentKey;
    QRandomGenerator rng(1251);
    std::vector<QByteArray> stored;
    qint64 textBytes = 0;
    for (int s = 0; s < kDocs; ++s) {
        const platform::TRVDocument doc = SectionDocument(s, rng);
        textBytes += doc.PlainText().toUtf8().size();
        QByteArray bytes = platform::TRVNative::Save(doc, platform::TRVStyle());
        for (qsizetype i = 0; i < bytes.size(); ++i) // the cipher's inverse
            bytes[i] = char(quint8(bytes[i]) - quint8(key[i % key.size()]));
        stored.push_back(bytes);
    }
    const book::TSearchRules rules = folistra::ReaderSearchRules(key);
    const book::TSearchNeedle needle(kQuery);
    book::TDocumentTester tester(rules, needle);
    for (auto _ : state) {
        int hits = 0;
        for (const QByteArray &bytes : stored)
            hits += tester.Holds(std::string_view(bytes.constData(), size_t(bytes.size())));
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(state.iterations() * textBytes);
}
BENCHMARK(BM_CoreWithoutDatabase)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Starts rg directly and counts the lines it writes (one per file found).
int RunRg(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    int lines = 0;
    char buf[4096];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        lines += int(std::count(buf, buf + n, '\n'));
    close(out[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return lines;
}

void RunRipgrep(benchmark::State &state, bool oneThread)
{
    Corpus &c = TheCorpus();
    const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
    if (rg.isEmpty()) {
        state.SkipWithError("rg is not installed (Debian package ripgrep)");
        return;
    }
    std::vector<std::string> args{rg.toStdString()};
    if (oneThread)
        args.push_back("-j1");
    for (const char *a : {"-i", "-l"})
        args.push_back(a);
    args.push_back(kQuery.toStdString());
    args.push_back(c.textsDir.toStdString());
    int files = 0;
    const double cpuBefore = ProcessCpuSeconds(RUSAGE_CHILDREN);
    for (auto _ : state) {
        files = RunRg(args);
        if (files != int(kRarePlaces.size())) {
            state.SkipWithError("rg found something else");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * c.textBytes);
    state.counters["hits"] = files;
    if (state.iterations() > 0)
        cpuSeconds[oneThread ? "BM_RipgrepOneThread" : "BM_RipgrepSameTexts"] =
            (ProcessCpuSeconds(RUSAGE_CHILDREN) - cpuBefore) / double(state.iterations());
}

void BM_RipgrepSameTexts(benchmark::State &state)
{
    RunRipgrep(state, false);
}
BENCHMARK(BM_RipgrepSameTexts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5);

void BM_RipgrepOneThread(benchmark::State &state)
{
    RunRipgrep(state, true);
}
BENCHMARK(BM_RipgrepOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5);

// Collects each repetition's mean real time for the summary.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred || r.iterations == 0 || r.run_type != Run::RT_Iteration)
                continue;
            seconds[r.run_name.function_name].push_back(r.real_accumulated_time / double(r.iterations));
        }
    }
};

double Min(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kSearchOnlyEnv))
        return SearchOnly(qEnvironmentVariable(kSearchOnlyEnv));
    if (qEnvironmentVariableIsSet(kWriteBooksEnv))
        return WriteBooks(qEnvironmentVariable(kWriteBooksEnv));
    benchmark::Initialize(&argc, argv);
    Corpus &c = TheCorpus();
    std::printf("book: %d sections, %.1f MB of plain text, %.1f MB stored, largest document %.1f KB\n",
                kSections, c.textBytes / 1e6, c.storedBytes / 1e6, c.largestStored / 1e3);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto mbps = [&](double s) { return s > 0 ? c.textBytes / 1e6 / s : 0.0; };
    const auto &core = seconds["BM_SearchCore"];
    const auto &one = seconds["BM_SearchCoreOneWorker"];
    const auto &rg = seconds["BM_RipgrepSameTexts"];
    const auto &rg1 = seconds["BM_RipgrepOneThread"];
    std::printf("cores: %d; workers: %d\n", QThread::idealThreadCount(),
                book::TSearchPool::WorkerCount(qEnvironmentVariableIntValue("FOLISTRA_BENCH_WORKERS")));
    auto line = [&](const char *name, const char *key, const std::vector<double> &v) {
        if (!v.empty())
            std::printf("%-28s best %7.1f MB/s (%6.1f ms), median %7.1f MB/s (%6.1f ms), %zu runs; "
                        "%.1f ms of processor time a search\n",
                        name, mbps(Min(v)), 1e3 * Min(v), mbps(Median(v)), 1e3 * Median(v), v.size(),
                        1e3 * cpuSeconds[key]);
    };
    line("search core, all workers", "BM_SearchCore", core);
    line("search core, one worker", "BM_SearchCoreOneWorker", one);
    line("rg -i", "BM_RipgrepSameTexts", rg);
    line("rg -i -j1", "BM_RipgrepOneThread", rg1);
    std::printf("load average when done: ");
    std::fflush(stdout);
    std::ifstream load("/proc/loadavg");
    std::string loadLine;
    std::getline(load, loadLine);
    std::printf("%s\n", loadLine.c_str());
    if (!core.empty() && !rg.empty())
        std::printf("core / rg -i:      best %.0f %%, median %.0f %%\n", 100.0 * Min(rg) / Min(core),
                    100.0 * Median(rg) / Median(core));
    if (!core.empty() && !rg1.empty())
        std::printf("core / rg -i -j1:  best %.0f %%, median %.0f %%\n", 100.0 * Min(rg1) / Min(core),
                    100.0 * Median(rg1) / Median(core));
    if (!one.empty() && !rg1.empty())
        std::printf("one worker / rg -i -j1: best %.0f %%, median %.0f %%\n", 100.0 * Min(rg1) / Min(one),
                    100.0 * Median(rg1) / Median(one));
    long before = 0, peak = 0;
    if (MeasurePeak(c, before, peak))
        std::printf("one search in a process of its own (workers warm): resident %.1f MB before, peak %.1f MB "
                    "(+%ld KB; largest stored document %.0f KB, the book %.1f MB)\n",
                    before / 1024.0, peak / 1024.0, peak - before, c.largestStored / 1e3,
                    c.storedBytes / 1e6);
    else
        std::printf("the peak memory could not be measured\n");
    return 0;
}
