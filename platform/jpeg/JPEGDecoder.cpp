#include "platform/jpeg/JPEGDecoder.h"

#include "platform/jpeg/EJPEGError.h"
#include "platform/jpeg/JPEGErrorManager.h"
#include "platform/jpeg/PagePrefault.h"
#include "platform/jpeg/RowSplit.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

using jpeg_detail::ErrorManager;
using jpeg_detail::FailWith;

enum class PixelKind { Gray, Colour, Cmyk };

// libjpeg's progress hook, with what the scan checks remember.
struct ScanWatch {
    jpeg_progress_mgr pub; // first: libjpeg's pointer is ours
    int lastScan;
    unsigned char sent[MAX_COMPONENTS][DCTSIZE2]; // coefficients a first scan has sent
};

struct Destination {
    unsigned char *bits = nullptr;
    qsizetype stride = 0;
    bool fresh = false; // a new buffer, whose pages the allocator has yet to make present
};

// Provides the output buffer once the output size is known. Must not throw.
using AllocateFn = bool (*)(void *context, int width, int height, PixelKind kind, Destination *out);
// Starts making a fresh buffer's pages present. Must not throw.
using PrepareFn = void (*)(void *context);

// Everything the setjmp function touches lives here, in the caller's frame and
// of plain C types, so nothing it needs after a jump is a local of that
// function and no destructor is skipped by the jump.
// libjpeg's source manager over a TJPEGByteSource: each refill hands over
// what has arrived since the last one, waiting when nothing new has.
struct StreamSource {
    jpeg_source_mgr pub; // first: libjpeg's pointer is ours
    TJPEGByteSource *source;
    qsizetype handedOver;
};

class SplitDecode;

struct DecodeJob {
    // request: the bytes, whole (data) or arriving (stream)
    const unsigned char *data;
    unsigned long size;
    TJPEGByteSource *stream;
    int scaleDenom;
    bool headerOnly;
    AllocateFn allocate;
    PrepareFn prepareFresh;
    void *context;
    TJPEGRowSink *sink;
    SplitDecode *split; // may share the rows with a helper thread (null: never)
    // results
    TJPEGHeader header;
    PixelKind kind;
    bool adobeInverted;
    // libjpeg state
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    ScanWatch progress;
    StreamSource streamSource;
};

void initStream(j_decompress_ptr) {}
void termStream(j_decompress_ptr) {}

boolean fillStream(j_decompress_ptr cinfo)
{
    auto *src = reinterpret_cast<StreamSource *>(cinfo->src);
    const qsizetype have = src->source->WaitFor(src->handedOver);
    if (have < 0)
        FailWith(reinterpret_cast<j_common_ptr>(cinfo), JPEGSourceFailedMessage);
    if (have <= src->handedOver) {
        // The end of the data came before the picture's: as libjpeg's memory
        // source, a warning (an error for us, see the error manager) and an
        // end marker for the decoder to stop at.
        static const JOCTET endMarker[2] = {0xFF, JPEG_EOI};
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->pub.next_input_byte = endMarker;
        src->pub.bytes_in_buffer = 2;
        return TRUE;
    }
    src->pub.next_input_byte = src->source->Data() + src->handedOver;
    src->pub.bytes_in_buffer = size_t(have - src->handedOver);
    src->handedOver = have;
    return TRUE;
}

void skipStream(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr *src = cinfo->src;
    if (count <= 0)
        return;
    while (size_t(count) > src->bytes_in_buffer) {
        count -= long(src->bytes_in_buffer);
        fillStream(cinfo); // suspension is never asked for: it waits instead
    }
    src->next_input_byte += count;
    src->bytes_in_buffer -= size_t(count);
}

void useStream(DecodeJob &job)
{
    job.streamSource = {};
    job.streamSource.source = job.stream;
    jpeg_source_mgr &pub = job.streamSource.pub;
    pub.init_source = initStream;
    pub.fill_input_buffer = fillStream;
    pub.skip_input_data = skipStream;
    pub.resync_to_restart = jpeg_resync_to_restart;
    pub.term_source = termStream;
    job.cinfo.src = &pub;
}

