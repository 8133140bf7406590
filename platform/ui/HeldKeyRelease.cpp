#include "platform/ui/HeldKeyRelease.h"

#include "platform/ui/TimerList.h"

namespace platform {

HeldKeyRelease::HeldKeyRelease(QObject *parent) : QObject(parent)
{
    timers_ = new TRxTimerList(this);
    delay_ = timers_->Add();
    delay_->SetCycled(false);
    delay_->SetEnabled(false);
    delay_->SetInterval(kDelayMs);
    delay_->OnTimer = [this](QObject *) { Flush(); };
    timers_->SetActive(true);
}

HeldKeyRelease::~HeldKeyRelease() = default;

void HeldKeyRelease::Release(int qtKey, unsigned long long timestamp, std::function<void()> fire)
{
    Flush();
    key_ = qtKey;
    time_ = timestamp;
    fire_ = std::move(fire);
    // Disabling first restarts the wait from now.
    delay_->SetEnabled(false);
    delay_->SetEnabled(true);
}

bool HeldKeyRelease::Press(int qtKey, unsigned long long timestamp, bool autoRepeat)
{
    if (!fire_)
        return false;
    const unsigned long long gap = timestamp >= time_ ? timestamp - time_ : time_ - timestamp;
    if (qtKey == key_ && (autoRepeat || gap <= kRepeatGapMs)) {
        fire_ = nullptr;
        delay_->SetEnabled(false);
        return true;
    }
    Flush();
    return false;
}

void HeldKeyRelease::Flush()
{
    if (!fire_)
        return;
    delay_->SetEnabled(false);
    // The handler may open a modal window whose loop brings more keys: the
    // waiting release is cleared before it runs.
    const std::function<void()> fire = std::move(fire_);
    fire_ = nullptr;
    fire();
}

} // namespace platform
