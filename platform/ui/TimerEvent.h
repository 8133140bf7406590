#pragma once
// One event of a timer list (TRxTimerEvent): it fires OnTimer (guarded)
// Interval milliseconds after its list became active, then every Interval
// milliseconds when Cycled, or once when not (it is then disabled).

#include "platform/ui/Events.h"

#include <QObject>

namespace platform {

class TRxTimerList;

class TRxTimerEvent : public QObject {
    Q_OBJECT
public:
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Cycled() const { return cycled_; }
    void SetCycled(bool on) { cycled_ = on; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    TNotifyEvent OnTimer;

    // Fires now, as the timer would: a one-shot event is disabled, then
    // OnTimer runs guarded. Tests use it to skip the wait.
    void Trigger();

private:
    friend class TRxTimerList;
    explicit TRxTimerEvent(TRxTimerList *list);

    TRxTimerList *list_;
    int interval_ = 1000;
    bool cycled_ = true;
    bool enabled_ = true;
    qint64 due_ = 0;
};

} // namespace platform
