#pragma once
// Ends the application object's life in step with the QApplication: on
// destruction it deletes the program's windows, restores the default cursor
// and resets the application object. Declare it after the QApplication
// (programs) or in each test fixture.

namespace platform {

class ApplicationScope {
public:
    ApplicationScope() = default;
    ~ApplicationScope();
    ApplicationScope(const ApplicationScope &) = delete;
    ApplicationScope &operator=(const ApplicationScope &) = delete;
};

} // namespace platform
