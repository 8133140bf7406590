/*
 * Drives timer events from one single-shot QTimer per list, armed for the earliest due event; Poll
 * fires what is due and re-arms the timer. Each event keeps an absolute due time on the list's
 * clock, and a registry of living lists is kept for the manual clock, which rebases them.
 */
#include "platform/ui/TimerList.h"

#include "platform/system/EInvalidIndex.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ManualTimerClock.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

std::vector<TRxTimerList *> &Registry()
{
    static std::vector<TRxTimerList *> lists;
    return lists;
}

} // namespace

qint64 TRxTimerList::RealNow()
{
    // Started on first use, so real time counts milliseconds from the first call.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// --- TRxTimerEvent ----------------------------------------------------------

TRxTimerEvent::TRxTimerEvent(TRxTimerList *list) : QObject(list), list_(list) {}

void TRxTimerEvent::SetInterval(int ms)
{
    interval_ = std::max(0, ms);
    if (enabled_)
        list_->Schedule(this);
}

void TRxTimerEvent::SetEnabled(bool on)
{
    // Re-enabling restarts the full interval from now; disabling only re-arms the list's timer for
    // the remaining events.
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on)
        list_->Schedule(this);
    else
        list_->Reschedule();
}

void TRxTimerEvent::Trigger()
{
    // A cycled event counts its next interval from when it fired, not from when it was due, so a
    // late firing also pushes the later ones back.
    if (!cycled_)
        enabled_ = false; // once only
    else
        due_ = TRxTimerList::Now() + interval_;
    FireGuarded(OnTimer, this);
}

// --- TRxTimerList -----------------------------------------------------------

TRxTimerList::TRxTimerList(QObject *parent) : QObject(parent)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TRxTimerList::Poll);
    Registry().push_back(this);
}

TRxTimerList::~TRxTimerList()
{
    auto &lists = Registry();
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

const std::vector<TRxTimerList *> &TRxTimerList::Lists()
{
    return Registry();
}

qint64 TRxTimerList::Now()
{
    if (ManualTimerClock *clock = ManualTimerClock::Current())
        return clock->Now();
    return RealNow();
}

TRxTimerEvent *TRxTimerList::Add()
{
    auto *event = new TRxTimerEvent(this);
    events_.push_back(event);
    Schedule(event);
    return event;
}

TRxTimerEvent *TRxTimerList::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EInvalidIndex();
    return events_[static_cast<size_t>(index)];
}

void TRxTimerList::SetActive(bool on)
{
    if (on == active_)
        return;
    active_ = on;
    if (on) {
        // Activation starts every event's full interval anew, enabled or not.
        const qint64 now = Now();
        for (TRxTimerEvent *event : events_)
            event->due_ = now + event->interval_;
    }
    Reschedule();
}

void TRxTimerList::Schedule(TRxTimerEvent *event)
{
    event->due_ = Now() + event->interval_;
    Reschedule();
}

void TRxTimerList::Poll()
{
    if (!active_)
        return;
    const qint64 now = Now();
    // A handler may change the list; walk a copy of the due events.
    std::vector<TRxTimerEvent *> due;
    for (TRxTimerEvent *event : events_)
        if (event->enabled_ && event->due_ <= now)
            due.push_back(event);
    for (TRxTimerEvent *event : due) {
        // An earlier handler may have deactivated the list or disabled this event.
        if (!active_ || !event->enabled_)
            continue;
        event->Trigger();
    }
    Reschedule();
}

void TRxTimerList::Reschedule()
{
    timer_.stop();
    // No real timer is armed while a manual clock exists.
    if (!active_ || ManualTimerClock::Current())
        return;
    qint64 next = std::numeric_limits<qint64>::max();
    for (const TRxTimerEvent *event : events_)
        if (event->enabled_)
            next = std::min(next, event->due_);
    if (next == std::numeric_limits<qint64>::max())
        return;
    // Overdue events get a zero wait, so an event due at 1500 fires at once when now is 1600.
    // Waits beyond the int range are capped, and the next Poll re-arms the timer.
    const qint64 wait = std::max<qint64>(0, next - Now());
    timer_.start(static_cast<int>(std::min<qint64>(wait, std::numeric_limits<int>::max())));
}

void TRxTimerList::Rebase(qint64 oldNow, qint64 newNow)
{
    // Keeps each event's remaining wait: an event due at 1500, with old now 1000 and new now 5000,
    // becomes due at 5500.
    for (TRxTimerEvent *event : events_)
        event->due_ = newNow + (event->due_ - oldNow);
}

} // namespace platform
