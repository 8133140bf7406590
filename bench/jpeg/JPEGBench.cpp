// DecodeJPEG at every scale on a 4000 x 3000 and a 1000 x 750 picture, into a
// reused bitmap; at full size also into a new bitmap each time.
//
//   jpeg_bench [--jpeg=FILE ...] [benchmark flags]   decode these files
//                                                    (default: generated ones)
//   jpeg_bench --write-fixtures=DIR                  write the generated pictures
//                                                    to DIR and stop

#include "bench/PhotoLike.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace platform;

namespace {

// One encoded picture to decode; name becomes part of each benchmark's name.
struct Picture {
    std::string name;
    QByteArray bytes;
};

std::vector<Picture> generated()
{
    std::vector<Picture> out;
    // Names such as "photo-4000x3000.jpg", which are also the file names --write-fixtures uses.
    for (const auto &[w, h] : {std::pair{4000, 3000}, std::pair{1000, 750}}) {
        const std::string name = "photo-" + std::to_string(w) + "x" + std::to_string(h) + ".jpg";
        out.push_back({name, EncodeJPEG(bench::PhotoLike(w, h), {85, false, false})});
    }
    return out;
}

// Into one reused bitmap, as tjbench decodes into one reused buffer.
void decode(benchmark::State &state, const QByteArray &bytes, TJPEGScale scale)
{
    QImage image;
    for (auto _ : state) {
        DecodeJPEG(bytes, scale, image);
        // Keeps the decode from being optimised away as unused.
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A new bitmap every time, as a window's picture gets.
void decodeFresh(benchmark::State &state, const QByteArray &bytes, TJPEGScale scale)
{
    for (auto _ : state) {
        QImage image = DecodeJPEG(bytes, scale);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// Times header parsing only, so it reports in microseconds rather than milliseconds.
void readHeader(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadJPEGHeader(bytes).width);
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<Picture> pictures;
    // Collects the arguments this program does not handle for benchmark::Initialize; argv[0] goes
    // first because Initialize expects the program name there.
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // rfind at position 0 is a prefix test; substr(7) drops the seven characters of "--jpeg=".
        if (arg.rfind("--jpeg=", 0) == 0) {
            QFile file(QString::fromStdString(arg.substr(7)));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", arg.c_str() + 7);
                return 1;
            }
            // Only the base name is kept: "--jpeg=dir/x.jpg" registers as "x.jpg", so two files
            // with the same base name give clashing benchmark names.
            pictures.push_back({QFileInfo(file).fileName().toStdString(), file.readAll()});
        } else if (arg.rfind("--write-fixtures=", 0) == 0) {
            // 17 is the length of "--write-fixtures=".
            const QDir dir(QString::fromStdString(arg.substr(17)));
            for (const Picture &p : generated()) {
                QFile file(dir.filePath(QString::fromStdString(p.name)));
                // A short write counts as a failure, as does a failed open.
                if (!file.open(QIODevice::WriteOnly) || file.write(p.bytes) != p.bytes.size()) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                    return 1;
                }
                std::printf("%s\n", qPrintable(file.fileName()));
            }
            // Stops here without running benchmarks; any arguments after this one are not read.
            return 0;
        } else {
            rest.push_back(argv[i]);
        }
    }
    // Generated pictures are used only when no --jpeg was given.
    if (pictures.empty())
        pictures = generated();

    const std::pair<TJPEGScale, const char *> scales[] = {{TJPEGScale::jsFullSize, "1/1"},
                                                          {TJPEGScale::jsHalf, "1/2"},
                                                          {TJPEGScale::jsQuarter, "1/4"},
                                                          {TJPEGScale::jsEighth, "1/8"}};
    for (const Picture &p : pictures) {
        for (const auto &[scale, label] : scales) {
            // Names take the form "DecodeJPEG/photo-1000x750.jpg/1/4"; the picture's bytes and the
            // scale are bound as extra arguments of decode.
            benchmark::RegisterBenchmark(("DecodeJPEG/" + p.name + "/" + label).c_str(), decode,
                                         p.bytes, scale)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        // Registered only at full size, one per picture.
        benchmark::RegisterBenchmark(("DecodeJPEGFresh/" + p.name + "/1/1").c_str(), decodeFresh,
                                     p.bytes, TJPEGScale::jsFullSize)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("ReadJPEGHeader/" + p.name).c_str(), readHeader, p.bytes)
            ->Unit(benchmark::kMicrosecond);
    }
    // Initialize removes the flags it consumes and lowers the count; ReportUnrecognizedArguments
    // then fails on anything left.
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
