// Random play against the development server: seeded taps, drags, back keys and typed texts, with lost connections
// and logins elsewhere mixed in. Any error that the game logs (an assertion box, a missing picture) fails the run, as
// does the game ending by itself. Every so often the back key has to lead, within a few presses, to the question at
// the root of the scene (leave the game, or leave the fight): a screen that it cannot get out of is stuck.
//
// CTest plays a short stretch of each seed. A failure names the seed and the step; the same seed and number of
// steps replay it. The long run, 100,000 steps over eight seeds in parallel, from the build folder:
//
//     for s in 0 1 2 3 4 5 6 7; do QUELMARCH_PLAY_STEPS=12500 ./test_play --gtest_filter="*/$s" & done; wait
//
// QUELMARCH_PLAY_SEED moves the seeds along, to try new ones.
#include "app/Dialog.h"
#include "app/GameScene.h"
#include "app/GameSceneManager.h"
#include "app/SceneID.h"
#include "app/ui/base/ContainerView.h"
#include "app/ui/base/View.h"
#include "app/ui/base/ViewGroup.h"
#include "engine/input/Keypad.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Director.h"
#include "game/common/DialogCommon.h"
#include "game/login/GameStart.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicLogin/LogicLogin.h"
#include "net/Connection.h"
#include "scene/BaseScene.h"
#include "scene/LandBattleScene.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScriptedClient.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <fmt/format.h>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Point;

constexpr int kSeeds = 8;
constexpr long kShortStretch = 500;
constexpr int kStepsBetweenChecks = 100;
constexpr int kRoundsToTheRoot = 15;
constexpr float kLoadingSeconds = 60;
constexpr float kSignInSeconds = 60;
constexpr float kArenaEndSeconds = 30; // the result, and the way back to town
constexpr int kFramesToAnswer = 25;    // as long as a dialog takes to come in
constexpr float kBackKeyLockSeconds = 0.4f;
constexpr std::size_t kActionsRemembered = 30;
constexpr int kLastWindowId = 200;
constexpr Position kByTheStages = {.mapId = 10012, .x = 1950, .y = 125};

long fromEnvironment(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// What a player might type: letters, digits, marks, accents, CJK and emoji, sometimes too many.
const std::array<std::string_view, 12> kTextPieces = {"a",  "Z", "7", " ",  "'",  "%s",
                                                      "{}", "é", "ß", "漢", "の", "🙂"};

bool contains(const View* view, Point point) {
    return HeadlessGame::isShown(view) && view->getNode()->getWorldBoundingBox().contains(point);
}

std::string_view stateOf(const Connection* connection) {
    if (!connection) {
        return "gone";
    }
    return connection->isConnected() ? "up" : connection->isIdle() ? "idle" : "connecting";
}

void collectClickable(View* view, std::vector<View*>& found) {
    if (!HeadlessGame::isShown(view)) {
        return;
    }
    if (view->isClickable() && view->isEnabled()) {
        found.push_back(view);
    }
    if (const ViewGroup* group = view->asGroup()) {
        for (View* child : group->getChildren()) {
            collectClickable(child, found);
        }
    }
}

class RandomPlayTest : public GameTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        m_seed = static_cast<unsigned>(fromEnvironment("QUELMARCH_PLAY_SEED", 1) + GetParam());
        m_random.seed(m_seed);
    }

    void play(long steps) {
        // Half the seeds play a veteran with everything open, half a level-1 hero, whom the newbie guide leads into
        // his first fight as it leads a new player. His town is by the stages' portal, so that he finds more.
        if (GetParam() % 2 == 0) {
            m_role = &veteran();
        } else {
            allowGuide();
            m_role = &newHero();
            m_role->position = kByTheStages;
        }
        ASSERT_TRUE(enterPlay());
        for (m_step = 1; m_step <= steps && !HasFailure(); ++m_step) {
            playStep();
            noteWhatIsShown();
            if (!isRunning()) {
                ADD_FAILURE() << "the game ended";
                break;
            }
            if (m_step % kStepsBetweenChecks == 0 || m_step == steps) {
                checkNotStuck();
            }
            if (HasFailure()) {
                break;
            }
        }
        if (HasFailure()) {
            ADD_FAILURE() << report();
        }
        std::cout << fmt::format("seed {}: {} steps, scenes {}, {} windows: {}\n", m_seed, m_step - 1,
                                 fmt::join(m_scenesSeen, " "), m_windowsSeen.size(), fmt::join(m_windowsSeen, " "));
    }

