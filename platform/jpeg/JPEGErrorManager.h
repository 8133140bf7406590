#pragma once
// Internal to platform/jpeg: the libjpeg error manager whose exit jumps back
// instead of ending the process.
//
// Use: zero the libjpeg object, point its `err` at InstallErrorManager(...),
// then call setjmp(manager.jump) in the same small function that makes every
// libjpeg call, with no C++ object that has a destructor alive across it.
// After a jump, `message` holds the text to raise as EJPEGError.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform::jpeg_detail {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 96];
    // Scan data that stopped early at damage, and how often that may pass.
    long long earlyEnds;
    long long allowedEarlyEnds; // 0 until first needed

};

// Fills `manager` and returns the pointer to store in the object's `err`.
jpeg_error_mgr *InstallErrorManager(ErrorManager &manager);

// Stores a message of our own (a refused picture) and jumps back. Only for use
// inside libjpeg callbacks or the setjmp function itself.
[[noreturn]] void FailWith(j_common_ptr cinfo, const char *message);

} // namespace platform::jpeg_detail
