// The reader's text search over a large book, beside ripgrep over the same
// texts as plain files, in one run:
//
//   QT_QPA_PLATFORM=offscreen ./bench_search
//
// The book: 2,000 sections of about 20 KB of Russian text each (UTF-8 as
// extracted), in paragraphs of mixed looks with a table in every section and
// a nested table in every tenth. A rare word stands in a few sections, once in
// a nested cell; it is searched in capitals. After the runs the program
// prints both throughputs, their ratio, the share of the search spent reading
// the rows, the throughput of the search without the database, and the peak
// memory of one search run in a process of its own.

#include "platform/data/TADOConnection.h"
#include "platform/data/TADOQuery.h"
#include "platform/richtext/RVNative.h"
#include "platform/richtext/RVTextSearch.h"
#include "platform/richtext/RichView.h"
#include "platform/system/MemoryStream.h"
#include "reader/ReaderSettings.h"
#include "reader/SearchPhases.h"
#include "reader/tmcrypt.h"
#include "tools/makebook/BookWriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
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

// The environment variable that makes this program one search and nothing else.
constexpr char kSearchOnlyEnv[] = "FOLISTRA_BENCH_SEARCH_ONLY";

// In a process of its own: connects, then searches once and prints the
// resident size before the search and the peak, in KiB.
int SearchOnly(const QString &connectionString)
{
    platform::TADOConnection connection;
    connection.SetConnectionString(connectionString);
    connection.Open();
    platform::TADOQuery query;
    query.SetConnection(&connection);
    platform::TRichView buffer;
    const long before = StatusKiB("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    folistra::SearchTexts(query, buffer, kQuery, folistra::kDefaultContentKey, {});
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

struct Figures {
    double searchSeconds = 0;
    double rgSeconds = 0;
    double rgOneThreadSeconds = 0;
    double rowsSeconds = 0;
    double memoryMBps = 0;
} figures;

void BM_ReaderSearchTexts(benchmark::State &state)
{
    Corpus &c = TheCorpus();
    platform::TADOQuery query;
    query.SetConnection(&c.connection);
    platform::TRichView buffer;
    const QByteArray key = folistra::kDefaultContentKey;
    int hits = 0;
    folistra::TSearchReport report;
    report.Hit = [&](const QString &, int) { ++hits; };
    for (auto _ : state) {
        hits = 0;
        folistra::SearchTexts(query, buffer, kQuery, key, report);
        if (hits != int(kRarePlaces.size())) {
            state.SkipWithError("wrong number of hits");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * c.textBytes);
    state.counters["hits"] = hits;
}
BENCHMARK(BM_ReaderSearchTexts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The search's own share: 200 of the book's stored documents held in memory,
// each deciphered, loaded into the hidden viewer and walked, no database.
void BM_WithoutDatabase(benchmark::State &state)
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
    platform::TRichView buffer;
    const platform::TAnsiMatcher matcher(kQuery);
    for (auto _ : state) {
        int hits = 0;
        for (const QByteArray &bytes : stored) {
            platform::TMemoryStream source(bytes);
            std::unique_ptr<platform::TMemoryStream> plain = folistra::DecodeStream(source, key);
            buffer.Clear();
            buffer.LoadRVFFromStream(*plain);
            hits += platform::CountTextItemsContaining(buffer.Document(), matcher) != 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(state.iterations() * textBytes);
}
BENCHMARK(BM_WithoutDatabase)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The floor under the search: the same query opened (it counts its rows) and
// every document's stored bytes read, nothing deciphered or parsed.
void BM_ReadRowsOnly(benchmark::State &state)
{
    Corpus &c = TheCorpus();
    platform::TADOQuery query;
    query.SetConnection(&c.connection);
    for (auto _ : state) {
        query.Close();
        query.SQL().Clear();
        query.SQL().Add(QStringLiteral("select * from data,conn,doc where data.id=conn.id_data and "
                                       "conn.id_doc=doc.id order by data.absindex;"));
        query.Open();
        platform::TField &doc = query.FieldByName(QStringLiteral("doc"));
        qint64 bytes = 0;
        for (int i = 0; i < query.RecordCount(); ++i) {
            bytes += doc.AsBytes().size();
            query.Next();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * c.textBytes);
}
BENCHMARK(BM_ReadRowsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void RunRipgrep(benchmark::State &state, const QStringList &extra)
{
    Corpus &c = TheCorpus();
    const QString rg = QStandardPaths::findExecutable(QStringLiteral("rg"));
    if (rg.isEmpty()) {
        state.SkipWithError("rg is not installed (Debian package ripgrep)");
        return;
    }
    QStringList args = extra;
    args << QStringLiteral("-i") << QStringLiteral("-l") << kQuery << c.textsDir;
    int files = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(rg, args);
        p.waitForFinished(-1);
        files = int(p.readAllStandardOutput().count('\n'));
        if (p.exitCode() != 0 || files != int(kRarePlaces.size())) {
            state.SkipWithError("rg found something else");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * c.textBytes);
    state.counters["hits"] = files;
}

void BM_RipgrepSameTexts(benchmark::State &state)
{
    RunRipgrep(state, {});
}
BENCHMARK(BM_RipgrepSameTexts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RipgrepOneThread(benchmark::State &state)
{
    RunRipgrep(state, {QStringLiteral("-j1")});
}
BENCHMARK(BM_RipgrepOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Collects the mean real time of each benchmark for the summary.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred || r.iterations == 0)
                continue;
            const double seconds = r.real_accumulated_time / double(r.iterations);
            const std::string name = r.benchmark_name();
            if (name.find("ReaderSearchTexts") != std::string::npos)
                figures.searchSeconds = seconds;
            else if (name.find("RipgrepSameTexts") != std::string::npos)
                figures.rgSeconds = seconds;
            else if (name.find("RipgrepOneThread") != std::string::npos)
                figures.rgOneThreadSeconds = seconds;
            else if (name.find("ReadRowsOnly") != std::string::npos)
                figures.rowsSeconds = seconds;
            else if (name.find("WithoutDatabase") != std::string::npos && r.counters.count("bytes_per_second"))
                figures.memoryMBps = r.counters.at("bytes_per_second") / 1e6;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kSearchOnlyEnv))
        return SearchOnly(qEnvironmentVariable(kSearchOnlyEnv));
    benchmark::Initialize(&argc, argv);
    Corpus &c = TheCorpus();
    std::printf("book: %d sections, %.1f MB of plain text, %.1f MB stored, largest document %.1f KB\n",
                kSections, c.textBytes / 1e6, c.storedBytes / 1e6, c.largestStored / 1e3);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto mbps = [&](double s) { return s > 0 ? c.textBytes / 1e6 / s : 0.0; };
    if (figures.searchSeconds > 0 && figures.rgSeconds > 0) {
        std::printf("search %.1f MB/s, rg -i %.1f MB/s: %.0f %% of rg's throughput",
                    mbps(figures.searchSeconds), mbps(figures.rgSeconds),
                    100.0 * figures.rgSeconds / figures.searchSeconds);
        if (figures.rgOneThreadSeconds > 0)
            std::printf(" (%.0f %% of rg -i -j1 at %.1f MB/s)",
                        100.0 * figures.rgOneThreadSeconds / figures.searchSeconds,
                        mbps(figures.rgOneThreadSeconds));
        std::printf("\n");
    }
    if (figures.rowsSeconds > 0 && figures.searchSeconds > 0)
        std::printf("reading the rows alone (query open with its count, every document's bytes): "
                    "%.0f ms of the search's %.0f ms\n",
                    1e3 * figures.rowsSeconds, 1e3 * figures.searchSeconds);
    if (figures.memoryMBps > 0 && figures.rgSeconds > 0)
        std::printf("without the database (decipher, parse, match in memory): %.1f MB/s, %.0f %% of rg -i\n",
                    figures.memoryMBps, 100.0 * figures.memoryMBps / mbps(figures.rgSeconds));
    long before = 0, peak = 0;
    if (MeasurePeak(c, before, peak))
        std::printf("one search in a process of its own: resident %.1f MB before, peak %.1f MB "
                    "(+%ld KB; largest stored document %.0f KB, the book %.1f MB)\n",
                    before / 1024.0, peak / 1024.0, peak - before, c.largestStored / 1e3,
                    c.storedBytes / 1e6);
    else
        std::printf("the peak memory could not be measured\n");
    return 0;
}
