// In the sample stages, nothing that a player has to see or reach shows under the buttons in the HUD's corner: the
// places where monsters appear and the portals onward, with the hero who walks up to them.
#include "app/DisplayManager.h"
#include "app/ui/base/View.h"
#include "data/records/MonsterRecords.h"
#include "game/battle/BattleHudIds.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/StageTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace BattleHud;
using screen_areas::shownArea;

class HudCornersTest : public StageTest, public testing::WithParamInterface<int> {
protected:
    std::vector<std::pair<int, engine::Rect>> buttons() const {
        std::vector<std::pair<int, engine::Rect>> shown;
        for (const int id : {kAttack, kSkill1, kSkill2, kSkill3, kSkill4, kPotion}) {
            if (isShown(id)) {
                shown.emplace_back(id, view(id)->getNode()->getWorldBoundingBox());
            }
        }
        return shown;
    }
    void expectClearOfTheButtons(const engine::Rect& area, std::string_view what) {
        for (const auto& [id, button] : buttons()) {
            EXPECT_FALSE(area.intersects(button)) << what << " under button " << id;
        }
    }

    // Walks a few steps at a time, as the camera follows a player who walks. It stops within a step of the goal.
    void walkTo(engine::Point goal) {
        waitUntil([&] {
            const engine::Point way = goal - hero().getPosition();
            const engine::Point stick(std::abs(way.x) > 25 ? std::copysign(1.0f, way.x) : 0,
                                      std::abs(way.y) > 15 ? std::copysign(1.0f, way.y) : 0);
            if (stick == engine::Point()) {
                return true;
            }
            walk(stick, 0.05f);
            return false;
        });
    }
};

TEST_P(HudCornersTest, MonstersAppearAndPortalsStandClearOfTheButtons) {
    enterStage(veteran(), GetParam());
    for (int screen = 1;; ++screen) {
        SCOPED_TRACE(fmt::format("screen {}", screen));
        LogicBattleAI::getSingleton()->aiPaused = true; // the monsters stay where they appear
        while (battlefield().state<devserver::Fight>().livingFoes() > 0) {
            stepSeconds(1.5f); // the delayed entrances
            float front = 1e9f;
            for (const LandMonster* monster : entities().monsters) {
                expectClearOfTheButtons(shownArea(*monster), monster->getEnemyRow().name);
                if (monster->getObjectType() != kObjectBreakable) {
                    front = std::min(front, monster->getPositionX());
                }
            }
            // The hero goes up to the wave and beats it there, and the next wave comes.
            walkTo({std::max(hero().getPositionX(), front - 200), hero().getPositionY()});
            killWave();
        }
        stepSeconds(0.5f);
        if (entities().portals.empty()) {
            break;
        }
        const LandTransmit* portal = entities().portals.getEntityByIndex(0);
        // Up to it from the side that the hero is on.
        const float side = hero().getPositionX() < portal->getPositionX() ? -1.0f : 1.0f;
        const int screenId = LogicMap::getSingleton()->getScreenId();
        const engine::Point foot = portal->getPosition();
        // Round it, not across it, to beside it: the portal takes in whoever stands within 50 of its foot across, and
        // a walk stops up to 25 short of its goal or past it.
        walkTo({foot.x + 150 * side, hero().getPositionY()});
        walkTo({foot.x + 150 * side, foot.y + 20});
        walkTo(foot + engine::Point(80 * side, 20));
        ASSERT_EQ(LogicMap::getSingleton()->getScreenId(), screenId) << "the hero went through the portal on the way";
        expectClearOfTheButtons(shownArea(*portal), "the portal");
        expectClearOfTheButtons(shownArea(hero()), "the hero at the portal");
        if (screen == 1) {
            screenshot(fmt::format("stage_portal_{}", GetParam()));
        }
        ASSERT_TRUE(waitUntil(
            [&] {
                walk({-side, 0}, 0.05f);
                return LogicMap::getSingleton()->getScreenId() != screenId;
            },
            5));
        waitForFight();
    }
}

// The stages behind the towns' portals.
INSTANTIATE_TEST_SUITE_P(SampleStages, HudCornersTest, testing::Range(20011, 20131, 10));

} // namespace

namespace {

using screen_areas::shownArea;

// At either end of the map the camera stops, and the window's corner lies over the lane's end: a fight pushed there
// by foes that gather beyond the hero stays whole in the window and beside the stick or the buttons.
class LaneEndTest : public StageTest, public testing::WithParamInterface<bool> {};

TEST_P(LaneEndTest, AFightPushedToAnEndOfTheMapStaysClearOfTheCornersControls) {
    const bool atStart = GetParam();
    enterStage(veteran(), kFirstStage);
    LogicBattleAI::getSingleton()->aiPaused = true;
    stepSeconds(1.5f);
    ASSERT_FALSE(entities().monsters.empty());
    const float ground = hero().getPositionY();
    const float end = atStart ? 0 : LogicMap::getSingleton()->getMapSize().width;
    const float inwards = atStart ? 1.0f : -1.0f;
    hero().setPosition({end + inwards * 150, ground});
    float beyond = end;
    for (LandMonster* monster : entities().monsters) {
        if (monster->getObjectType() == kObjectBreakable) {
            continue; // stands where the server put it
        }
        monster->setPosition({beyond, ground + 20});
        beyond += inwards * 40;
    }
    step(3);
    // The screenshot's fight check reads the corner and the window's edges.
    screenshot(atStart ? "fight_at_the_maps_start" : "fight_at_the_maps_end");
    const engine::Rect window({}, DisplayManager::getInstance()->getWindowSize());
    const auto expectInSight = [&](const engine::Rect& area, std::string_view what) {
        if (area.intersection(window).isEmpty()) {
            return; // away from this end
        }
        EXPECT_GE(area.minX(), window.minX()) << what << " cut by the window's left edge";
        EXPECT_LE(area.maxX(), window.maxX()) << what << " cut by the window's right edge";
    };
    expectInSight(shownArea(hero(), false), "the hero");
    for (const LandMonster* monster : entities().monsters) {
        expectInSight(shownArea(*monster, false), monster->getEnemyRow().name);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEnds, LaneEndTest, testing::Bool());

} // namespace
