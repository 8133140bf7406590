#pragma once
// The timer list (TRxTimerList): a set of TRxTimerEvent that run while the
// list is Active. Activating an active list changes nothing; deactivating
// stops every event where it is. Time comes from the real clock, or from a
// ManualTimerClock while one exists (tests advance it by hand).

#include "platform/ui/TimerEvent.h"

#include <QObject>
#include <QTimer>

#include <vector>

namespace platform {

class TRxTimerList : public QObject {
    Q_OBJECT
public:
    explicit TRxTimerList(QObject *parent = nullptr);
    ~TRxTimerList() override;

    // A new event (Interval 1000, Cycled, Enabled), owned by the list.
    TRxTimerEvent *Add();
    int Count() const { return static_cast<int>(events_.size()); }
    TRxTimerEvent *Item(int index) const; // throws EInvalidIndex

    bool Active() const { return active_; }
    void SetActive(bool on);

    // Fires the events that are due now.
    void Poll();

    // The clock's current time in milliseconds.
    static qint64 Now();
    // Every living list, for the manual clock.
    static const std::vector<TRxTimerList *> &Lists();

private:
    friend class TRxTimerEvent;
    friend class ManualTimerClock;
    void Schedule(TRxTimerEvent *event);
    void Reschedule();
    void Rebase(qint64 oldNow, qint64 newNow);
    static qint64 RealNow();

    std::vector<TRxTimerEvent *> events_;
    bool active_ = false;
    QTimer timer_;
};

} // namespace platform
