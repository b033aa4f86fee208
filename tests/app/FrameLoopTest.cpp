/*
 * Drives a launched game frame by frame and checks scene switches, ticks, actions, idleness, the
 * background, tasks and toasts. Scenes and tasks write their callbacks to one global journal,
 * which nextFrame empties before it steps, so a test can compare the events of a single frame in
 * order. FrameLoopTest starts its tests in scene A; the toast tests use the plain fixture and
 * launch by themselves.
 */
#include "app/AsyncTask.h"
#include "app/GameObject.h"
#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/Intent.h"
#include "app/RPGGame.h"
#include "app/SceneRegistry.h"
#include "app/Toast.h"
#include "app/ui/base/View.h"
#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "logic/GlobalEventSet.h"
#include "scene/ModuleManager.h"
#include "tests/support/GameTest.h"
#include "util/SoundManager.h"

#include <thread>

using testing::ElementsAre;
using testing::FloatEq;
using testing::IsEmpty;

namespace {

std::vector<std::string> journal;

template <char Name, bool Single = false>
class NotedScene : public GameScene {
    bool isSingleton() const override { return Single; }
    void onCreate() override { note(" create"); }
    void onStart() override { note(getIntent() ? " start with intent" : " start"); }
    void onPause() override { note(" pause"); }
    void onDestroy() override { note(" destroy"); }
    // Wrapping the event in a string makes this a concatenation, such as "A pause"; a char plus a
    // bare pointer would move the pointer instead.
    static void note(const char* event) { journal.push_back(Name + std::string(event)); }
};

enum { kSceneA = 901, kSceneB, kSingleScene };
const SceneRegistration<NotedScene<'A'>> registrationA(kSceneA);
const SceneRegistration<NotedScene<'B'>> registrationB(kSceneB);
const SceneRegistration<NotedScene<'S', true>> registrationS(kSingleScene);

class FrameLoopTest : public GameTest {
protected:
    void SetUp() override { launch({.scene = kSceneA}); }

    std::vector<std::string> nextFrame() {
        journal.clear();
        step();
        return journal;
    }

    GameSceneManager& m_scenes = *GameSceneManager::getInstance();
};

// Three starts are queued at once and handed out one a frame. The third brings S back from below B
// with an intent and no second create, and B stays in the stack, paused.
TEST_F(FrameLoopTest, EachFrameTakesOneSwitchAndASingletonIsReused) {
    m_scenes.startScene(kSingleScene);
    m_scenes.startScene(kSceneB);
    m_scenes.startScene(kSingleScene, Intent::create());
    EXPECT_THAT(nextFrame(), ElementsAre("A pause", "S create", "S start"));
    EXPECT_THAT(nextFrame(), ElementsAre("S pause", "B create", "B start"));
    EXPECT_THAT(nextFrame(), ElementsAre("B pause", "S start with intent"));

    m_scenes.finishScene(kSingleScene);
    m_scenes.finishScene(kSceneB);
    // Both finished scenes leave in one frame, and A starts without B coming back in between.
    EXPECT_THAT(nextFrame(), ElementsAre("S pause", "A start", "B destroy", "S destroy"));

    expectError("scene 77 has no class");
    m_scenes.startScene(77);
    EXPECT_THAT(nextFrame(), IsEmpty());
    EXPECT_EQ(m_scenes.getRunningSceneID(), kSceneA);
}

TEST_F(FrameLoopTest, TheLastSceneFinishingShutsTheGameDownOnce) {
    m_scenes.startScene(kSceneB);
    step();
    // After a second init on the running game, the callbacks of the shutdown are still expected
    // once.
    game().init();
    m_scenes.finishAllScenes();
    EXPECT_THAT(nextFrame(), ElementsAre("B pause", "A destroy", "B destroy"));
    EXPECT_FALSE(isRunning());
    EXPECT_FALSE(ModuleManager::exists());
    EXPECT_FALSE(GlobalEventSet::exists());
    EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr);
}

