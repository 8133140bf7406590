// One fill of the catalogue's picture strip (TFormUser::ImageView): three
// 4000 x 3000 pictures in a 178 x 465 picture panel, each read from the
// catalogue's database, decoded at 1/8 (the first scale at most twice the
// panel's width: 500 px), shown stretched, resampled to 164 x 122 and shown
// again; once as every refill of the same page runs (the workers keep the
// deciphered pages of the pictures they read last), once with every picture
// read and deciphered from the store again. The pictures are read and decoded
// on the strip's worker threads, whose connections are opened (and waited
// for) first. Beside it, the JPEG layer's three decodes of the same bytes at
// the same scale, and the reading of the three picture fields through the
// window's own query, for reference.
//
//   strip_bench [--jpeg=FILE] [benchmark flags]   fill with this picture
//                                                 (default: a generated one)
//   strip_bench --write-fixture=FILE              write the generated picture
//                                                 and stop
//
// The main window is shown on Qt's offscreen platform unless QT_QPA_PLATFORM
// says otherwise, so every repaint of the fill really paints.

#include "bench/PhotoLike.h"
#include "catalog/CatalogConnection.h"
#include "catalog/ProgramStart.h"
#include "catalog/UnitUser.h"

#include "platform/data/TADOQuery.h"
#include "platform/jpeg/JPEGDecoder.h"
#include "platform/jpeg/JPEGEncoder.h"
#include "platform/system/Application.h"
#include "platform/system/ApplicationScope.h"
#include "platform/system/FakeScreenMetrics.h"
#include "platform/system/MessageBoxRecorder.h"
#include "platform/ui/TreeView.h"
#include "tools/makebook/Book.h"
#include "tools/makebook/BookWriter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void Fill(benchmark::State &state)
{
    vitrane::TFormUser *form = vitrane::FormUser;
    for (auto _ : state)
        form->ImageView();
    state.counters["slots"] = form->Panel33->Visible() ? 3 : 0;
}

// The same fill with every picture read from the store again: the workers
// have dropped the deciphered pages they kept from the fill before.
void ColdFill(benchmark::State &state)
{
    vitrane::TFormUser *form = vitrane::FormUser;
    for (auto _ : state) {
        state.PauseTiming();
        form->StripPictures->ForgetPages();
        state.ResumeTiming();
        form->ImageView();
    }
    state.counters["slots"] = form->Panel33->Visible() ? 3 : 0;
}

void ThreeDecodes(benchmark::State &state, const QByteArray &bytes)
{
    QImage image;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            platform::DecodeJPEG(bytes, platform::TJPEGScale::jsEighth, image);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}

// The fill's database part alone: the three rows' picture fields, read as
// the fill reads them.
void ReadPictureFields(benchmark::State &state)
{
    platform::TADOQuery *query = vitrane::FormUser->ADOQueryImage;
    for (auto _ : state) {
        query->First();
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                query->Next();
            benchmark::DoNotOptimize(query->FieldByName(QStringLiteral("img")).AsBytes().size());
        }
    }
}

bool ReadFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    QTemporaryDir folder;
    if (!settings.isValid() || !folder.isValid())
        return 2;
    qputenv("FOLISTRA_REGISTRY", settings.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    QApplication app(argc, argv);

    QByteArray jpeg;
    std::vector<char *> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--jpeg=", 0) == 0) {
            if (!ReadFile(QString::fromStdString(arg.substr(7)), jpeg)) {
                std::fprintf(stderr, "cannot read %s\n", arg.c_str() + 7);
                return 1;
            }
        } else if (arg.rfind("--write-fixture=", 0) == 0) {
            QFile file(QString::fromStdString(arg.substr(16)));
            const QByteArray bytes = platform::EncodeJPEG(bench::PhotoLike(4000, 3000), {85, false, false});
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                std::fprintf(stderr, "cannot write %s\n", arg.c_str() + 16);
                return 1;
            }
            return 0;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (jpeg.isEmpty())
        jpeg = platform::EncodeJPEG(bench::PhotoLike(4000, 3000), {85, false, false});

    // A catalogue with one section of three copies of the picture.
    makebook::Book book;
    book.kind = makebook::BookKind::Catalog;
    book.catalogAbout = QByteArray("{\\rtf1 About\\par}");
    book.AddSection(QStringLiteral("Group"));
    const int section = book.AddSection(QStringLiteral("Model"), 0);
    book.AddDocument(1, QByteArray("{\\rtf1 Text\\par}"), section);
    for (int id = 1; id <= 3; ++id)
        book.AddPicture(id, QStringLiteral("Picture %1").arg(id), jpeg, section);
    makebook::WriteBook(book, folder.path());

    int status = 0;
    {
        platform::FakeScreenMetrics screen;
        platform::MessageBoxRecorder boxes;
        platform::ApplicationScope scope;
        vitrane::SetProgramFolder(folder.path());
        platform::Application().SetMessageLoop([] {});
        vitrane::ProgramStart();
        vitrane::TFormUser *form = vitrane::FormUser;
        form->Show();
        form->TeTreeViewUser->SetSelected(form->TeTreeViewUser->Item(section));
        // The picture panel 178 px wide, as at the window's design size.
        form->PanelText->SetWidth(form->PanelAll->ClientWidth() - form->SplitterTT->Width()
                                  - form->SplitterTI->Width() - form->PanelTree->Width() - 178);
        // The strip's reading connections open in the background at the first
        // fill; the benchmark times warm fills, as every fill after that is.
        const bool warm = form->StripPictures && form->StripPictures->WaitReady();
        form->ImageView();
        if (!warm) {
            std::fprintf(stderr, "the strip's reading connections did not open\n");
            status = 1;
        } else if (form->PanelImageView->Width() != 178 || form->PanelImageView->Height() != 465
            || !form->Panel33->Visible() || !boxes.Calls().empty()) {
            std::fprintf(stderr, "the strip is not three pictures in a 178 x 465 panel\n");
            status = 1;
        } else {
            benchmark::RegisterBenchmark("StripFill/3x4000x3000/178x465", Fill)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("StripFillReadAgain/3x4000x3000/178x465", ColdFill)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("ReadPictureFields/3x4000x3000", ReadPictureFields)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark("DecodeJPEG/3x4000x3000/1/8", ThreeDecodes, jpeg)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            int restCount = int(rest.size());
            benchmark::Initialize(&restCount, rest.data());
            if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) {
                status = 1;
            } else {
                benchmark::RunSpecifiedBenchmarks();
                benchmark::Shutdown();
            }
        }
        vitrane::FormUser = nullptr;
    }
    return status;
}
