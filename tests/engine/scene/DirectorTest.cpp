/*
 * Drives the director frame by frame on a frozen clock to check frame times, the life of a popped
 * scene and delivery of the back key. Each test starts with an empty running scene, and the
 * fixture shuts the shared director down afterwards so that no scene carries over.
 */
#include "engine/scene/Director.h"

#include "engine/action/Actions.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Keypad.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

#include <vector>

namespace engine {
namespace {

class DirectorTest : public testing::Test {
protected:
    DirectorTest() {
        Clock::freeze();
        m_director.runScene(makeRef<Scene>());
    }
    ~DirectorTest() override { m_director.shutDown(); }

    Scene& scene() { return *m_director.getRunningScene(); }
    void frame(double seconds) {
        // The clock must move before the step, since the director takes the frame time from it.
        Clock::advanceSeconds(seconds);
        m_director.stepFrame();
    }

    Director& m_director = Director::instance();
};

TEST_F(DirectorTest, HandsOnRawFrameTimesWithoutTheTimeSpentPausedAndLeavesActionsAlone) {
    std::vector<float> times;
    scene().schedule(Scheduler::kEveryStep, [&](float dt) { times.push_back(dt); });
    const Action* action = scene().runAction(delay(0.1f));

    frame(0.5);
    m_director.pause();
    frame(1);
    Clock::advanceSeconds(60);
    m_director.resume();
    frame(0.25);
    // Neither the paused frame of 1 second nor the 60 seconds before resuming shows up, not even
    // as part of the next frame time.
    EXPECT_THAT(times, testing::ElementsAre(0.5f, 0.25f));
    // The two counted frames last 0.75 seconds, far beyond the 0.1 second delay, yet the action
    // has not moved.
    EXPECT_EQ(action->getElapsed(), 0);
}

TEST_F(DirectorTest, APoppedSceneLastsUntilTheFrameIsOver) {
    bool wasRunning = false;
    scene().scheduleOnce(0, [&] { m_director.popScene(); });
    // This timer is due in the same frame as the one that pops the scene and runs after it, so it
    // sees the scene still running.
    scene().scheduleOnce(0, [&] { wasRunning = scene().isRunning(); });
    frame(0.02);
    EXPECT_TRUE(wasRunning);
    EXPECT_EQ(m_director.getRunningScene(), nullptr);
}

TEST_F(DirectorTest, OnlyRunningLayersHearTheBackKeyAndTheyMayLeaveOnIt) {
    struct Closing : Layer {
        explicit Closing(int& count) : presses(count) { setKeypadEnabled(true); }
        void onBackKey() override {
            // The scene holds the only reference to this layer, so the key dispatch must keep it
            // alive until the handler returns, or the count below would touch a destroyed object.
            removeFromParent();
            ++presses;
        }
        int& presses;
    };
    int presses = 0;
    const auto outside = makeRef<Closing>(presses);
    scene().addChild(makeRef<Closing>(presses));
    pressBackKey();
    pressBackKey();
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace engine
