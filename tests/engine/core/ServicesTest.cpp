/*
 * Covers the small services that the rest of the engine leans on: notifications, log and message
 * box observers, the clock and the queue of work for the frame loop. Observers live as long as
 * their Subscription, and posted work waits until runPostedWork is called.
 */
#include "engine/core/Clock.h"
#include "engine/core/FrameQueue.h"
#include "engine/core/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/Notifications.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

TEST(NotificationsTest, ObserversMayComeAndGoDuringAPost) {
    std::string trace;
    Subscription first, second, late;
    // While it runs, this observer drops itself, drops the one after it and adds a third. It uses
    // trace after its own reset, so its closure has to survive until it returns. The late observer
    // first hears the next post.
    first = observeNotification("bell", [&] {
        first.reset();
        second.reset();
        late = observeNotification("bell", [&] { trace += "late "; });
        trace += "first ";
    });
    second = observeNotification("bell", [&] { trace += "second "; });

    postNotification("bell");
    postNotification("whistle");
    EXPECT_EQ(trace, "first ");
    postNotification("bell");
    EXPECT_EQ(trace, "first late ");
}

TEST(MessageBoxTest, IsLoggedAndObservedAndReturns) {
    std::vector<std::string> seen;
    const Subscription lines = observeLog([&](LogLevel, std::string_view text) { seen.emplace_back(text); });
    const Subscription boxes = observeMessageBoxes([&](std::string_view title, auto) { seen.emplace_back(title); });
    // Braces and percent signs must come through as they are, so the text may not be used as a
    // format string.
    showMessageBox("Assert error", "a {brace} and 100%s");
    EXPECT_THAT(seen, ElementsAre("Assert error: a {brace} and 100%s", "Assert error"));
}

TEST(ClockTest, FrozenClocksMoveOnlyWhenAdvancedAndRunOnFromThere) {
    Clock::freeze(5000ms);
    const Clock::Duration start = Clock::steadyTime();
    Clock::advanceSeconds(3600.02);
    // 5,000 ms and 3,600.02 s make 3,605,020 ms.
    EXPECT_EQ(Clock::wallMilliseconds(), 3'605'020);
    EXPECT_EQ(Clock::steadyTime() - start, 3'600'020ms);

    Clock::unfreeze();
    // Real time runs again from the advanced value, so the difference can only be bounded from
    // below.
    EXPECT_GE(Clock::steadyTime() - start, 3'600'020ms);
}

TEST(FrameQueueTest, WorkRunsInOrderAndWhatItPostsWaitsForTheNextFrame) {
    std::vector<int> order;
    // The work is posted from another thread, and the join makes sure that both items are queued
    // before the first run.
    std::thread([&] {
        postToFrameLoop([&] {
            order.push_back(1);
            postToFrameLoop([&] { order.push_back(3); });
        });
        postToFrameLoop([&] { order.push_back(2); });
    }).join();

    runPostedWork();
    EXPECT_THAT(order, ElementsAre(1, 2));
    runPostedWork();
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

} // namespace
} // namespace engine
