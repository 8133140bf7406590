/*
 * Encodes a QImage to JPEG bytes with libjpeg. EncodeJPEG converts the picture to 8-bit greyscale
 * or BGR and fills a plain EncodeJob, and runEncoder drives the compressor into a buffer that
 * libjpeg allocates. A libjpeg error longjmps back to runEncoder's setjmp, which destroys the
 * compressor and returns false, and EncodeJPEG then throws EJPEGError with the stored message.
 * EncodeJPEG frees the output buffer on both paths.
 */
#include "platform/jpeg/JPEGEncoder.h"

#include "platform/jpeg/EJPEGError.h"
#include "platform/jpeg/JPEGErrorManager.h"

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>

namespace platform {

namespace {

// Plain C state in the caller's frame; see runDecoder in JPEGDecoder.cpp.
struct EncodeJob {
    const unsigned char *bits;
    qsizetype stride;
    int width;
    int height;
    bool grayscale;
    bool progressive;
    int quality;
    unsigned char *out; // malloc'ed by libjpeg's memory destination
    unsigned long outSize;
    jpeg_compress_struct cinfo;
    jpeg_detail::ErrorManager errors;
};

// The one function with a setjmp; the compressor is destroyed on every path.
// The caller frees job.out either way.
bool runEncoder(EncodeJob &job) noexcept
{
    // The struct is zeroed before anything else, so jpeg_destroy_compress after an early jump sees
    // a well-defined object.
    std::memset(&job.cinfo, 0, sizeof job.cinfo);
    job.cinfo.err = jpeg_detail::InstallErrorManager(job.errors);
    if (setjmp(job.errors.jump)) {
        jpeg_destroy_compress(&job.cinfo);
        return false;
    }
    jpeg_create_compress(&job.cinfo);
    j_compress_ptr cinfo = &job.cinfo;
    jpeg_mem_dest(cinfo, &job.out, &job.outSize);
    cinfo->image_width = JDIMENSION(job.width);
    cinfo->image_height = JDIMENSION(job.height);
    cinfo->input_components = job.grayscale ? 1 : 3;
    // JCS_EXT_BGR takes bytes in Format_BGR888's order (blue, green, red), so no byte swapping is
    // needed.
    cinfo->in_color_space = job.grayscale ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, job.quality, TRUE);
    cinfo->dct_method = JDCT_ISLOW;
    if (job.progressive)
        jpeg_simple_progression(cinfo);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        // Rows are stepped by bytesPerLine, not width times components, because QImage pads each
        // row. For example, 10 BGR pixels are 30 bytes, in a 32-byte line.
        JSAMPROW row = const_cast<JSAMPROW>(job.bits + qsizetype(cinfo->next_scanline) * job.stride);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

} // namespace

QByteArray EncodeJPEG(const QImage &image, const TJPEGEncodeOptions &options)
{
    if (image.isNull())
        throw EJPEGError("Cannot write an empty picture as JPEG");
    const QImage::Format format =
        options.grayscale ? QImage::Format_Grayscale8 : QImage::Format_BGR888;
    // A picture already in the wanted format is used as it is; a failed conversion gives a null
    // image.
    const QImage pixels = image.format() == format ? image : image.convertToFormat(format);
    if (pixels.isNull())
        throw EJPEGError("Not enough memory for the JPEG picture");

    EncodeJob job{};
    job.bits = pixels.constBits();
    job.stride = pixels.bytesPerLine();
    job.width = pixels.width();
    job.height = pixels.height();
    job.grayscale = options.grayscale;
    job.progressive = options.progressive;
    // Out-of-range qualities are pulled in, so 0 becomes 1 and 150 becomes 100.
    job.quality = std::clamp(options.quality, 1, 100);
    const bool ok = runEncoder(job);
    const auto release = [](unsigned char *p) { std::free(p); };
    // The buffer is owned from here on, whether or not encoding succeeded.
    const std::unique_ptr<unsigned char, decltype(release)> owned(job.out, release);
    if (!ok)
        throw EJPEGError(job.errors.message);
    // The bytes are copied before `owned` frees the buffer at scope exit.
    return QByteArray(reinterpret_cast<const char *>(job.out), qsizetype(job.outSize));
}

} // namespace platform
