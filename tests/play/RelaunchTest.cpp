// A player's world across a quit and a relaunch, with the server kept in the data folder as the desktop game has it.
// There is one game to a process, so the first run plays in a child process and ends as the game does; this one then
// starts again in the same data folder.
#include "engine/core/Clock.h"
#include "engine/io/FileSystem.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicTask/CTask.h"
#include "logic/logicTask/LogicTask.h"
#include "tests/game/guide/GuideTest.h"
#include "tests/support/TempFolder.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr const char* kWorldFile = "world.sqlite";
constexpr const char* kAsLeftFile = "as-left.txt";

class RelaunchTest : public GuideTest {
protected:
    RelaunchTest() { keepWorldIn(writableFolder().path(kWorldFile)); }

    // What the player has been shown of the hero: money, level, bag and tasks.
    static std::string heroAsShown() {
        const LogicHeroData& hero = *LogicHeroData::getSingleton();
        std::string shown = fmt::format("role {}, level {}, experience {}, gold {}, diamonds {}\n", hero.roleId,
                                        hero.getLevel(), hero.experience, hero.gold, hero.diamonds);
        for (const EquipSaveInfo& piece : LogicProp::getSingleton()->getEquips()) {
            shown += fmt::format("equipment {} of type {} in {}\n", piece.uid.get(), piece.typeId.get(),
                                 static_cast<int>(piece.location.get()));
        }
        for (const ItemSaveInfo& item : LogicProp::getSingleton()->getItems()) {
            shown +=
                fmt::format("item {} of type {}, {} of them\n", item.uid.get(), item.typeId.get(), item.count.get());
        }
        for (const CTask* task : LogicTask::getSingleton()->QueryTask(kQueryAccepted)) {
            shown += fmt::format("task {}: {}\n", task->getTaskId(), static_cast<int>(task->getTaskStatus()));
        }
        return shown;
    }

    // Plays a run of its own, from the launch to the quit, in a child process, whose failures it reports there.
    void playAnEarlierRun(const std::function<void()>& play) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            play();
            // The game quits, and the host's server with it.
            shutDown();
            stopServer();
            std::_Exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) << "the earlier run failed: see above";
    }

    // The newcomer of the earlier run comes back a little later, and enters the game.
    void relaunch() {
        devserver::Role* role = server().accounts().findRole("Rookie");
        ASSERT_TRUE(role) << "the world of the earlier run came back";
        // Every run's clock starts at the same moment, and this one is to come after the earlier one.
        startAs(role->account().name);
        stepSeconds(2 * 60);
        ASSERT_TRUE(enterGame(*role));
    }
};

TEST_F(RelaunchTest, TheHeroHisBagAndHisProgressAreAsHeLeftThem) {
    allowPopUps();
    playAnEarlierRun([this] {
        devserver::Role& role = rookie();
        ASSERT_TRUE(enterGame(role));
        ASSERT_TRUE(waitForScene(kLandBattleScene));
        playTheShore();
        ASSERT_TRUE(waitForStep(kNpcStep));
        // The town fades in from black, and the guide's first step there is its save point.
        stepSeconds(2);
        tap(city::kNavigation);
        ASSERT_TRUE(waitUntil([&] { return UserGuideXml::getInstance()->getStepId(role.id(), 0) == kNpcStep; }));
        writableFolder().write(kAsLeftFile, heroAsShown());
        screenshot("relaunch_left");
    });
    const std::string asLeft = engine::readFile(writableFolder().path(kAsLeftFile)).value_or("");
    ASSERT_THAT(asLeft, testing::HasSubstr("equipment")) << "the shore's loot";

    devserver::Role* role = server().accounts().findRole("Rookie");
    ASSERT_TRUE(role) << "the world of the earlier run came back";
    // Every run's clock starts at the same moment, and this one is to come after the earlier one.
    startAs(role->account().name);
    stepSeconds(2 * 60);
    ASSERT_TRUE(enterGame(*role));
    ASSERT_TRUE(waitForScene(kCityScene)) << "the shore is behind him";
    ASSERT_TRUE(waitForStep(kNpcStep)) << "the guide goes on from its save point";
    EXPECT_EQ(heroAsShown(), asLeft);
    ASSERT_TRUE(waitUntil([this] { return !isShown(city::kCover); })) << "the town fades in from black";
    screenshot("relaunch_found");
}

// A newcomer who quits in the shore fight once it is won is level 2, with no save point of the town yet: the relaunch
// goes on at the town's first step.
TEST_F(RelaunchTest, AQuitOnceTheShoreIsWonGoesOnWithTheGuideInTown) {
    playAnEarlierRun([this] {
        ASSERT_TRUE(enterGame(rookie()));
        ASSERT_TRUE(waitForScene(kLandBattleScene));
        fightOnTheShore();
    });
    relaunch();
    ASSERT_TRUE(waitForScene(kCityScene));
    ASSERT_TRUE(waitForStep(kNpcStep)) << "the guide goes on";
    playTheTown();
}

// One who quits with the task taken, at the bag, finds the bag's step again.
TEST_F(RelaunchTest, AQuitAtTheBagGoesOnAtTheBag) {
    playAnEarlierRun([this] {
        ASSERT_TRUE(enterGame(rookie()));
        ASSERT_TRUE(waitForScene(kLandBattleScene));
        playTheShore();
        ASSERT_TRUE(waitForStep(kNpcStep));
        ASSERT_TRUE(waitUntil([this] { return !isShown(city::kCover); }));
        tap(city::kNavigation);
        ASSERT_TRUE(waitForStep(kTalkStep, 30));
        while (isOpen(MODULE_NPCTASK) && window(MODULE_NPCTASK).find(kNpcList)) {
            tapItem(kNpcList, 0);
            settle();
        }
        ASSERT_TRUE(waitForStep(kBagStep));
    });
    relaunch();
    ASSERT_TRUE(waitForStep(kBagStep)) << "the guide goes on";
    stepSeconds(2);
    tap(kBagSlot);
    ASSERT_TRUE(waitForStep(kBagOpenStep));
    tap(kBagClose);
    EXPECT_TRUE(waitUntil([] { return guide().isSkipGuide(); }));
}

// The device remembers the guide of every role it has played, by the role's id. A world that starts afresh in the
// same data folder must not hand one of those ids to a new hero, who would then be taken for one who had skipped it.
TEST_F(RelaunchTest, AWorldStartedAfreshLeadsItsNewHeroThroughTheGuide) {
    playAnEarlierRun([this] {
        devserver::Role& role = newHero();
        ASSERT_TRUE(enterTown(role)) << "the guide counts as skipped";
    });
    std::filesystem::remove(writableFolder().path(kWorldFile));
    // Every run's clock starts at the same moment, and a world takes its ids from the clock: this one begins later.
    engine::Clock::advance(std::chrono::minutes(2));

    devserver::Role& role = rookie();
    ASSERT_TRUE(enterGame(role));
    ASSERT_TRUE(waitForScene(kLandBattleScene));
    EXPECT_EQ(LogicMap::getSingleton()->getScreenId(), LogicMap::kGuideScreenId);
    ASSERT_TRUE(waitForStep(kShipStep));
    ASSERT_TRUE(waitUntil([this] { return !isShown(BattleHud::kCover); })) << "the shore fades in from black";
    screenshot("relaunch_afresh_guide");
}

} // namespace
