#include "platform/jpeg/JPEGErrorManager.h"

#include <cstring>

#include <jerror.h>

namespace platform::jpeg_detail {

namespace {

ErrorManager &managerOf(j_common_ptr cinfo)
{
    // `pub` is the first member, so the library's pointer is ours.
    return *reinterpret_cast<ErrorManager *>(cinfo->err);
}

[[noreturn]] void exitWithLibraryMessage(j_common_ptr cinfo)
{
    ErrorManager &m = managerOf(cinfo);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    std::snprintf(m.message, sizeof m.message, "%s", text);
    std::longjmp(m.jump, 1);
}

// Data that stops early at a restart marker, or at bytes that only look like
// a marker (no marker has a code below 0xC0 but the restart markers), is the
// mark of damage: the decoder lost its place, and picks up again at the next
// interval or marker. Tolerated a few times in a picture (once, and once more
// for every sixteen restart intervals of the scan where it first happens),
// not for a picture whose data is mostly missing.
bool toleratedDamage(j_common_ptr common)
{
    const auto *cinfo = reinterpret_cast<j_decompress_ptr>(common);
    const int marker = cinfo->unread_marker;
    const bool restart = marker >= 0xD0 && marker <= 0xD7;
    if (!restart && marker >= 0xC0)
        return false; // a real marker: the scan's data has ended
    ErrorManager &m = managerOf(common);
    if (m.allowedEarlyEnds == 0) {
        const long long mcus = static_cast<long long>(cinfo->MCUs_per_row) * cinfo->MCU_rows_in_scan;
        const long long intervals =
            cinfo->restart_interval ? (mcus + cinfo->restart_interval - 1) / cinfo->restart_interval : 1;
        m.allowedEarlyEnds = 1 + intervals / 16;
    }
    return ++m.earlyEnds <= m.allowedEarlyEnds;
}

void emitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace messages
    // Data that cannot carry the picture is an error for us, where libjpeg
    // would pad it with grey and report success: the file ends early, a
    // scan's data ends before its blocks do, or a scan sends again what was
    // sent (a repeated scan multiplies the work for nothing). Other damage
    // inside data that runs to its end (a bad code, a lost restart marker,
    // stray bytes before a marker) stays a warning, and the picture shows.
    int code = cinfo->err->msg_code;
    if (code == JWRN_HIT_MARKER && cinfo->is_decompressor && toleratedDamage(cinfo))
        code = 0;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_BOGUS_PROGRESSION)
        exitWithLibraryMessage(cinfo);
    ++cinfo->err->num_warnings;
}

void outputMessage(j_common_ptr) {} // nothing goes to stderr

} // namespace

jpeg_error_mgr *InstallErrorManager(ErrorManager &manager)
{
    std::memset(&manager, 0, sizeof manager);
    jpeg_std_error(&manager.pub);
    manager.pub.error_exit = exitWithLibraryMessage;
    manager.pub.emit_message = emitMessage;
    manager.pub.output_message = outputMessage;
    return &manager.pub;
}

void FailWith(j_common_ptr cinfo, const char *message)
{
    ErrorManager &m = managerOf(cinfo);
    std::snprintf(m.message, sizeof m.message, "%s", message);
    std::longjmp(m.jump, 1);
}

} // namespace platform::jpeg_detail
