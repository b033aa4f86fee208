/*
 * Steps the timers, the object ticks and the connection's pulse by hand, without launching a game.
 * The scheduler tests count updates of 0.25 s and note in which one a callback came. The context
 * tests tick objects that destroy each other. The pulse tests freeze the engine's clock and
 * advance it second by second, and NetPulse carries its state from one run to the next within a
 * test.
 */
#include "app/GameContext.h"
#include "app/GameObject.h"
#include "app/NetPulse.h"
#include "app/SchedulerManager.h"
#include "engine/core/Clock.h"
#include "util/TimeUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class SchedulerTest : public testing::Test {
public:
    // Public because the tests are derived classes, which may not name &SchedulerTest::record
    // while it is protected.
    void record(float argument) { m_calls.emplace_back(m_update, argument); }

protected:
    using Calls = std::vector<std::pair<int, float>>; // the update, and the argument

    void run(int updates) {
        for (int i = 0; i < updates; ++i) {
            ++m_update;
            m_timers.update(0.25f);
        }
    }

    SchedulerManager m_timers;
    Calls m_calls;
    int m_update = 0;
};

// A delay of 0.35 s falls due in the second update, at 0.5 s, and an interval of 0.5 s fires in
// updates 1 and 3. The argument is the interval, or 0 for a single shot, or the update's own time
// for kEveryFrame, which ignores its delay.
TEST_F(SchedulerTest, EachKindOfIntervalFiresOnTime) {
    const struct {
        float interval;
        float delay;
        Calls expected;
    } cases[] = {
        {SchedulerManager::kOnce, 0.35f, {{2, 0}}},
        {0, 0, {{1, 0}}},
        {0.5f, 0, {{1, 0.5f}, {3, 0.5f}}},
        {SchedulerManager::kEveryFrame, 9, {{1, 0.25f}, {2, 0.25f}, {3, 0.25f}, {4, 0.25f}}},
    };
    for (const auto& [interval, delay, expected] : cases) {
        m_timers.addSchedule(interval, delay, this, &SchedulerTest::record);
        m_timers.addSchedule(interval, delay, this, &SchedulerTest::record);
        run(4);
        m_timers.unSchedule(this, &SchedulerTest::record);
        // An interval of 0.5 s would be due again in this fifth update. The stopped pair also has
        // to be gone before the next case adds it.
        run(1);
        EXPECT_EQ(std::exchange(m_calls, {}), expected) << interval;
        m_update = 0;
    }
}

// Restarted, the delay would end in update 3 instead of 2. Added again before the next update, the
// stopped pair stays stopped, so eight more updates bring nothing.
TEST_F(SchedulerTest, AListedPairIsNeitherRestartedNorRevived) {
    m_timers.addSchedule(1, 0.5f, this, &SchedulerTest::record);
    run(1);
    m_timers.addSchedule(1, 0.5f, this, &SchedulerTest::record);
    run(1);
    m_timers.unSchedule(this, &SchedulerTest::record);
    m_timers.addSchedule(1, 0, this, &SchedulerTest::record);
    run(8);
    EXPECT_EQ(m_calls, (Calls{{2, 1}}));
}

TEST_F(SchedulerTest, ATimerStoppedEarlierInTheSameUpdateDoesNotFire) {
    Timer victim;
    // Started first, so it runs first in the update in which the other two are due as well.
    const Timer killer = m_timers.start(SchedulerManager::kOnce, 0, [&](float) {
        victim.cancel();
        m_timers.unSchedule(this, &SchedulerTest::record);
    });
    victim = m_timers.start(1, 0, [this](float dt) { record(dt); });
    m_timers.addSchedule(1, 0, this, &SchedulerTest::record);
    EXPECT_TRUE(killer.isRunning());
    run(8);
    EXPECT_THAT(m_calls, IsEmpty());
    EXPECT_FALSE(killer.isRunning());
}

struct Ticked : GameObject {
    Ticked(GameContext& context, std::function<void()> action) : onTick(std::move(action)) {
        context.addObject(this);
        registerUpdate();
    }
    // Runs a copy, since the action may destroy this object and onTick with it.
    void doUpdate(float) override { std::function<void()>{onTick}(); }

