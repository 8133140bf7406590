#pragma once
// Test seam for timer lists: while an instance lives, timer lists follow its
// time instead of the real clock, and nothing fires until Advance().
//
//   platform::ManualTimerClock clock;
//   list->SetActive(true);
//   clock.Advance(999);   // nothing yet
//   clock.Advance(1);     // a 1000 ms event fires
//
// Only one may exist at a time.

#include <QtGlobal>

namespace platform {

class ManualTimerClock {
public:
    ManualTimerClock();
    ~ManualTimerClock();
    ManualTimerClock(const ManualTimerClock &) = delete;
    ManualTimerClock &operator=(const ManualTimerClock &) = delete;

    qint64 Now() const { return now_; }
    // Moves time on and fires what became due, list by list.
    void Advance(int ms);

    // The clock in use, or nullptr.
    static ManualTimerClock *Current();

private:
    qint64 now_ = 0;
};

} // namespace platform
