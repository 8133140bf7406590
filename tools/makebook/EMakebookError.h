#pragma once
// makebook's error: what() is the message for the user, "<file>:<line>: what
// is wrong" for outline faults.

#include <stdexcept>

#include <QString>

namespace makebook {

class EMakebookError : public std::runtime_error {
public:
    explicit EMakebookError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

} // namespace makebook