    std::function<void()> onTick;
};

// The first object removes the second before its turn and then itself; the third destroys the
// context, so the fourth never ticks.
TEST(GameContext, ATickSurvivesObjectsAndTheContextGoingDuringIt) {
    auto context = std::make_unique<GameContext>();
    std::string ticks;
    Ticked* first = nullptr;
    Ticked* second = nullptr;
    first = new Ticked(*context, [&] {
        ticks += '1';
        context->removeObject(second);
        context->removeObject(first);
    });
    second = new Ticked(*context, [&] { ticks += '2'; });
    new Ticked(*context, [&] {
        ticks += '3';
        context.reset();
    });
    new Ticked(*context, [&] { ticks += '4'; });
    context->gameObjectUpdate(1);
    EXPECT_EQ(ticks, "13");
}

TEST(GameContext, AnObjectThatOthersHoldIsNotTaken) {
    GameContext context;
    GameObject held;
    held.retain();
    context.addObject(&held);
    EXPECT_EQ(held.getOwner(), nullptr);
}

class NetPulseTest : public testing::Test {
protected:
    void SetUp() override { engine::Clock::freeze(); }
    void TearDown() override { engine::Clock::unfreeze(); }

    // The seconds from now at which that thing fell due.
    std::vector<int> run(int seconds, bool NetPulse::Due::*thing) {
        std::vector<int> times;
        for (int second = 1; second <= seconds; ++second) {
            engine::Clock::advanceSeconds(1);
            if (m_pulse.update(1, m_link).*thing) {
                times.push_back(second);
            }
        }
        return times;
    }

    NetPulse m_pulse;
    NetPulse::Link m_link{.loggedIn = true, .hasRole = true, .hasHeroEntity = true};
};

// The pulse falls due at 30 s, and silence is reported 10 s later and then 6 s apart. The late
// reply allows the next pulse at once, which starts its own 10 s.
TEST_F(NetPulseTest, AnUnansweredPulseIsNotRepeatedButWarnedOfUntilTheLateReply) {
    EXPECT_THAT(run(30, &NetPulse::Due::pulse), ElementsAre(30));
    EXPECT_THAT(run(25, &NetPulse::Due::silenceWarning), ElementsAre(10, 16, 22));
    EXPECT_THAT(run(60, &NetPulse::Due::pulse), IsEmpty());

    m_link.lastPulseReply = TimeUtil::getSystemMilliSecond();
    EXPECT_TRUE(m_pulse.update(0, m_link).pulse);
    EXPECT_THAT(run(10, &NetPulse::Due::silenceWarning), ElementsAre(10)) << "that reply does not answer this pulse";
}

TEST_F(NetPulseTest, AReconnectStartsAfreshAndNothingIsSentWithoutARole) {
    run(45, &NetPulse::Due::pulse);
    m_link.loggedIn = false;
    EXPECT_THAT(run(60, &NetPulse::Due::timeSync), IsEmpty());
    m_link = {.loggedIn = true};
    EXPECT_THAT(run(60, &NetPulse::Due::pulse), IsEmpty());
    m_link.hasRole = true;
    // The old pulse is forgotten: a new one falls due 30 s after the role appears, and its warning
    // 10 s later.
    EXPECT_THAT(run(40, &NetPulse::Due::silenceWarning), ElementsAre(40));
}

TEST_F(NetPulseTest, TimeIsSyncedRegularlyAndStaminaOnceAfterEachGain) {
    EXPECT_THAT(run(70, &NetPulse::Due::timeSync), ElementsAre(1, 31, 61));
    // The gain lies 200 s back and the sync comes 300 s after it, so 100 s from now, and not again
    // in the 800 s that remain.
    m_pulse.resetSpTime(TimeUtil::getServerSeconds() - 200);
    EXPECT_THAT(run(900, &NetPulse::Due::staminaSync), ElementsAre(100));
}

} // namespace
