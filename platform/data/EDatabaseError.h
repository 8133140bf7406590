#pragma once
// The data layer's one error type. what() is the message shown to the user;
// it never contains a password.

#include <stdexcept>
#include <string>

#include <QString>

namespace platform {

class EDatabaseError : public std::runtime_error {
public:
    // What went wrong, for callers and tests that must tell the cases apart.
    enum class Reason {
        BadConnectionString, // malformed, no Data Source, or a mode that asks for writing
        UnknownProvider,
        MissingFile,
        LockedFile,          // another connection, in this process or another, holds it
        NotADatabase,        // certainly not a database (empty, wrong size)
        WrongPassword,       // wrong password, or a file that is not a database
        ObjectOpen,          // the operation is not allowed while connected
        DatasetClosed,
        FieldNotFound,
        NotAnInteger,
        Statement,           // the engine refused or failed a statement
    };

    EDatabaseError(Reason reason, const QString &message)
        : std::runtime_error(message.toStdString()), reason_(reason) {}

    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

} // namespace platform