private:
    int upTo(int last) { return std::uniform_int_distribution(0, last)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }

    Point randomPoint() {
        const engine::Size size = engine::Director::instance().getWindowSize();
        return {std::uniform_real_distribution(0.0f, size.width)(m_random),
                std::uniform_real_distribution(0.0f, size.height)(m_random)};
    }

    // Half the taps go where something answers, the front of the screen first.
    Point tapPoint() {
        if (chance(0.5)) {
            return randomPoint();
        }
        std::vector<View*> targets;
        const Views front = hasDialog() ? dialog() : Views(frontWindow());
        collectClickable(front.root(), targets);
        if (targets.empty() || chance(0.3)) {
            collectClickable(scene().getUIRoot() ? scene().getUIRoot()->getRoot() : nullptr, targets);
            for (View* window : ModuleManager::getSingleton()->getContainer()->getChildren()) {
                collectClickable(window, targets);
            }
        }
        return targets.empty() ? randomPoint() : centerOf(targets[upTo(static_cast<int>(targets.size()) - 1)]);
    }

    static View* frontWindow() {
        const std::vector<View*>& windows = ModuleManager::getSingleton()->getContainer()->getChildren();
        return windows.empty() ? nullptr : windows.back();
    }

    // The one game of the process must go on, so the buttons that end it are not pressed.
    bool wouldQuit(Point point) const {
        // Also when another dialog covers it: that one may be on its way out, and the touch then reaches this one.
        const Dialog* exit = scene().getDialogByTag(BaseScene::kExit);
        if (exit && exit->isShow() && contains(Views(exit->getContent()).find(DialogCommon::kRightButton), point)) {
            return true;
        }
        ModuleBase* start = ModuleManager::getSingleton()->findModule(MODULE_LOGIN);
        return start && contains(Views(start->getModuleView()).find(GameStart::kExit), point);
    }

    void noteWhatIsShown() {
        if (!isRunning()) {
            return;
        }
        m_scenesSeen.insert(GameSceneManager::getInstance()->getRunningSceneID());
        for (int id = 1; id < kLastWindowId; ++id) {
            if (ModuleManager::getSingleton()->isModuleAlive(static_cast<ModuleID>(id))) {
                m_windowsSeen.insert(id);
            }
        }
    }

    void remember(std::string action) {
        m_recent.push_back(fmt::format("{}: {}", m_step, std::move(action)));
        if (m_recent.size() > kActionsRemembered) {
            m_recent.pop_front();
        }
    }

    void playStep() {
        if (engine::TextInput::instance().getRequest() && chance(0.7)) {
            answerTextDialog();
        } else if (const int roll = upTo(999); roll < 500) {
            randomTap();
        } else if (roll < 650) {
            randomDrag();
        } else if (roll < 780) {
            remember("back");
            engine::pressBackKey();
        } else if (roll < 990) {
            const int frames = chance(0.1) ? 50 + upTo(450) : 1 + upTo(30);
            remember(fmt::format("wait {} frames", frames));
            step(frames);
        } else {
            loseTheConnection();
        }
        step(1 + upTo(8));
    }

    void randomTap() {
        const Point point = tapPoint();
        if (wouldQuit(point)) {
            remember("back, not quitting");
            return engine::pressBackKey();
        }
        remember(fmt::format("tap {:.0f},{:.0f}", point.x, point.y));
        tapAt(point);
    }

    void randomDrag() {
        const Point from = chance(0.5) ? tapPoint() : randomPoint();
        const Point to = chance(0.3) ? from + Point(upTo(60) - 30, upTo(60) - 30) : randomPoint();
        if (wouldQuit(from) || wouldQuit(to)) {
            return;
        }
        const float seconds = 0.04f + static_cast<float>(upTo(60)) * 0.01f;
        remember(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f} in {:.2f} s", from.x, from.y, to.x, to.y, seconds));
        drag(from, to, seconds);
    }

    void answerTextDialog() {
        engine::TextInput& input = engine::TextInput::instance();
        if (chance(0.2)) {
            remember("cancel the text");
            return input.cancel();
        }
        std::string text;
        for (int pieces = chance(0.1) ? 80 : upTo(12); pieces > 0; --pieces) {
            text += kTextPieces[static_cast<std::size_t>(upTo(static_cast<int>(kTextPieces.size()) - 1))];
        }
        remember(fmt::format("type \"{}\"", text));
        input.setText(text);
        input.accept();
    }

    void loseTheConnection() {
        if (chance(0.7) || !LogicLogin::getSingleton()->isInGame()) {
            remember("drop the connections");
            return server().dropConnections();
        }
        remember("log in elsewhere");
        ScriptedClient elsewhere(server());
        elsewhere.logIn(m_role->account());
    }

    // Presses the back key, and answers what it cannot close as the game offers, until the scene's root question
    // shows; then closes that too.
    void checkNotStuck() {
        std::set<std::string> questionsSeen;
        stepSeconds(kBackKeyLockSeconds); // after a random back key
        for (int round = 0; round < kRoundsToTheRoot && isRunning(); ++round) {
            waitOutLoading();
            if (!waitOutTheArena()) {
                ADD_FAILURE() << "the arena does not end";
                return;
            }
            const Dialog* top = scene().getTopDialog();
            if (isRootQuestion(top)) {
                remember("back at the root");
                pressBack();
                if (isOffline()) {
                    ADD_FAILURE() << "the game goes on without a connection, and nothing says so";
                    return;
                }
                return backIntoTown();
            }
            // One that stays, or comes back, is answered.
            if (top && !questionsSeen.insert(fmt::format("{}", fmt::join(texts(dialog()), "|"))).second) {
                answer(*top);
            } else {
                remember("back, to the root");
                pressBack();
            }
            step(10);
        }
        ADD_FAILURE() << "the back key does not lead out of this screen";
    }

    // In town or in a fight, with the root question answered and no dialog left.
    bool isOffline() {
        step(10);
        const int id = GameSceneManager::getInstance()->getRunningSceneID();
        const Connection* connection = Connection::getInstance();
        return (id == kCityScene || id == kLandBattleScene) && !hasDialog() &&
               !(LogicLogin::getSingleton()->isInGame() && connection->isConnected()) && !connection->isConnecting();
    }

    // The back key does nothing in the arena, whose fight ends by itself.
    bool waitOutTheArena() {
        if (!LogicArea::isArena()) {
            return true;
        }
        remember("wait out the arena");
        const float seconds = static_cast<float>(LogicArea::getSingleton()->getBattleRemain()) + kArenaEndSeconds;
        for (int frames = static_cast<int>(seconds / kFrameSeconds); LogicArea::isArena() && frames > 0; --frames) {
            // A notice or a question, such as being signed out, stands in the way of the end until it is answered.
            if (const Dialog* top = scene().getTopDialog(); top && frames % kFramesToAnswer == 0) {
                answer(*top);
            }
            step();
        }
        return !LogicArea::isArena();
    }

    void waitOutLoading() {
        const auto loading = [] {
            const int id = GameSceneManager::getInstance()->getRunningSceneID();
            return id == kLoadMapScene || id == kNoScene || ModuleManager::getSingleton()->isAnimating();
        };
        for (int frames = static_cast<int>(kLoadingSeconds / kFrameSeconds); loading() && frames > 0; --frames) {
            step();
        }
    }

    bool isRootQuestion(const Dialog* top) const {
        const auto* base = dynamic_cast<const BaseScene*>(&scene());
        if (!top || !base) {
            return false;
        }
        if (top->getType() == BaseScene::kExit) {
            return true;
        }
        return dynamic_cast<const LandBattleScene*>(base) && top->getType() == LandBattleScene::kLeaveDialog;
    }

    // A notice by its only button, a question by the one that goes on.
    void answer(const Dialog& top) {
        const Views content(top.getContent());
        for (const int button : {DialogCommon::kMiddleButton, DialogCommon::kRightButton, DialogCommon::kLeftButton,
                                 DialogCommon::kCloseButton}) {
            if (View* view = content.find(button); isShown(view)) {
                remember(fmt::format("answer dialog {} with button {}", top.getType(), button));
                return tapAt(centerOf(view));
            }
        }
        remember("back once more");
        pressBack();
    }

    // The sign-in has to come to a screen where the player can go on. From the role choice the play goes back to
    // town, now and then through the sign-in screens instead.
    void backIntoTown() {
        if (GameSceneManager::getInstance()->getRunningSceneID() != kGameLoginScene) {
            return;
        }
        const auto canGoOn = [this] {
            return hasDialog() || isOpen(MODULE_ROLE_CHOSE) || isOpen(MODULE_ROLE_CREATE) || isOpen(MODULE_SER_CHOSE);
        };
        for (int frames = static_cast<int>(kSignInSeconds / kFrameSeconds); !canGoOn() && frames > 0; --frames) {
            step();
        }
        if (!canGoOn()) {
            ADD_FAILURE() << "the sign-in comes to no screen where the player can go on";
        } else if (isOpen(MODULE_ROLE_CHOSE) && !hasDialog() && chance(0.7)) {
            remember("back into the game");
            enterPlay();
        }
    }

    // The guide goes on where it was, in a fight or in town.
    bool enterPlay() {
        if (m_role == &veteran()) {
            return enterTown(*m_role);
        }
        return enterGame(*m_role) && waitUntil([] {
                   const int id = GameSceneManager::getInstance()->getRunningSceneID();
                   return id == kCityScene || id == kLandBattleScene;
               });
    }

    std::string report() const {
        const Connection* connection = isRunning() ? Connection::getInstance() : nullptr;
        std::string windows;
        for (int id = 1; id < kLastWindowId; ++id) {
            if (isRunning() && ModuleManager::getSingleton()->isModuleAlive(static_cast<ModuleID>(id))) {
                windows += fmt::format(" {}", id);
            }
        }
        return fmt::format(
            "seed {}, step {} (QUELMARCH_PLAY_SEED={} QUELMARCH_PLAY_STEPS={} --gtest_filter='*/{}' replays it)\n"
            "scene {}, windows:{}, sign-in state {}, connection {}\ntexts: {}\nthe last actions:\n  {}",
            m_seed, m_step, m_seed - GetParam(), m_step, GetParam(),
            isRunning() ? GameSceneManager::getInstance()->getRunningSceneID() : kNoScene, windows,
            isRunning() ? static_cast<int>(LogicLogin::getSingleton()->getState()) : -1, stateOf(connection),
            isRunning() ? fmt::format("{}", fmt::join(texts(), " | ")) : "", fmt::join(m_recent, "\n  "));
    }

    devserver::Role* m_role = nullptr;
    unsigned m_seed = 0;
    long m_step = 0;
    std::mt19937 m_random;
    std::deque<std::string> m_recent;
    std::set<int> m_scenesSeen;
    std::set<int> m_windowsSeen;
};

TEST_P(RandomPlayTest, LeavesNoFaultAndNoStuckScreen) {
    play(fromEnvironment("QUELMARCH_PLAY_STEPS", kShortStretch));
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomPlayTest, testing::Range(0, kSeeds));

} // namespace
