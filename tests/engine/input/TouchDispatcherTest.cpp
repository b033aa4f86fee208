/*
 * Sends fingers through the shared TouchDispatcher to listeners that write what they receive into
 * one trace, so that a single string shows who was asked, in what order and how it ended. Targeted
 * delegates are asked about a finger one by one and may claim it; standard delegates get what
 * nobody swallowed. Listeners are not removed by a call in the tests: they leave the dispatcher
 * when they are destroyed.
 */
#include "engine/input/TouchDispatcher.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
namespace {

struct Listener : TouchDelegate {
    Listener(std::string& log, char id, bool claiming) : trace(log), name(id), claims(claiming) {}

    // Writes name, phase and finger, so "av0 " says that finger 0 came down on a. The phases are v
    // for down, ~ for moved, ^ for up and x for cancelled.
    void note(char phase, const Touch& touch) { trace += fmt::format("{}{}{} ", name, phase, touch.id); }

    bool touchBegan(const Touch& touch) override {
        note('v', touch);
        // The hook may destroy this listener, so the answer is copied first and no member is
        // touched after the hook.
        const bool answer = claims;
        // The exchange moves the hook into a temporary, which lives on if the listener dies while
        // it runs. It also makes the hook run once.
        std::exchange(onBegan, [] {})();
        return answer;
    }
    void touchMoved(const Touch& touch) override { note('~', touch); }
    void touchEnded(const Touch& touch) override { note('^', touch); }
    void touchCancelled(const Touch& touch) override { note('x', touch); }
    void touchesBegan(std::span<const Touch> touches) override { note('v', touches.front()); }
    void touchesMoved(std::span<const Touch> touches) override { note('~', touches.front()); }
    void touchesEnded(std::span<const Touch> touches) override { note('^', touches.front()); }

    std::string& trace;
    char name;
    bool claims;
    std::function<void()> onBegan = [] {};
};

class TouchDispatcherTest : public testing::Test {
protected:
    // The dispatcher outlives the test, so a finger left down here would still be down in the next
    // one.
    ~TouchDispatcherTest() override { m_touches.cancelAllTouches(); }

    std::unique_ptr<Listener> targeted(char name, int priority, bool claims, bool swallows = true) {
        auto listener = std::make_unique<Listener>(m_trace, name, claims);
        m_touches.addTargetedDelegate(listener.get(), priority, swallows);
        return listener;
    }
    std::string tap() {
        m_touches.beginTouch(0, {});
        m_touches.endTouch(0, {});
        return std::exchange(m_trace, {});
    }

    TouchDispatcher& m_touches = TouchDispatcher::instance();
    std::string m_trace;
};

TEST_F(TouchDispatcherTest, AsksByPriorityThenNewestFirstUntilOneSwallows) {
    const auto older = targeted('a', -3, true);
    const auto idle = targeted('i', -999, false);
    const auto newer = targeted('b', -3, true);
    const auto sharing = targeted('s', -4, true, false);
    // Lower numbers are asked first: i at -999, s at -4, then b before a at -3 because b is newer.
    // i claims nothing and so hears no end; s claims without swallowing, so b is still asked; b
    // swallows, so a is not.
    EXPECT_EQ(tap(), "iv0 sv0 bv0 s^0 b^0 ");

    // Adding a delegate again makes it the newest of its priority, so a now comes before b.
    m_touches.addTargetedDelegate(older.get(), -3, true);
    EXPECT_EQ(tap(), "iv0 sv0 av0 s^0 a^0 ");
}

TEST_F(TouchDispatcherTest, StandardDelegatesGetOnlyTheFingersThatNobodySwallowed) {
    Listener stick(m_trace, 'j', false);
    m_touches.addStandardDelegate(&stick, 0);
    const auto window = targeted('w', 5, true);
    m_touches.beginTouch(1, {});
    // The window took finger 1 and lets finger 2 pass. It is asked before the stick although its
    // priority number is higher, because targeted delegates come first.
    window->claims = false;
    m_touches.beginTouch(2, {});
    // Finger 3 never came down, so its move and end reach nobody.
    for (const int id : {1, 2, 3}) {
        m_touches.moveTouch(id, {5, 5});
        m_touches.endTouch(id, {5, 5});
    }
    EXPECT_EQ(m_trace, "wv1 wv2 jv2 w~1 w^1 j~2 j^2 ");
}

TEST_F(TouchDispatcherTest, DelegatesMayDestroyThemselvesAndOthersAndAddNewOnes) {
    auto first = targeted('a', 0, true, false);
    auto second = targeted('b', 1, true);
    const auto third = targeted('c', 3, true);
    std::unique_ptr<Listener> added;
    // In the middle of the round a destroys itself and b, and adds n between b and c. The round
    // skips the dead b, does not yet ask n and goes on to c; a gets no end although it claimed the
    // finger. From the next tap on n swallows the finger before c.
    first->onBegan = [&] {
        first.reset();
        second.reset();
        added = targeted('n', 2, true);
    };
    EXPECT_EQ(tap(), "av0 cv0 c^0 ");
    EXPECT_EQ(tap(), "nv0 n^0 ");
}

TEST_F(TouchDispatcherTest, AFingerThatLandsTwiceIsCancelledFirst) {
    const auto listener = targeted('a', 0, true);
    m_touches.beginTouch(0, {});
    EXPECT_EQ(tap(), "av0 ax0 av0 a^0 ");
}

// A stick made after its finger came down takes it as one that comes down now; a window in front of it takes nothing,
// so that the release clicks nothing there.
TEST_F(TouchDispatcherTest, AFingerLandsAgainWhereItCameDownAndMovesOnToWhereItIs) {
    m_touches.beginTouch(1, {10, 10});
    m_touches.moveTouch(1, {40, 10});
    Listener stick(m_trace, 'j', false);
    m_touches.addStandardDelegate(&stick, 0);
    m_touches.landAgain(1);
    m_touches.landAgain(7); // not down: nothing
    // The stick gets the finger at its start position, and then one move to where it is now.
    EXPECT_EQ(m_trace, "jv1 j~1 ");
    ASSERT_EQ(m_touches.getOpenTouches().size(), 1u);
    EXPECT_EQ(m_touches.getOpenTouches().front().startPosition, Point(10, 10));
    EXPECT_EQ(m_touches.getOpenTouches().front().position, Point(40, 10));

    const auto window = targeted('w', 5, true);
    m_trace.clear();
    m_touches.landAgain(1);
    EXPECT_EQ(m_trace, "wv1 wx1 ");
    EXPECT_FALSE(m_touches.isDown(1));
}

} // namespace
} // namespace engine
