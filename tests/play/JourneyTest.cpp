// A first evening in the game, played with touches alone: a new account, the guide, the first tasks, the first stage,
// the loot worn, and back in through the role choice. Each step waits for what the player would see.
#include "app/GameSceneManager.h"
#include "app/ui/widget/GridView.h"
#include "game/arealist/ArealistView.h"
#include "game/backpack/Backpack.h"
#include "game/backpack/BagAdapters.h"
#include "game/backpack/PropOperateView.h"
#include "game/city/CityViews.h"
#include "game/login/RoleChose.h"
#include "game/task/GameNpcPlan.h"
#include "landbattle/controller/ControllerEntity.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicTask/LogicTask.h"
#include "net/messages/RoleListMessages.h"
#include "scene/ModuleManager.h"
#include "tests/game/guide/GuideTest.h"

#include <SDL_scancode.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <set>

namespace {

constexpr std::string_view kAccount = "wanderer";
enum Task { kReportToBrann = 10010, kBrambleRoad = 10020 };
enum ViewId { kAreas = 1000, kEnter = 2, kNpcRows = 4, kClose = 1, kLastFigure = 24 };

class JourneyTest : public GuideTest {
protected:
    static LogicTask& tasks() { return *LogicTask::getSingleton(); }
    static bool hasStatus(int taskId, TASK_STATUS status) {
        const CTask* task = tasks().getTaskByTypeid(taskId);
        return task && task->isTaskStatus(status);
    }

    // Follows the task button of the town to whoever the task leads to, and picks the task there.
    void followTask() {
        tap(city::kNavigation);
        ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_NPCTASK); }, 60));
        settle();
        tapItem(kNpcRows, 0);
        const auto& npc = *static_cast<GameNpcPlan*>(ModuleManager::getSingleton()->findModule(MODULE_NPCTASK));
        ASSERT_TRUE(waitUntil([&] { return !npc.isRewardMoving(); }));
    }

    static bool isCheering() {
        const ControllerEntity* controller = hero().getController();
        return controller && controller->getStateType() == EntityStateType::Victory;
    }

    // Strikes the nearest foe; with none left, picks up the loot on the ground and walks on through the portal.
    bool playUntil(const std::function<bool()>& done, Where where = Where::current()) {
        const bool met = waitUntil(
            [&] {
                if (isOpen(MODULE_EFFCET_GAMEWIN) || isCheering()) {
                    // Hands off while the victory is shown: it lets go of the stick.
                    m_keys->releaseAll();
                } else if (!m_keys->fightNearestFoe()) {
                    walkOn();
                }
                return done();
            },
            120, where);
        m_keys->releaseAll();
        return met;
    }
    void walkOn() {
        if (const LandItem* loot = lootOnTheGround()) {
            m_keys->walkTowards(loot->getPosition(), 0);
        } else if (const LandTransmit* exit = entities().portals.getEntityByIndex(0)) {
            // A portal takes the hero from its foot inwards.
            m_keys->walkTowards(exit->getPosition() + engine::Point(0, 20), 0);
        }
    }

    static std::set<std::uint64_t> ownedGear() {
        std::set<std::uint64_t> uids;
        for (const EquipSaveInfo& piece : LogicProp::getSingleton()->getEquips()) {
            uids.insert(piece.uid);
        }
        return uids;
    }
    static bool isWorn(std::uint64_t uid) {
        const EquipSaveInfo* piece = LogicProp::getSingleton()->getEquipByID(uid);
        return piece && piece->location == PropLocation::Worn;
    }
    // The cell of the bag's grid that shows the prop, or -1.
    int cellOf(std::uint64_t uid) {
        const auto* props = static_cast<BagAdapter*>(view<GridView>(Backpack::kGrid)->getAdapter());
        for (int cell = 0; const BagProp* prop = props->getPropByIndex(cell); ++cell) {
            if (prop->uid == uid) {
                return cell;
            }
        }
        return -1;
    }

    // The nearest drop on the ground, not yet picked up.
    static const LandItem* lootOnTheGround() {
        const LandItem* nearest = nullptr;
        const auto distance = [](const LandItem* item) {
            return std::abs(item->getPositionX() - hero().getPositionX());
        };
        for (const LandItem* item : entities().items) {
            if (item->getParent() && !item->isPicked() && (!nearest || distance(item) < distance(nearest))) {
                nearest = item;
            }
        }
        return nearest;
    }
};

