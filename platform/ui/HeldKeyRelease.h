#pragma once
// Tells the release of a key from the releases a held key repeats.
//
// Under X11 a held key arrives as pairs of release and press, and Qt marks
// them auto-repeat only when the press is already queued behind the release.
// So a release is judged by what follows it: a press of the same key at once
// (the events' own times at most kRepeatGapMs apart, or a press Qt marks
// auto-repeat) makes it a repeat, which runs nothing. Any other key event, or
// kDelayMs without one, makes it a real release, whose handler runs then.
// The wait runs on a timer list, so tests drive it with a ManualTimerClock.

#include <QObject>

#include <functional>

namespace platform {

class TRxTimerList;
class TRxTimerEvent;

class HeldKeyRelease final : public QObject {
public:
    // Longer than the gap between a repeat's release and press takes to
    // reach the program, short enough to go unnoticed.
    static constexpr int kDelayMs = 50;
    // Both events of a repeat pair carry the same time; a few ms allow for
    // servers that stamp them apart.
    static constexpr unsigned long long kRepeatGapMs = 5;

    explicit HeldKeyRelease(QObject *parent = nullptr);
    ~HeldKeyRelease() override;

    // A release of `qtKey` at `timestamp` (ms, the event's own clock): `fire`
    // runs once it is judged a real release. A release already waiting runs
    // first.
    void Release(int qtKey, unsigned long long timestamp, std::function<void()> fire);
    // A press. Returns true when it makes the waiting release of the same key
    // a repeat (that release is dropped); any other waiting release runs
    // first.
    bool Press(int qtKey, unsigned long long timestamp, bool autoRepeat);
    // Runs the waiting release now, if there is one.
    void Flush();
    bool Waiting() const { return static_cast<bool>(fire_); }

private:
    TRxTimerList *timers_;
    TRxTimerEvent *delay_;
    int key_ = 0;
    unsigned long long time_ = 0;
    std::function<void()> fire_;
};

} // namespace platform
