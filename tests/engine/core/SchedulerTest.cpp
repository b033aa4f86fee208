/*
 * Steps a Scheduler by hand with chosen time spans and checks how often and in what order its
 * callbacks run.
 */
#include "engine/core/Scheduler.h"

#include <gmock/gmock.h>

#include <string>

namespace engine {
namespace {

TEST(SchedulerTest, ARepeatingTimerDoesNotDriftAndDoesNotCatchUpAfterAStall) {
    Scheduler scheduler;
    int runs = 0;
    scheduler.schedule(nullptr, 1, [&](float) { ++runs; });
    for (int step = 0; step < 100; ++step)
        scheduler.update(0.3f);
    // 100 steps of 0.3 make 30 seconds. If the remainder were dropped at each run, the timer would
    // fire on every fourth step, 25 times.
    EXPECT_EQ(runs, 30);

    // Ten intervals pass in one step but give one run.
    scheduler.update(10);
    scheduler.update(0.3f);
    EXPECT_EQ(runs, 31);
}

TEST(SchedulerTest, CallbacksMayAddAndRemoveTimers) {
    Scheduler scheduler;
    std::string trace;
    const int owner = 0;
    scheduler.schedule(&owner, Scheduler::kEveryStep, [&](float) {
        // This removes the timer whose callback is running, so the callback must outlive its own
        // entry.
        scheduler.unscheduleAll(&owner);
        scheduler.scheduleOnce(nullptr, 0, [&] { trace += "new "; });
        trace += "first ";
    });
    scheduler.scheduleOnce(&owner, 0, [&] { trace += "removed "; });

    scheduler.update(1);
    EXPECT_EQ(trace, "first ");
    scheduler.update(1);
    scheduler.update(1);
    EXPECT_EQ(trace, "first new ");
}

} // namespace
} // namespace engine
