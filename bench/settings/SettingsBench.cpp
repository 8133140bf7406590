// The settings store holding many favourites (the argument: 800, 20,000 or
// 100,000), each a section index and a caption of some forty letters, with
// the reader's own key after them.
//
// - BM_ReadFileBytes: the anchor, the file's bytes read whole.
// - BM_Parse: the same bytes parsed (linear: the same rate at every size).
// - BM_FavouritesWindowChanged: the favourites window's show handler filling
//   its list, the file replaced before each run (a new inode, the same
//   bytes) so that the store reads and parses it afresh; the change lies
//   25 ms back, past the time in which the store compares bytes instead of
//   trusting the file's stamp.
// - BM_FavouritesWindow: the same, the file unchanged since the last read.
// - BM_ListFavourites: the store's part of that: value names, then each value.
// - BM_ContentKey: the read every section change makes.
//
// Goals: BM_FavouritesWindowChanged/100000 under 1 s; BM_ContentKey a small
// fraction of BM_ReadFileBytes at every size (a stat, no parse).
//
//   ./bench_settings --benchmark_repetitions=5

#include "reader/ReaderSettings.h"
#include "reader/UnitFavorites.h"

#include "platform/system/ApplicationScope.h"
#include "platform/system/Registry.h"
#include "platform/system/RegistryStore.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

QByteArray SettingsFile(int favourites)
{
    QByteArray bytes = "[HKEY_LOCAL_MACHINE\\Software\\vordane\\folistra\\favorites]\n";
    for (int i = 0; i < favourites; ++i)
        bytes += "\"" + QByteArray::number(i * 3) + "\"=\""
                 + QStringLiteral("Раздел %1: устройство и обслуживание узла").arg(i).toUtf8()
                 + "\"\n";
    bytes += "[HKEY_CURRENT_USER\\Software\\folistra]\n\"ContentKey\"=\"pexorun\"\n";
    return bytes;
}

struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("registry.ini"));
    QByteArray bytes;
};

void Replace(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        std::abort();
}

// One settings file per size, and the store's default file pointed at it.
Fixture &FileOf(int favourites)
{
    static std::map<int, std::unique_ptr<Fixture>> files;
    auto &slot = files[favourites];
    if (!slot) {
        slot = std::make_unique<Fixture>();
        slot->bytes = SettingsFile(favourites);
        Replace(slot->path, slot->bytes);
    }
    qputenv("FOLISTRA_REGISTRY", slot->path.toUtf8());
    return *slot;
}

int ListFavourites(const QString &path)
{
    platform::TRegistry registry(path);
    registry.SetRootKey(platform::HKEY_LOCAL_MACHINE);
    registry.OpenKey(QLatin1String(folistra::kFavoritesKey), false);
    int listed = 0;
    for (const QString &name : registry.GetValueNames())
        listed += int(registry.ReadString(name).size() > 0);
    return listed;
}

void BM_ReadFileBytes(benchmark::State &state)
{
    Fixture &f = FileOf(int(state.range(0)));
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_Parse(benchmark::State &state)
{
    Fixture &f = FileOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::RegistryStore::Parse(f.bytes));
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_FavouritesWindowChanged(benchmark::State &state)
{
    Fixture &f = FileOf(int(state.range(0)));
    platform::ApplicationScope scope;
    folistra::TFormFavorites window;
    for (auto _ : state) {
        state.PauseTiming();
        Replace(f.path, f.bytes);
        QThread::msleep(25);
        state.ResumeTiming();
        window.FormShow(nullptr);
        if (window.TeListBoxFavorites->count() != state.range(0))
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * f.bytes.size());
}

void BM_ListFavourites(benchmark::State &state)
{
    Fixture &f = FileOf(int(state.range(0)));
    ListFavourites(f.path);
    for (auto _ : state)
        if (ListFavourites(f.path) != state.range(0))
            std::abort();
}

void BM_FavouritesWindow(benchmark::State &state)
{
    Fixture &f = FileOf(int(state.range(0)));
    platform::ApplicationScope scope;
    folistra::TFormFavorites window;
    for (auto _ : state) {
        window.FormShow(nullptr);
        if (window.TeListBoxFavorites->count() != state.range(0))
            std::abort();
    }
    (void)f;
}

void BM_ContentKey(benchmark::State &state)
{
    FileOf(int(state.range(0)));
    folistra::ContentKey();
    for (auto _ : state)
        benchmark::DoNotOptimize(folistra::ContentKey());
}

} // namespace

BENCHMARK(BM_ReadFileBytes)->Arg(800)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Arg(800)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FavouritesWindowChanged)->Arg(800)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFavourites)->Arg(800)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FavouritesWindow)->Arg(800)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentKey)->Arg(800)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);
