#pragma once
// Key events as a desktop delivers them, for window tests: each carries its
// own time stamp, and the manual timer clock moves on as the events would
// arrive. A held key comes as a press, then pairs of release and press
// stamped alike (Qt marks them auto-repeat only sometimes), then the last
// release.

#include "platform/ui/HeldKeyRelease.h"
#include "platform/ui/ManualTimerClock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace keyseq {

// The auto-repeat delay and period of a desktop's keyboard.
inline constexpr int kRepeatDelayMs = 500;
inline constexpr int kRepeatPeriodMs = 33;

// Moves the manual clock on (the fixtures hold one).
inline void Wait(int ms)
{
    if (platform::ManualTimerClock *clock = platform::ManualTimerClock::Current())
        clock->Advance(ms);
}

// Sends one key event stamped `time` (ms) to `to`, as the desktop would.
inline void Send(QWidget *to, QEvent::Type type, Qt::Key key, unsigned long long time,
                 bool autoRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    event.setTimestamp(time);
    QApplication::sendEvent(to, &event);
}

// How the pairs of a held key arrive.
enum class Pairs {
    Marked,    // Qt saw the press behind the release: both marked auto-repeat
    Unmarked,  // the press came later: neither marked, both stamped alike
    StampedApart, // neither marked, the press stamped and arriving 2 ms later
};

// Holds `key` down for `repeats` repeat periods after the repeat delay,
// starting at `time`; then lets the key's release be judged. Returns the time
// after the last release.
inline unsigned long long Hold(QWidget *to, Qt::Key key, unsigned long long time, int repeats,
                               Pairs pairs)
{
    Send(to, QEvent::KeyPress, key, time);
    Wait(kRepeatDelayMs);
    time += kRepeatDelayMs;
    for (int i = 0; i < repeats; ++i) {
        const bool marked = pairs == Pairs::Marked;
        Send(to, QEvent::KeyRelease, key, time, marked);
        const int apart = pairs == Pairs::StampedApart ? 2 : 0;
        Wait(apart);
        Send(to, QEvent::KeyPress, key, time + apart, marked);
        Wait(kRepeatPeriodMs - apart);
        time += kRepeatPeriodMs;
    }
    Send(to, QEvent::KeyRelease, key, time);
    Wait(platform::HeldKeyRelease::kDelayMs);
    return time + platform::HeldKeyRelease::kDelayMs;
}

// A press and a release 80 ms later, the release judged.
inline unsigned long long Tap(QWidget *to, Qt::Key key, unsigned long long time,
                              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Send(to, QEvent::KeyPress, key, time, false, modifiers);
    Wait(80);
    Send(to, QEvent::KeyRelease, key, time + 80, false, modifiers);
    Wait(platform::HeldKeyRelease::kDelayMs);
    return time + 80 + platform::HeldKeyRelease::kDelayMs;
}

} // namespace keyseq
