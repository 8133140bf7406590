#pragma once
// A node or item index outside the list: the tree's "Invalid index" error.

#include <stdexcept>
#include <string>

namespace platform {

class EInvalidIndex : public std::runtime_error {
public:
    EInvalidIndex() : std::runtime_error("Invalid index") {}
    explicit EInvalidIndex(const std::string &message) : std::runtime_error(message) {}
};

} // namespace platform
