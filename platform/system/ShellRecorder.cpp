/*
 * Installs itself as the shell service on construction, records requests, and restores the
 * previous service on destruction.
 */
#include "platform/system/ShellRecorder.h"

namespace platform {

ShellRecorder::ShellRecorder() : previous_(SetShellService(this)) {}

ShellRecorder::~ShellRecorder()
{
    SetShellService(previous_);
}

int ShellRecorder::Execute(const ShellRequest &request)
{
    requests_.push_back(request);
    return Result;
}

} // namespace platform
