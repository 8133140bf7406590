#pragma once
// JPEG header read and decode through libjpeg(-turbo).
//
// Bitmaps: a colour picture decodes to QImage::Format_BGR888 (3 bytes a pixel,
// blue, green, red in memory: the byte order of a 24-bit Windows DIB, which the
// resampler and the picture code rely on); a greyscale picture decodes to
// QImage::Format_Grayscale8 (1 byte a pixel). CMYK pictures decode to
// Format_BGR888 too. Decoding is always at best quality (accurate integer DCT,
// smooth chroma upsampling).
//
// A picture is outside input, so every call:
//  - refuses, right after the header and before anything large is allocated,
//    a declared size above JPEGMaxPixels, or above JPEGMaxPixelsPerByte
//    pixels for each byte of input (data that cannot carry its size: a
//    complete picture needs a bit or more for each 8 x 8 block);
//  - refuses, there too, a picture sent in several scans (progressive, or
//    one scan per component) whose whole-picture coefficient buffer would
//    pass JPEGMaxCoefficientMemory: such a picture is decoded by passing over
//    that buffer once per scan, at any output scale, so its time and memory
//    follow that buffer, not the output;
//  - caps libjpeg's own working memory at JPEGMaxDecoderMemory;
//  - refuses a stream with more than JPEGMaxScans scans (progressive pictures),
//    and a scan that sends again coefficients already sent;
//  - treats data that ends early as an error, not as a grey-padded picture:
//    the file, or a scan whose data stops before its blocks do.
// Damage inside data that runs to its end (a bad code, a lost restart
// marker, stray bytes) stays a warning, and the picture shows as decoded.
// libjpeg never ends the process: each failure becomes an EJPEGError carrying
// the decoder's message, and the decoder is released on every path.
//
// Empty input is not an error: it reads as 0 x 0 and decodes to a null QImage.
//
// A large picture sent in one scan (a bitmap of 8 MB or more) is decoded by
// the calling thread and a helper thread together (RowSplit.h): the pixels,
// the rows a sink is given and every error are those of a decode on one thread.

#include "platform/jpeg/EJPEGError.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace platform {

// Output scale, through libjpeg's own DCT scaling.
enum class TJPEGScale { jsFullSize = 1, jsHalf = 2, jsQuarter = 4, jsEighth = 8 };

inline constexpr std::int64_t JPEGMaxPixels = 100'000'000;
inline constexpr int JPEGMaxScans = 500;
// Real pictures stay far below: a flat grey one, Huffman-coded with optimised
// tables, carries about 256 pixels a byte.
inline constexpr std::int64_t JPEGMaxPixelsPerByte = 1024;
// The coefficient buffer a picture of several scans keeps whole while it is
// decoded: 128 bytes for each 8 x 8 block of each component. The budget takes
// a 4000 x 3000 progressive picture at full colour resolution (69 MB), or one
// of 27 megapixels with halved colour resolution; a 10000 x 10000 one (300 to
// 600 MB, seconds of work) is refused before anything is decoded.
inline constexpr std::int64_t JPEGMaxCoefficientMemory = 80LL * 1024 * 1024;
// Room for that buffer and libjpeg's small working buffers (a few megabytes
// for the widest accepted picture).
inline constexpr long JPEGMaxDecoderMemory = long(JPEGMaxCoefficientMemory) + 32L * 1024 * 1024;

struct TJPEGHeader {
    int width = 0;          // full size, from the frame header
    int height = 0;
    bool grayscale = false; // one component: decodes to 8 bits a pixel
};

// The size of a picture of `extent` pixels decoded at `scale`: libjpeg rounds up.
int ScaledJPEGExtent(int extent, TJPEGScale scale);

// Reads the header only (no pixel data is decoded). Empty bytes give 0 x 0.
// Throws EJPEGError for bytes that are not a JPEG picture or declare a size
// above the limits.
TJPEGHeader ReadJPEGHeader(const QByteArray &bytes);

// Decodes the whole picture at `scale`. Empty bytes give a null QImage.
// Throws EJPEGError for anything that is not a complete, acceptable picture.
QImage DecodeJPEG(const QByteArray &bytes, TJPEGScale scale = TJPEGScale::jsFullSize);

// The same, into `target`: its pixel buffer is reused when it already has the
// output's size and format and is not shared, so repeated decodes of like
// pictures allocate (and fault in) nothing new. The pages of a new buffer of
// some megabytes are made present by a second thread ahead of the rows
// (PagePrefault.h), so the decoder meets few page faults. Throws as above; after an
// error `target` holds an unspecified picture.
void DecodeJPEG(const QByteArray &bytes, TJPEGScale scale, QImage &target);

// Is given a decode's rows as they are made, for work on them best done while
// they are still in the cache.
class TJPEGRowSink {
public:
    // `count` finished rows of the output from row y, the first at `first`,
    // each `stride` bytes after the one before; rows come in order, each once,
    // one call at a time (from either thread of a shared decode). Not called
    // for CMYK pictures (their rows are converted afterwards). Runs inside the
    // decoder: must not throw.
    virtual void Rows(const uchar *first, qsizetype stride, int y, int count) noexcept = 0;

protected:
    ~TJPEGRowSink() = default;
};

// The same, handing the rows to `sink` (may be null) as they are decoded.
void DecodeJPEG(const QByteArray &bytes, TJPEGScale scale, QImage &target, TJPEGRowSink *sink);

// Bytes that arrive while they are decoded (read and deciphered on another
// thread, say). The decoder takes them in order, waiting for each part.
class TJPEGByteSource {
public:
    // All the bytes the source will give; known before any has arrived.
    virtual qsizetype Size() const = 0;
    // The bytes, at a place that never moves; [0, n) may be read once a
    // WaitFor has returned n.
    virtual const uchar *Data() const = 0;
    // Blocks until more than `count` bytes have arrived, or all have; returns
    // how many have, or -1 once the source has failed (the decode then ends
    // with an EJPEGError, and the source keeps its own error for its owner).
    // Called by the decoding threads (two at once in a shared decode); must
    // not throw.
    virtual qsizetype WaitFor(qsizetype count) noexcept = 0;

protected:
    ~TJPEGByteSource() = default;
};

// The message of the EJPEGError that ends a read from a failed source.
inline constexpr char JPEGSourceFailedMessage[] = "The picture's bytes could not be read";

// ReadJPEGHeader and DecodeJPEG on bytes as they arrive: the same results,
// limits and errors as on the whole bytes (the size limits count Size()).
// The header needs only the bytes up to the first scan.
TJPEGHeader ReadJPEGHeader(TJPEGByteSource &source);
void DecodeJPEG(TJPEGByteSource &source, TJPEGScale scale, QImage &target, TJPEGRowSink *sink);

// A JPEG stored with a program (a Qt resource path such as ":/app/logo.jpg"),
// decoded. Throws std::runtime_error when the program lacks it, EJPEGError
// when it does not decode.
QImage DecodeStoredJPEG(const QString &path);

} // namespace platform
