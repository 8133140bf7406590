#pragma once
// Pictures made at test time for the JPEG tests.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPair>

#include <functional>
#include <string>
#include <vector>

namespace platform::testing {

// A smooth colour picture with some texture, Format_BGR888.
QImage TestPicture(int width, int height);

// Sets the frame header's declared size without touching anything else.
QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height);

// A CMYK JPEG written straight through libjpeg, with Adobe's inverted values
// as photo tools store them; every pixel is `cmyk` (ink amounts, 0 = none).
QByteArray CmykJPEG(int width, int height, const unsigned char cmyk[4]);

// One scan of a scripted JPEG: components by index, spectral range, and
// successive approximation bits (as libjpeg's jpeg_scan_info).
struct TestScan {
    std::vector<int> components;
    int Ss, Se, Ah, Al;
};

// `picture` (Format_BGR888) written through libjpeg with exactly these scans
// (progressive when any scan is not 0-63 / 0 / 0); greyscale when `grey`.
// Aborts on a script libjpeg refuses: the fixture itself is wrong.
QByteArray ScriptedJPEG(const QImage &picture, bool grey, const std::vector<TestScan> &scans);

// A colour picture of any size written through libjpeg a row at a time (no
// whole bitmap is held), with the texture of TestPicture: progressive or
// baseline, with full colour resolution (4:4:4) or halved both ways (4:2:0).
// The encoder of a progressive picture still holds its whole coefficient
// buffer: 10000 x 10000 at 4:2:0 takes about 300 MB and a second or two.
QByteArray LargeJPEG(int width, int height, bool progressive, bool fullColour);

// A baseline picture of any size with the texture of TestPicture: greyscale
// (components 1) or colour with the luma sampled `hSamp` x `vSamp` times the
// chroma (1 x 1 is 4:4:4, 2 x 1 4:2:2, 1 x 2 4:4:0, 2 x 2 4:2:0).
QByteArray SampledJPEG(int width, int height, int components, int hSamp, int vSamp);

// Plain libjpeg's decode on one thread, as the decoder is set up (accurate
// DCT, smooth upsampling, BGR or grey), warnings passed over.
QImage ReferenceDecode(const QByteArray &jpeg);

// The message of the EJPEGError that `decode` throws; empty when it throws none.
std::string JPEGErrorOf(const std::function<void()> &decode);

// Baseline with a restart marker after every `rows` MCU rows.
QByteArray RestartJPEG(const QImage &picture, int rows);

// [start, end) of each scan: its SOS segment and the data up to the next
// marker that is not a restart marker.
QList<QPair<qsizetype, qsizetype>> ScanSegments(const QByteArray &jpeg);

// Comment segments inserted after the start marker until the file has at
// least `size` bytes.
QByteArray PaddedTo(const QByteArray &jpeg, qsizetype size);

} // namespace platform::testing
