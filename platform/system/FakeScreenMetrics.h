#pragma once
// Test seam for screen sizes and the mouse position: while an instance
// lives, the SystemMetrics.h functions answer from its public fields.

#include "platform/system/SystemMetrics.h"

namespace platform {

class FakeScreenMetrics final : public ScreenMetricsService {
public:
    FakeScreenMetrics();
    ~FakeScreenMetrics() override;
    FakeScreenMetrics(const FakeScreenMetrics &) = delete;
    FakeScreenMetrics &operator=(const FakeScreenMetrics &) = delete;

    QSize screen{1280, 1024};
    QSize fullScreenClient{1280, 994};
    QRect workArea{0, 0, 1280, 1024};
    QPoint cursor{0, 0};

    QSize ScreenSize() override { return screen; }
    QSize FullScreenClientSize() override { return fullScreenClient; }
    QRect WorkArea(const QWidget *) override { return workArea; }
    QPoint CursorPos() override { return cursor; }

private:
    ScreenMetricsService *previous_;
};

} // namespace platform
