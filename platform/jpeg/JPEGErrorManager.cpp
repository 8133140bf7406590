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

void emitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace messages
    // A picture cut short is an error for us: libjpeg would pad it with grey
    // and report success. Other damage (stray bytes, corrupt data) stays a
    // warning, and the picture shows what could be decoded.
    if (cinfo->err->msg_code == JWRN_JPEG_EOF)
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