// A scan is checked once its header is read, before its data: called by
// libjpeg between calls that consume input.
void watchScans(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    const auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto *watch = reinterpret_cast<ScanWatch *>(d->progress);
    if (d->input_scan_number == watch->lastScan)
        return;
    watch->lastScan = d->input_scan_number;
    // Each scan of a progressive picture is a pass over the whole coefficient
    // buffer; a few kilobytes can declare thousands of them.
    if (d->input_scan_number > JPEGMaxScans) {
        char text[96];
        std::snprintf(text, sizeof text, "JPEG picture has more than %d scans", JPEGMaxScans);
        FailWith(cinfo, text);
    }
    // A first scan (Ah = 0) of coefficients an earlier scan has sent already
    // sends them again; libjpeg lets it pass when that earlier scan sent them
    // whole (Al = 0). Refinements (Ah > 0) libjpeg checks itself.
    if (d->Ah != 0 || d->Ss < 0 || d->Se > DCTSIZE2 - 1 || d->Ss > d->Se)
        return;
    for (int c = 0; c < d->comps_in_scan; ++c) {
        const int index = d->cur_comp_info[c]->component_index;
        if (index < 0 || index >= MAX_COMPONENTS)
            continue;
        for (int k = d->Ss; k <= d->Se; ++k) {
            if (watch->sent[index][k])
                FailWith(cinfo, "JPEG scan sends coefficients an earlier scan has sent");
            watch->sent[index][k] = 1;
        }
    }
}

// The size a picture declares against the bytes that carry it. A complete
// picture spends at least one bit on each 8 x 8 block of its fullest
// component (Huffman codes are a bit or longer): at most 512 pixels a byte.
// Twice that is allowed; more is refused before anything is allocated.
void checkDeclaredSize(j_decompress_ptr cinfo, unsigned long bytes)
{
    const std::int64_t pixels = std::int64_t(cinfo->image_width) * cinfo->image_height;
    if (pixels > JPEGMaxPixels) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "JPEG picture too large: %u x %u pixels (at most %lld megapixels accepted)",
                      cinfo->image_width, cinfo->image_height,
                      static_cast<long long>(JPEGMaxPixels / 1'000'000));
        FailWith(reinterpret_cast<j_common_ptr>(cinfo), text);
    }
    if (pixels > JPEGMaxPixelsPerByte * std::int64_t(bytes)) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "JPEG picture declares %u x %u pixels, more than its %lu bytes of data can "
                      "hold",
                      cinfo->image_width, cinfo->image_height, bytes);
        FailWith(reinterpret_cast<j_common_ptr>(cinfo), text);
    }
}

// The whole-picture coefficient buffer libjpeg keeps for a picture of
// several scans: each component's blocks, rounded up to whole MCUs as libjpeg
// rounds them, 64 coefficients of 2 bytes each. 0 for a single-scan picture,
// which is decoded a row of blocks at a time. Valid after the header.
std::int64_t coefficientMemory(j_decompress_ptr cinfo)
{
    if (!jpeg_has_multiple_scans(cinfo))
        return 0;
    const auto roundUp = [](std::int64_t n, std::int64_t m) {
        return m > 0 ? (n + m - 1) / m * m : n;
    };
    std::int64_t blocks = 0;
    for (int c = 0; c < cinfo->num_components; ++c) {
        const jpeg_component_info &comp = cinfo->comp_info[c];
        blocks += roundUp(comp.width_in_blocks, comp.h_samp_factor) *
                  roundUp(comp.height_in_blocks, comp.v_samp_factor);
    }
    return blocks * std::int64_t(sizeof(JBLOCK));
}