TEST_F(JourneyTest, ANewPlayersFirstEveningFromTheShoreToTheFirstStageAndBack) {
    allowGuide();
    startAs(kAccount);
    ASSERT_TRUE(waitUntil([this] { return !server().accounts().named(kAccount).roles.empty(); }));
    devserver::Role& role = *server().accounts().named(kAccount).roles.front();
    EXPECT_EQ(server().log().received<MSG_SHORTCUT_CREATE_ROLE>().size(), 1u) << "the first launch makes the hero";
    ASSERT_TRUE(waitForScene(kLandBattleScene)) << "a new hero begins on the shore";
    playTheShore();

    playTheTown();
    screenshot("journey_town");

    // Brann hands out the first piece of gear and the first stage.
    followTask();
    screenshot("journey_hand_in");
    tapText("Thank you.");
    ASSERT_TRUE(waitUntil([] { return hasStatus(kReportToBrann, kTaskFinished); }));
    settle();
    screenshot("journey_after_hand_in");
    followTask();
    screenshot("journey_offer");
    tapText("Consider it done.");
    ASSERT_TRUE(waitUntil([] { return hasStatus(kBrambleRoad, kTaskUnderWay); }));
    settle();

    // The task button leads on to the stages' portal.
    tap(city::kNavigation);
    ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_AREA); }, 60));
    ArealistView& list = *view<ArealistView>(kAreas);
    ASSERT_TRUE(waitUntil([&] { return list.isSettled(); }));
    screenshot("journey_stages");
    const std::set<std::uint64_t> gearBefore = ownedGear();
    tap(kEnter);
    waitForFight();
    useKeys();
    ASSERT_TRUE(playUntil([] { return isCheering(); }));
    screenshot("journey_victory");
    // The loot of the last wave went straight into the bag; what earlier foes left is picked up while the result waits.
    ASSERT_TRUE(playUntil([this] { return !lootOnTheGround() && isOpen(MODULE_BATTLE_REZULT); }));
    std::set<std::uint64_t> gained;
    std::ranges::set_difference(ownedGear(), gearBefore, std::inserter(gained, gained.end()));
    ASSERT_THAT(gained, testing::Not(testing::IsEmpty())) << "the fight's gear is in the bag";
    // A tap counts once the figures begin to fly in: the first shows them all, the second goes on.
    ASSERT_TRUE(waitUntil([this] {
        tap(kSettlement);
        return isShown(window(MODULE_BATTLE_REZULT).get(kLastFigure));
    }));
    screenshot("journey_result");
    tap(kSettlement);
    ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_DIALOG_BATTLE_END); }));
    settle();
    screenshot("journey_what_next");
    tap(kReturn);
    ASSERT_TRUE(waitForScene(kCityScene));
    ASSERT_TRUE(waitUntil([] { return hasStatus(kBrambleRoad, kTaskDone); }));
    settle();

    // Wren at the gate takes the task in.
    followTask();
    screenshot("journey_report");
    tapItem(kNpcRows, 0);
    ASSERT_TRUE(waitUntil([] { return hasStatus(kBrambleRoad, kTaskFinished); }));
    settle();
    while (isOpen(MODULE_NPCTASK)) {
        tap(kClose);
        settle();
    }

    // The new piece goes on in the bag.
    openFromMenu(MODULE_BACKPACK);
    ASSERT_TRUE(isOpen(MODULE_BACKPACK));
    // The boss's, which fell last.
    const std::uint64_t piece = *gained.rbegin();
    const int cell = cellOf(piece);
    ASSERT_GE(cell, 0);
    tapItem(Backpack::kGrid, cell);
    ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_PROP_CHECK); }));
    settle();
    screenshot("journey_piece");
    tap(PropOperateView::kPutOn);
    ASSERT_TRUE(waitUntil([piece] { return isWorn(piece); }));
    settle();
    screenshot("journey_worn");
    while (isOpen(MODULE_PROP_CHECK) || isOpen(MODULE_BACKPACK)) {
        pressBack();
        settle();
    }

    // Out to the role choice, and in again.
    openFromMenu(MODULE_SYSCFG);
    tapText("Change hero");
    ASSERT_TRUE(waitForScene(kGameLoginScene));
    ASSERT_TRUE(waitUntil([this] { return isOpen(MODULE_ROLE_CHOSE); }));
    EXPECT_FALSE(LogicProp::getSingleton()->getEquipByID(piece)) << "the role change emptied the bag";
    settle();
    screenshot("journey_role_choice");
    ASSERT_TRUE(enterTown(role));
    screenshot("journey_again");
    EXPECT_TRUE(isWorn(piece));
    EXPECT_TRUE(tasks().isTaskFinish(kReportToBrann));
    EXPECT_TRUE(tasks().isTaskFinish(kBrambleRoad));
    EXPECT_TRUE(guide().isSkipGuide()) << "the guide is over for good";
}

} // namespace
