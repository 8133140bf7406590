/*
 * Installs itself as the metrics service when built and puts back the previous one when destroyed,
 * so fakes nest.
 */
#include "platform/system/FakeScreenMetrics.h"

namespace platform {

FakeScreenMetrics::FakeScreenMetrics() : previous_(SetScreenMetricsService(this)) {}

FakeScreenMetrics::~FakeScreenMetrics()
{
    SetScreenMetricsService(previous_);
}

} // namespace platform