// A picture of several scans is refused when its coefficient buffer passes
// the budget: every scan is a pass over that whole buffer, whatever the
// output scale, so its time and memory follow the buffer.
void checkCoefficientMemory(j_decompress_ptr cinfo)
{
    const std::int64_t need = coefficientMemory(cinfo);
    if (need <= JPEGMaxCoefficientMemory)
        return;
    constexpr std::int64_t kMB = 1024 * 1024;
    char text[240];
    std::snprintf(text, sizeof text,
                  "JPEG picture too large to decode: %u x %u pixels in several scans need %lld MB "
                  "of decoder memory (at most %lld MB accepted)",
                  cinfo->image_width, cinfo->image_height,
                  static_cast<long long>((need + kMB - 1) / kMB),
                  static_cast<long long>(JPEGMaxCoefficientMemory / kMB));
    FailWith(reinterpret_cast<j_common_ptr>(cinfo), text);
}

// Before the setjmp: the decoder's memory cleared and the error manager set.
void prepare(DecodeJob &job)
{
    std::memset(&job.cinfo, 0, sizeof job.cinfo);
    std::memset(&job.progress, 0, sizeof job.progress);
    job.cinfo.err = jpeg_detail::InstallErrorManager(job.errors);
}

// Creates the decoder over the job's bytes, reads the header and checks it.
// These and startOutput call libjpeg: only from the function with the setjmp.
void readHeader(DecodeJob &job)
{
    jpeg_create_decompress(&job.cinfo);
    j_decompress_ptr cinfo = &job.cinfo;
    cinfo->mem->max_memory_to_use = JPEGMaxDecoderMemory;
    job.progress.pub.progress_monitor = watchScans;
    cinfo->progress = &job.progress.pub;
    if (job.stream)
        useStream(job);
    else
        jpeg_mem_src(cinfo, job.data, job.size);
    jpeg_read_header(cinfo, TRUE);

    job.header.width = int(cinfo->image_width);
    job.header.height = int(cinfo->image_height);
    job.header.grayscale = cinfo->num_components == 1;
    checkDeclaredSize(cinfo, job.size);
    checkCoefficientMemory(cinfo);
}

void startOutput(DecodeJob &job)
{
    j_decompress_ptr cinfo = &job.cinfo;
    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo->out_color_space = JCS_GRAYSCALE;
        job.kind = PixelKind::Gray;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK;
        job.kind = PixelKind::Cmyk;
        break;
    default:
        cinfo->out_color_space = JCS_EXT_BGR;
        job.kind = PixelKind::Colour;
        break;
    }
    job.adobeInverted = cinfo->saw_Adobe_marker;
    cinfo->dct_method = JDCT_ISLOW;
    cinfo->do_fancy_upsampling = TRUE;
    cinfo->scale_num = 1;
    cinfo->scale_denom = unsigned(job.scaleDenom);
    jpeg_start_decompress(cinfo);
}

// Output rows a call of jpeg_read_scanlines is given room for: libjpeg hands
// out at most a few rows a call.
constexpr int kRows = 8;

// A large single-scan decode shared with a helper thread (RowSplit.h). Lives
// in the frame of the caller of runDecoder, which ends it after the decode.
class SplitDecode {
public:
    SplitDecode() = default;
    ~SplitDecode() { Finish(); }
    SplitDecode(const SplitDecode &) = delete;
    SplitDecode &operator=(const SplitDecode &) = delete;

    // Starts the helper when the started decode `job` is worth sharing;
    // the split, or null when the caller decodes alone.
    jpeg_detail::RowSplit *Start(DecodeJob &job, const Destination &dst) noexcept;
    // Stops the helper at its next step (the caller failed).
    void Stop() noexcept
    {
        if (rows_)
            rows_->Stop();
    }
    // Waits for the helper: the bitmap is then the caller's alone.
    void Finish() noexcept
    {
        Stop();
        if (helper_.joinable())
            helper_.join();
    }
    // The row the caller makes again, after a failed helper.
    uchar *Scratch() { return callerScratch_.data(); }

    // Bitmaps below this are decoded on one thread.
    static constexpr qsizetype kMinimum = qsizetype(8) << 20;

private:
    std::optional<jpeg_detail::RowSplit> rows_;
    std::vector<uchar> callerScratch_;
    std::vector<uchar> helperScratch_;
    std::thread helper_;
};

