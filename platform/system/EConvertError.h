#pragma once
// A text that is not what a conversion expects, e.g. StrToInt("abc"):
// "'abc' is not a valid integer value".

#include <stdexcept>
#include <string>

namespace platform {

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string &message) : std::runtime_error(message) {}
};

} // namespace platform
