/*
 * Tests a list of timer events that fire only while the list is active. Most tests use a manual
 * clock, so time moves only through Advance, which fires whatever is due. The last test uses the
 * real clock.
 */
#include "platform/system/ApplicationScope.h"
#include "platform/system/MessageBoxRecorder.h"
#include "platform/ui/ManualTimerClock.h"
#include "platform/ui/TimerList.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace platform;

TEST(TimerList, OneShotFiresOnceAfterItsIntervalFromTheFirstActivation)
{
    ManualTimerClock clock;
    TRxTimerList list;
    TRxTimerEvent *go = list.Add();
    go->SetCycled(false);
    int fired = 0;
    go->OnTimer = [&](QObject *) { ++fired; };

    clock.Advance(5000);
    EXPECT_EQ(fired, 0) << "an inactive list fires nothing";
    list.SetActive(true);
    // 600 + 399 = 999 ms after activation is not yet enough. The one-shot fires at 1000 ms, the
    // interval used when none is set, counted from the first activation.
    clock.Advance(600);
    list.SetActive(true); // active already: the delay does not restart
    clock.Advance(399);
    EXPECT_EQ(fired, 0);
    clock.Advance(1);
    EXPECT_EQ(fired, 1);
    clock.Advance(5000);
    EXPECT_EQ(fired, 1);
    // After firing once, a non-cycled event disables itself.
    EXPECT_FALSE(go->Enabled());
}

TEST(TimerList, InactiveListStopsAndCycledEventsRepeat)
{
    ManualTimerClock clock;
    TRxTimerList list;
    TRxTimerEvent *tick = list.Add();
    tick->SetInterval(100);
    int ticks = 0;
    // Events repeat unless set non-cycled, here one tick per 100 ms.
    tick->OnTimer = [&](QObject *) { ++ticks; };
    list.SetActive(true);
    clock.Advance(100);
    clock.Advance(100);
    EXPECT_EQ(ticks, 2);
    list.SetActive(false);
    clock.Advance(1000);
    EXPECT_EQ(ticks, 2);
}

TEST(TimerList, TriggerFiresNowAndReportsErrors)
{
    ApplicationScope scope;
    MessageBoxRecorder boxes;
    ManualTimerClock clock;
    TRxTimerList list;
    TRxTimerEvent *go = list.Add();
    go->SetCycled(false);
    go->OnTimer = [&](QObject *) {
        // The handler deactivates the list before throwing, so nothing fires later even though the
        // event was fired by hand.
        list.SetActive(false);
        throw std::runtime_error("Invalid index");
    };
    list.SetActive(true);
    // Trigger fires the event at once, and its error goes to the standard box.
    go->Trigger();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Invalid index");
    clock.Advance(2000);
    EXPECT_EQ(boxes.Calls().size(), 1u) << "fired once";
}

TEST(TimerList, RealClockFires)
{
    TRxTimerList list;
    TRxTimerEvent *go = list.Add();
    go->SetCycled(false);
    go->SetInterval(5);
    bool fired = false;
    go->OnTimer = [&](QObject *) { fired = true; };
    list.SetActive(true);
    // With no manual clock installed, the event runs on a real timer, so the test waits up to 5 s
    // for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 5000));
}