// Steps of its decoder the helper passes over at a time.
constexpr int kPassSteps = 8;

// The helper's decoder: set up as the caller's, it passes over rows a step of
// its decoder at a time until it claims a row, then makes the rows from one
// step above it (into the scratch row: that step gives the smoothing of the
// colour rows its context) to the end. False when it failed.
bool runHelper(DecodeJob &job, Destination dst, jpeg_detail::RowSplit &split, uchar *scratch,
               int step) noexcept
{
    using Claim = jpeg_detail::RowSplit::Claim;
    prepare(job);
    if (setjmp(job.errors.jump)) {
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    readHeader(job);
    startOutput(job);
    split.HelperStarted();
    j_decompress_ptr cinfo = &job.cinfo;
    const int height = int(cinfo->output_height);
    int from = 0; // the row the decoder stands at
    for (;;) {
        const Claim claim = split.TryClaim(from + step);
        if (claim == Claim::Never) {
            jpeg_destroy_decompress(cinfo);
            return true;
        }
        if (claim == Claim::Taken)
            break;
        // A skip makes the last step it passes over in full (for the next
        // rows' context): several steps a call pass over the rest quickly.
        const int pass = std::min(kPassSteps * step, height - from);
        if (jpeg_skip_scanlines(cinfo, JDIMENSION(pass)) != JDIMENSION(pass)) {
            jpeg_destroy_decompress(cinfo);
            return false;
        }
        from += pass;
    }
    const int own = from + step;
    JSAMPROW rows[kRows];
    while (int(cinfo->output_scanline) < height) {
        if (split.Stopping()) {
            jpeg_destroy_decompress(cinfo);
            return false;
        }
        const int first = int(cinfo->output_scanline);
        const bool context = first < own;
        const int n = std::min(kRows, (context ? own : height) - first);
        for (int k = 0; k < n; ++k)
            rows[k] = context ? scratch : dst.bits + qsizetype(first + k) * dst.stride;
        const int made = int(jpeg_read_scanlines(cinfo, rows, JDIMENSION(n)));
        if (made == 0) {
            jpeg_destroy_decompress(cinfo);
            return false;
        }
        if (!context)
            split.AfterHelperRows(first, made);
    }
    jpeg_destroy_decompress(cinfo);
    return true;
}

jpeg_detail::RowSplit *SplitDecode::Start(DecodeJob &job, const Destination &dst) noexcept
{
    j_decompress_ptr cinfo = &job.cinfo;
#if JPEG_LIB_VERSION >= 70
    const int step = cinfo->max_v_samp_factor * cinfo->min_DCT_v_scaled_size;
#else
    const int step = cinfo->max_v_samp_factor * cinfo->min_DCT_scaled_size;
#endif
    const int height = int(cinfo->output_height);
    if (job.kind == PixelKind::Cmyk || jpeg_has_multiple_scans(cinfo) ||
        dst.stride * height < kMinimum || step <= 0 || height < 4 * step ||
        std::thread::hardware_concurrency() < 2)
        return nullptr;
    try {
        callerScratch_.resize(size_t(dst.stride));
        helperScratch_.resize(size_t(dst.stride));
        rows_.emplace(height, dst.bits, dst.stride, job.sink);
        helper_ = std::thread([this, data = job.data, size = job.size, stream = job.stream,
                               scaleDenom = job.scaleDenom, dst, step]() noexcept {
            DecodeJob helperJob{};
            helperJob.data = data;
            helperJob.size = size;
            helperJob.stream = stream;
            helperJob.scaleDenom = scaleDenom;
            const bool completed = runHelper(helperJob, dst, *rows_, helperScratch_.data(), step);
            rows_->HelperEnded(completed);
        });
    } catch (...) {
        rows_.reset();
        return nullptr;
    }
    if (dst.fresh)
        rows_->WaitHelperStarted();
    return &*rows_;
}

// The one function with a setjmp that the caller's libjpeg calls happen in.
// Returns false with job.errors.message set; the decoder is destroyed on every path.
bool runDecoder(DecodeJob &job) noexcept
{
    prepare(job);
    if (setjmp(job.errors.jump)) {
        if (job.split)
            job.split->Stop();
        jpeg_destroy_decompress(&job.cinfo);
        return false;
    }
    readHeader(job);
    if (job.headerOnly) {
        jpeg_destroy_decompress(&job.cinfo);
        return true;
    }
    startOutput(job);
    j_decompress_ptr cinfo = &job.cinfo;

    Destination dst;
    if (!job.allocate(job.context, int(cinfo->output_width), int(cinfo->output_height), job.kind,
                      &dst))
        FailWith(reinterpret_cast<j_common_ptr>(cinfo), "Not enough memory for the JPEG picture");
    // The helper first: starting a thread and its decoder maps memory, which
    // waits while the pages of a fresh buffer are being made present.
    jpeg_detail::RowSplit *split = job.split ? job.split->Start(job, dst) : nullptr;
    if (dst.fresh && job.prepareFresh)
        job.prepareFresh(job.context);

    JSAMPROW rows[kRows];
    while (cinfo->output_scanline < cinfo->output_height) {
        const int first = int(cinfo->output_scanline);
        int n = std::min(kRows, int(cinfo->output_height) - first);
        bool scratch = false;
        if (split) {
            const jpeg_detail::RowSplit::Step step = split->BeforeCallerRows(first, n);
            if (step.count == 0)
                break; // the helper made the rest
            n = step.count;
            scratch = step.scratch;
        }
        for (int k = 0; k < n; ++k)
            rows[k] = scratch ? job.split->Scratch() : dst.bits + qsizetype(first + k) * dst.stride;
        const int made = int(jpeg_read_scanlines(cinfo, rows, JDIMENSION(n)));
        if (made == 0)
            FailWith(reinterpret_cast<j_common_ptr>(cinfo), "JPEG decoder made no progress");
        if (split)
            split->AfterCallerRows(first, made);
        else if (job.sink && job.kind != PixelKind::Cmyk)
            job.sink->Rows(rows[0], dst.stride, first, made);
    }
    // No jpeg_finish_decompress: the pixels are complete, and what follows the
    // last scan (normally only the end marker) changes nothing.
    jpeg_destroy_decompress(cinfo);
    return true;
}

// Where a decode's bitmap goes, and the helper that makes a fresh one's pages
// present ahead of the rows.
struct ImageTarget {
    QImage *image;
    jpeg_detail::PagePrefault *prefault;
};

bool allocateImage(void *context, int width, int height, PixelKind kind, Destination *out)
{
    try {
        auto *target = static_cast<ImageTarget *>(context);
        QImage *image = target->image;
        const QImage::Format format = kind == PixelKind::Gray ? QImage::Format_Grayscale8
                                      : kind == PixelKind::Cmyk ? QImage::Format_RGBA8888
                                                                : QImage::Format_BGR888;
        if (image->width() != width || image->height() != height || image->format() != format ||
            !image->isDetached()) {
            *image = QImage(width, height, format);
            if (image->isNull())
                return false;
            out->fresh = true;
        }
        if (image->isNull())
            return false;
        out->bits = image->bits();
        out->stride = image->bytesPerLine();
        return true;
    } catch (...) {
        return false;
    }
}

void prepareImage(void *context)
{
    auto *target = static_cast<ImageTarget *>(context);
    target->prefault->Start(target->image->bits(), target->image->sizeInBytes());
}

// CMYK as libjpeg hands it out; Adobe writes the four values inverted.
QImage cmykToBgr(const QImage &cmyk, bool inverted)
{
    QImage out(cmyk.width(), cmyk.height(), QImage::Format_BGR888);
    if (out.isNull())
        throw EJPEGError("Not enough memory for the JPEG picture");
    for (int y = 0; y < cmyk.height(); ++y) {
        const uchar *s = cmyk.constScanLine(y);
        uchar *d = out.scanLine(y);
        for (int x = 0; x < cmyk.width(); ++x, s += 4, d += 3) {
            const int k = inverted ? s[3] : 255 - s[3];
            for (int c = 0; c < 3; ++c) {
                const int v = inverted ? s[c] : 255 - s[c];
                d[2 - c] = uchar((v * k + 127) / 255); // C,M,Y give R,G,B
            }
        }
    }
    return out;
}

// Runs a set-up job into `target` (its pages made present ahead of the rows),
// handing the rows to `sink`; throws EJPEGError on failure.
void decodeInto(DecodeJob &job, QImage &target, TJPEGRowSink *sink)
{
    jpeg_detail::PagePrefault prefault;
    ImageTarget output{&target, &prefault};
    SplitDecode split;
    job.context = &output;
    job.sink = sink;
    job.split = &split;
    const bool decoded = runDecoder(job);
    split.Finish();
    prefault.Finish();
    if (!decoded)
        throw EJPEGError(job.errors.message);
    if (job.kind == PixelKind::Cmyk)
        target = cmykToBgr(target, job.adobeInverted);
}

void setUp(DecodeJob &job, const QByteArray &bytes, int scaleDenom, bool headerOnly)
{
    job.data = reinterpret_cast<const unsigned char *>(bytes.constData());
    job.size = static_cast<unsigned long>(bytes.size());
    job.stream = nullptr;
    job.scaleDenom = scaleDenom;
    job.headerOnly = headerOnly;
    job.allocate = allocateImage;
    job.prepareFresh = prepareImage;
}

} // namespace

