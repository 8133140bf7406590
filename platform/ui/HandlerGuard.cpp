#include "platform/ui/HandlerGuard.h"

#include "platform/system/Application.h"

namespace platform {

void ShowStandardError(const std::exception &error) noexcept
{
    try {
        Application().ShowException(error);
    } catch (...) {
        // Nothing more can be reported; the event loop must go on.
    }
}

bool RunGuarded(const std::function<void()> &fn) noexcept
{
    try {
        fn();
        return true;
    } catch (const std::exception &e) {
        ShowStandardError(e);
    } catch (...) {
        ShowStandardError(std::runtime_error("Unknown error"));
    }
    return false;
}

} // namespace platform