TEST_F(FrameLoopTest, ObjectsTickEveryOtherFrameAndALongFrameIsClamped) {
    struct Ticked : GameObject {
        void doUpdate(float dt) override { ticks.push_back(dt); }
        std::vector<float> ticks;
    };
    // The scene takes the object, so it is not deleted here. Scene A is merely covered by B later
    // on, which keeps the pointer good for the last check.
    auto* object = new Ticked;
    scene().addObject(object);
    object->registerUpdate();
    step(4);
    EXPECT_THAT(object->ticks, ElementsAre(FloatEq(0.04f), FloatEq(0.04f)));

    m_scenes.startScene(kSceneB);
    float frame = 0;
    const Timer timer =
        game().getSchedulerManager().start(SchedulerManager::kEveryFrame, 0, [&](float dt) { frame = dt; });
    // A gap of half a second reaches the timer as 0.1 s. The timer belongs to the game and not to
    // a scene, so it runs on while A is paused.
    engine::Clock::advanceSeconds(0.5);
    step();
    EXPECT_FLOAT_EQ(frame, 0.1f);
    EXPECT_EQ(object->ticks.size(), 2) << "its scene is paused";
}

// Both nodes move at 100 a second, but only world uses the game's action manager. In the paused
// second hud goes 100 and world 0; at half rate both gain 50, which gives 150 and 50.
TEST_F(FrameLoopTest, ThePauseStopsOnlyTheWorldsActionsAndTheRateSlowsBoth) {
    const auto world = engine::makeRef<engine::Node>();
    const auto hud = engine::makeRef<engine::Node>();
    world->setActionManager(game().getActionManager());
    for (const auto& node : {world, hud}) {
        scene().getRootLayer()->addChild(node);
        node->runAction(engine::moveBy(10, {1000, 0}));
    }
    game().setPaused(true);
    stepSeconds(1);
    game().setPaused(false);
    game().setActionRate(0.5f);
    stepSeconds(1);
    EXPECT_NEAR(world->getPositionX(), 50, 0.1);
    EXPECT_NEAR(hud->getPositionX(), 150, 0.1);
}

// The first tap restarts the count, so two spells of 9 s stay silent. The last spell makes it 24 s
// since that tap, so the limit lies somewhere between the two.
TEST_F(FrameLoopTest, IdlenessIsAnnouncedOnceAndEndedByATouch) {
    std::string events;
    Subscriptions subscriptions;
    subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kPlayerIdle, [&] { events += "idle "; });
    subscriptions.add(GlobalEventSet::getSingleton(), GlobalEventSet::kPlayerActive, [&] { events += "active "; });
    stepSeconds(9);
    tapAt({1, 1});
    stepSeconds(9);
    EXPECT_EQ(events, "");
    stepSeconds(15);
    tapAt({1, 1});
    EXPECT_EQ(events, "idle active ");
}

// The frame count goes up by exactly one on return, so the second in the background is not made up
// for. The music comes back without another call to play it.
TEST_F(FrameLoopTest, TheBackgroundStopsFramesAndMusic) {
    SoundManager::instance()->playBgMusic("sound/music/town.mp3", true);
    const auto frames = engine::Director::instance().getFrameCount();
    enterBackground();
    stepSeconds(1);
    EXPECT_EQ(engine::Director::instance().getFrameCount(), frames);
    EXPECT_FALSE(SoundManager::instance()->isBgMusicPlaying());

    enterForeground();
    step();
    EXPECT_EQ(engine::Director::instance().getFrameCount(), frames + 1);
    EXPECT_TRUE(SoundManager::instance()->isBgMusicPlaying());
}

// Tells in onEnd whether the work ran on another thread. The journal has no lock, so
// doInBackground leaves it alone.
class NotedTask : public AsyncTask {
public:
    NotedTask(std::string name, int key) : AsyncTask(key), m_name(std::move(name)) {}

    void onStart() override { journal.push_back(m_name + " start"); }
    void doInBackground() override { m_worker = std::this_thread::get_id(); }
    void onEnd() override {
        journal.push_back(m_name + (m_worker != std::this_thread::get_id() ? " end" : " ran in place"));
    }

private:
    std::string m_name;
    std::thread::id m_worker;
};