int ScaledJPEGExtent(int extent, TJPEGScale scale)
{
    const int n = static_cast<int>(scale);
    return extent <= 0 ? 0 : (extent + n - 1) / n;
}

TJPEGHeader ReadJPEGHeader(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    DecodeJob job{};
    setUp(job, bytes, 1, true);
    if (!runDecoder(job))
        throw EJPEGError(job.errors.message);
    return job.header;
}

QImage DecodeJPEG(const QByteArray &bytes, TJPEGScale scale)
{
    QImage image;
    DecodeJPEG(bytes, scale, image);
    return image;
}

void DecodeJPEG(const QByteArray &bytes, TJPEGScale scale, QImage &target)
{
    DecodeJPEG(bytes, scale, target, nullptr);
}

void DecodeJPEG(const QByteArray &bytes, TJPEGScale scale, QImage &target, TJPEGRowSink *sink)
{
    if (bytes.isEmpty()) {
        target = QImage();
        return;
    }
    DecodeJob job{};
    setUp(job, bytes, static_cast<int>(scale), false);
    decodeInto(job, target, sink);
}

namespace {

void setUp(DecodeJob &job, TJPEGByteSource &source, int scaleDenom, bool headerOnly)
{
    job.data = nullptr;
    job.size = static_cast<unsigned long>(source.Size());
    job.stream = &source;
    job.scaleDenom = scaleDenom;
    job.headerOnly = headerOnly;
    job.allocate = allocateImage;
    job.prepareFresh = prepareImage;
}

} // namespace

TJPEGHeader ReadJPEGHeader(TJPEGByteSource &source)
{
    if (source.Size() <= 0)
        return {};
    DecodeJob job{};
    setUp(job, source, 1, true);
    if (!runDecoder(job))
        throw EJPEGError(job.errors.message);
    return job.header;
}

void DecodeJPEG(TJPEGByteSource &source, TJPEGScale scale, QImage &target, TJPEGRowSink *sink)
{
    if (source.Size() <= 0) {
        target = QImage();
        return;
    }
    DecodeJob job{};
    setUp(job, source, static_cast<int>(scale), false);
    decodeInto(job, target, sink);
}

QImage DecodeStoredJPEG(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The program lacks its stored picture " + path.toStdString() + ".");
    return DecodeJPEG(file.readAll());
}

} // namespace platform
