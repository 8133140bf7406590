#pragma once
// The JPEG layer's one error type. what() is the decoder's own message (for
// example "Not a JPEG file: starts with 0x47 0x49"), shown to the user as is.

#include <stdexcept>
#include <string>

namespace platform {

class EJPEGError : public std::runtime_error {
public:
    explicit EJPEGError(const std::string &message) : std::runtime_error(message) {}
};

} // namespace platform
