/*
 * Builds JPEG streams for the decoder tests by calling libjpeg directly, and offers helpers that
 * read or alter such streams. Every encoder goes through Compress, which applies libjpeg's
 * defaults, then a configure callback, then writes each row a row callback gives. So the fixtures
 * differ only in their settings and their row source. ReferenceDecode decodes through libjpeg into
 * the same formats the decoder under test produces, so the two results can be compared byte for
 * byte. The remaining helpers patch a frame header, find the scan data, pad with comment segments,
 * or capture a decoder's error message.
 */
#include "JPEGFixtures.h"

#include "platform/jpeg/EJPEGError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace platform::testing {

// Byte 0 (blue) follows a sine of x, byte 1 (green) ramps 0 to 255 across, and byte 2 (red) ramps
// down the picture plus 60 on every other 4 x 4 square; std::max keeps a width or height of 1 from
// dividing by zero.
QImage TestPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            row[3 * x + 0] = uchar(128 + 100 * std::sin(x * 0.05));
            row[3 * x + 1] = uchar((x * 255) / std::max(1, width - 1));
            // The red value stays below 190 + 60 = 250, since y * 190 / height is under 190 for
            // every row.
            row[3 * x + 2] = uchar(((x / 4 + y / 4) % 2) * 60 + (y * 190) / std::max(1, height));
        }
    }
    return image;
}

// Finds the first SOF0, SOF1 or SOF2 marker after the SOI. Two length bytes and one precision byte
// follow the marker, then the height and width, each as two big-endian bytes at i+5 to i+8; i + 8
// < size keeps all four in range.
QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height)
{
    for (qsizetype i = 2; i + 8 < jpeg.size(); ++i) {
        const auto m = uchar(jpeg[i + 1]);
        if (uchar(jpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC1 || m == 0xC2)) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            return jpeg;
        }
    }
    std::abort(); // no frame header: the fixture itself is wrong
}

namespace {

// Encodes `height` rows of `components` samples in `space` at `quality`;
// `configure` runs after the defaults, `rowAt(y)` gives row y. A fixture
// libjpeg refuses ends the test run (its default error exit).
template <typename Configure, typename RowAt>
QByteArray Compress(int width, int height, int components, J_COLOR_SPACE space, int quality,
                    Configure configure, RowAt rowAt)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // libjpeg's standard error manager is used without a custom exit.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output buffer and sets out and size when compression finishes; the
    // bytes are copied below before the buffer is freed.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on in_color_space, so they are set after it, and configure runs after
    // them so its changes are not overwritten.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    configure(cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // Writes one row per call, taking each row from rowAt at next_scanline.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = rowAt(int(cinfo.next_scanline));
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// Writes `picture` through libjpeg; `configure` runs after the defaults.
template <typename Configure>
QByteArray WriteThroughLibjpeg(const QImage &picture, bool grey, Configure configure)
{
    // A colour picture is passed unconverted as JCS_EXT_BGR rows, so it must already be
    // Format_BGR888, as TestPicture makes.
    const QImage source = grey ? picture.convertToFormat(QImage::Format_Grayscale8) : picture;
    return Compress(picture.width(), picture.height(), grey ? 1 : 3,
                    grey ? JCS_GRAYSCALE : JCS_EXT_BGR, 85, configure,
                    [&](int y) { return const_cast<uchar *>(source.constScanLine(y)); });
}

} // namespace

QByteArray CmykJPEG(int width, int height, const unsigned char cmyk[4])
{
    // A single row, handed out for every line, so the whole picture is one ink colour.
    std::vector<unsigned char> row(size_t(4 * width));
    for (int x = 0; x < width; ++x)
        for (int k = 0; k < 4; ++k)
            row[size_t(4 * x + k)] = uchar(255 - cmyk[k]);
    return Compress(width, height, 4, JCS_CMYK, 95, [](jpeg_compress_struct &) {},
                    [&](int) { return row.data(); });
}

QByteArray ScriptedJPEG(const QImage &picture, bool grey, const std::vector<TestScan> &scans)
{
    std::vector<jpeg_scan_info> script;
    for (const TestScan &s : scans) {
        // Value-initialised, so component slots a scan does not use stay zero.
        jpeg_scan_info info{};
        info.comps_in_scan = int(s.components.size());
        for (size_t i = 0; i < s.components.size(); ++i)
            info.component_index[i] = s.components[i];
        info.Ss = s.Ss;
        info.Se = s.Se;
        info.Ah = s.Ah;
        info.Al = s.Al;
        script.push_back(info);
    }
    return WriteThroughLibjpeg(picture, grey, [&](jpeg_compress_struct &cinfo) {
        // The script vector is only pointed to, and it lives until compression ends inside this
        // call.
        cinfo.scan_info = script.data();
        cinfo.num_scans = int(script.size());
    });
}