// Key 0 holds a, b and d, and key 1 holds c. So a and c start at once, b starts when a has ended,
// and the shutdown leaves neither an end for b nor a start for d.
TEST_F(FrameLoopTest, TasksOfOneKeyRunInTurnAndShutdownDropsTheRest) {
    journal.clear();
    for (const auto& [name, key] : {std::pair{"a", 0}, {"b", 0}, {"c", 1}, {"d", 0}}) {
        engine::makeRef<NotedTask>(name, key)->start();
    }
    EXPECT_THAT(journal, ElementsAre("a start", "c start"));
    EXPECT_THAT(nextFrame(), ElementsAre("a end", "c end", "b start"));
    journal.clear();
    shutDown();
    EXPECT_THAT(journal, ElementsAre("A pause", "A destroy"));
}

TEST_F(GameTest, FiveToastsTakeTurnsAndATapClearsThem) {
    launch();
    Toast& toast = *Toast::getInstance();
    const std::vector<std::string> made{"Sold.", "||ffffff||You gain ||10B830||Minor Potion", "Bag is full", "4", "5",
                                        "6"};
    for (const std::string& text : made) {
        Toast::make(text, 60);
    }
    // Takes times counted from the first toast and steps by the difference from the last call, so
    // they must go up: 0.6 and then 0.62 steps 0.02. Both indices are inclusive.
    auto expectShownAt = [&, elapsed = 0.0f](float seconds, int first, int last) mutable {
        stepSeconds(seconds - std::exchange(elapsed, seconds));
        EXPECT_EQ(toast.getShownTexts(), std::vector(made.begin() + first, made.begin() + last + 1)) << seconds;
    };
    // Toasts follow each other about 0.6 s apart and three are shown at once, so the fourth
    // appears when the first goes, by 2 s.
    expectShownAt(0.6f, 0, 0);
    expectShownAt(0.62f, 0, 1);
    expectShownAt(1.2f, 0, 1);
    expectShownAt(1.22f, 0, 2);
    expectShownAt(1.98f, 0, 2);
    expectShownAt(2.0f, 1, 3);
    expectShownAt(4.0f, 2, 4);

    // The tap drops the waiting toasts as well, or the next would show up within these 3 s.
    tap(toast.getView());
    stepSeconds(3);
    EXPECT_THAT(toast.getShownTexts(), IsEmpty());
    EXPECT_FALSE(isShown(toast.getView()));

    // Toasts made while disabled are kept, and 1.5 s after enabling three of them are up. The long
    // one must not stick out at the left or the bottom.
    toast.setEnabled(false);
    Toast::make(
        "Your bag is full, so the rewards of this stage have been sent to your mailbox, where they wait for a week.");
    for (const std::string& text : made) {
        Toast::make(text);
    }
    stepSeconds(3);
    EXPECT_THAT(toast.getShownTexts(), IsEmpty());
    toast.setEnabled(true);
    stepSeconds(1.5f);
    screenshot("toasts");
    const engine::Rect box = toast.getView()->getNode()->getWorldBoundingBox();
    EXPECT_GE(box.minX(), 0);
    EXPECT_GE(box.minY(), 0);
    EXPECT_EQ(toast.getShownTexts().size(), 3);
}

// Five calls leave two toasts. A third would have appeared by about 1.2 s, so 1.5 s is long enough
// to see that it does not.
TEST_F(GameTest, AToastEqualToOneShownOrWaitingIsNotShownAgain) {
    launch();
    Toast& toast = *Toast::getInstance();
    for (const char* text : {"Choose a line first.", "Sold.", "Choose a line first.", "Sold.", "Choose a line first."})
        Toast::make(text);
    stepSeconds(1.5f);
    EXPECT_THAT(toast.getShownTexts(), ElementsAre("Choose a line first.", "Sold."));
    stepSeconds(4);
    EXPECT_THAT(toast.getShownTexts(), IsEmpty());

    Toast::make("Choose a line first.");
    stepSeconds(0.7f);
    EXPECT_THAT(toast.getShownTexts(), ElementsAre("Choose a line first."));
}

} // namespace
