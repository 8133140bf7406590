/*
 * Registers the one live instance in g_clock. On creation and on destruction it shifts every timer
 * list between real time and manual time and reschedules it. Advance moves manual time on and
 * polls each list that still exists.
 */
#include "platform/ui/ManualTimerClock.h"

#include "platform/ui/TimerList.h"

#include <algorithm>

namespace platform {

namespace {
ManualTimerClock *g_clock = nullptr;
}

ManualTimerClock::ManualTimerClock()
{
    const qint64 real = TRxTimerList::RealNow();
    g_clock = this;
    for (TRxTimerList *list : TRxTimerList::Lists()) {
        // The lists' times move from the real clock onto manual time, which starts at 0.
        list->Rebase(real, now_);
        list->Reschedule();
    }
}

ManualTimerClock::~ManualTimerClock()
{
    g_clock = nullptr;
    const qint64 real = TRxTimerList::RealNow();
    for (TRxTimerList *list : TRxTimerList::Lists()) {
        list->Rebase(now_, real);
        list->Reschedule();
    }
}

ManualTimerClock *ManualTimerClock::Current()
{
    return g_clock;
}

void ManualTimerClock::Advance(int ms)
{
    // Negative steps count as 0, so the time never goes back.
    now_ += std::max(0, ms);
    const std::vector<TRxTimerList *> lists = TRxTimerList::Lists(); // a copy
    for (TRxTimerList *list : lists) {
        // A handler may destroy later lists.
        const auto &living = TRxTimerList::Lists();
        if (std::find(living.begin(), living.end(), list) != living.end())
            list->Poll();
    }
}

} // namespace platform