QByteArray LargeJPEG(int width, int height, bool progressive, bool fullColour)
{
    // Rows of TestPicture's texture, repeated every 64 rows.
    const QImage band = TestPicture(width, 64);
    return Compress(
        width, height, 3, JCS_EXT_BGR, 85,
        [&](jpeg_compress_struct &cinfo) {
            // Setting the first component to 1 x 1 sampling, like the chroma components, gives
            // 4:4:4 instead of the default 4:2:0.
            if (fullColour)
                cinfo.comp_info[0].h_samp_factor = cinfo.comp_info[0].v_samp_factor = 1;
            if (progressive)
                jpeg_simple_progression(&cinfo);
        },
        [&](int y) { return const_cast<uchar *>(band.constScanLine(y % 64)); });
}

QByteArray SampledJPEG(int width, int height, int components, int hSamp, int vSamp)
{
    const QImage colour = TestPicture(width, 64);
    const QImage band = components == 1 ? colour.convertToFormat(QImage::Format_Grayscale8) : colour;
    return Compress(
        width, height, components, components == 1 ? JCS_GRAYSCALE : JCS_EXT_BGR, 85,
        [&](jpeg_compress_struct &cinfo) {
            // Only the first component's sampling factors change; the others keep libjpeg's
            // defaults.
            cinfo.comp_info[0].h_samp_factor = hSamp;
            cinfo.comp_info[0].v_samp_factor = vSamp;
        },
        [&](int y) { return const_cast<uchar *>(band.constScanLine(y % 64)); });
}

QImage ReferenceDecode(const QByteArray &jpeg)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    // Warnings are dropped, while errors still end the run through the standard error exit.
    err.emit_message = [](j_common_ptr, int) {};
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    const bool grey = cinfo.num_components == 1;
    cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    // The integer DCT and smooth upsampling are set here rather than left to libjpeg's defaults.
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&cinfo);
    QImage out(int(cinfo.output_width), int(cinfo.output_height),
               grey ? QImage::Format_Grayscale8 : QImage::Format_BGR888);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_destroy_decompress(&cinfo);
    return out;
}

// Returns the message of an EJPEGError, or an empty string if decode returns normally; other
// exceptions pass through.
std::string JPEGErrorOf(const std::function<void()> &decode)
{
    try {
        decode();
    } catch (const EJPEGError &e) {
        return e.what();
    }
    return {};
}

QByteArray RestartJPEG(const QImage &picture, int rows)
{
    return WriteThroughLibjpeg(picture, false, [&](jpeg_compress_struct &cinfo) {
        // Writes a restart marker after every `rows` rows of MCUs.
        cinfo.restart_in_rows = rows;
    });
}

// Gives, for each scan, the offset of its SOS marker and of the marker that ends its data.
QList<QPair<qsizetype, qsizetype>> ScanSegments(const QByteArray &jpeg)
{
    QList<QPair<qsizetype, qsizetype>> scans;
    qsizetype from = 0;
    for (;;) {
        const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2), from);
        if (sos < 0)
            return scans;
        qsizetype end = sos + 2;
        while (end + 1 < jpeg.size()) {
            const auto m = uchar(jpeg[end + 1]);
            // Skips stuffed FF 00, fill bytes FF FF and restart markers D0 to D7, which all belong
            // inside the entropy-coded data.
            if (uchar(jpeg[end]) == 0xFF && m != 0 && m != 0xFF && (m < 0xD0 || m > 0xD7))
                break;
            ++end;
        }
        scans.append({sos, end});
        from = end;
    }
}

QByteArray PaddedTo(const QByteArray &jpeg, qsizetype size)
{
    QByteArray padding;
    while (jpeg.size() + padding.size() < size) {
        // n is at most 65533, so the length field n + 2, which counts itself, never exceeds 65535;
        // jpeg at 1000 bytes with size 1010 gives n = 10 and a 14-byte segment, 1014 bytes in all.
        const int n = int(std::min<qsizetype>(65533, size - jpeg.size() - padding.size()));
        padding += QByteArray("\xFF\xFE", 2);
        padding += char((n + 2) >> 8);
        padding += char((n + 2) & 0xFF);
        padding += QByteArray(n, 'c');
    }
    // The padding goes after the first two bytes, so the SOI marker stays first.
    return jpeg.left(2) + padding + jpeg.mid(2);
}

} // namespace platform::testing
