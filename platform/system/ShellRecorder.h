#pragma once
// Test seam for the shell: while an instance lives, every ShellExecute() is
// recorded here and answered with Result, and nothing is started.
// Recorders nest: the previous service comes back on destruction.

#include "platform/system/Shell.h"

#include <vector>

namespace platform {

class ShellRecorder final : public ShellService {
public:
    ShellRecorder();
    ~ShellRecorder() override;
    ShellRecorder(const ShellRecorder &) = delete;
    ShellRecorder &operator=(const ShellRecorder &) = delete;

    int Result = SE_OK;
    const std::vector<ShellRequest> &Requests() const { return requests_; }
    void Clear() { requests_.clear(); }

    int Execute(const ShellRequest &request) override;

private:
    ShellService *previous_;
    std::vector<ShellRequest> requests_;
};

} // namespace platform
