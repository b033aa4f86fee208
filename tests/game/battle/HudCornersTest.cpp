// In the sample stages, nothing that a player has to see or reach hides under the buttons in the HUD's corner: the
// monsters where they appear are seen through the buttons, which fade for them, and the portals onward, with the hero
// who walks up to them, stand clear of the buttons.
#include "app/DisplayManager.h"
#include "app/ui/base/View.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Skills.h"
#include "engine/scene/Director.h"
#include "game/battle/BattleHudIds.h"
#include "landbattle/LandBattle.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandTransmit.h"
#include "landbattle/skill/SkillCache.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicMap/LogicMask.h"
#include "tests/support/FightCheck.h"
#include "tests/support/KeyboardHero.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/StageTest.h"

#include <SDL_scancode.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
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
            // The camera keeps room for her swing before the buttons, and so shows more of the way ahead: a wave may
            // appear behind them.
            for (const std::string& fault : findFightFaults(scene(), engine::Director::instance().getWindowSize())) {
                if (fault.starts_with("the monster "))
                    ADD_FAILURE() << fault;
            }
            for (const LandMonster* monster : entities().monsters) {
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

namespace {

// A hero of that career, who has every skill, at the keyboard in the first stage; the monsters wait.
class SwingTest : public StageTest {
protected:
    void enterAs(EDT_CAREER career) {
        devserver::Role& role = newHero("Champion", career);
        role.set(kAttrLevel, 50);
        server().feature<devserver::Skills>().teachAll(role);
        enterStage(role, kFirstStage);
        LogicBattleAI::getSingleton()->aiPaused = true;
        stepSeconds(1.5f);
    }

    // Plays on for that long, and reads every frame. Only the hero's own faults count.
    void playChecking(float seconds, std::string_view doing) {
        const int frames = static_cast<int>(seconds / kFrameSeconds);
        for (int frame = 0; frame < frames; ++frame) {
            step();
            m_framesAtAnEnd += isAtAnEndOfTheMap();
            for (const std::string& fault : findFightFaults(scene(), engine::Director::instance().getWindowSize())) {
                // One line for each sort of fault in each part of the play.
                const std::string sort = fmt::format("{}: {}", doing, fault.substr(0, fault.find(" at (")));
                if (fault.starts_with("the hero ") && m_faults.insert(sort).second) {
                    ADD_FAILURE() << doing << ", at " << hero().getPositionX() << ": " << fault;
                }
            }
        }
    }

    void holdFor(SDL_Scancode key, float seconds, std::string_view doing) {
        m_keys->hold(key, true);
        playChecking(seconds, doing);
        m_keys->hold(key, false);
    }

    // Whether the window shows an end of the map, where the camera stops.
    static bool isAtAnEndOfTheMap() {
        const engine::Node* land = &hero();
        while (land && !dynamic_cast<const LandBattle*>(land))
            land = land->getParent();
        const float width = engine::Director::instance().getWindowSize().width;
        return land && (land->convertToWorldSpace({}).x >= 0 ||
                        land->convertToWorldSpace({LogicMap::getSingleton()->getMapSize().width, 0}).x <= width);
    }

    // Each skill in turn, with health and mana to spare, once she stands or walks.
    void castEverySkill() {
        for (const auto& [skill, key] :
             {std::pair{SDL_SCANCODE_K, "K"}, {SDL_SCANCODE_L, "L"}, {SDL_SCANCODE_U, "U"}, {SDL_SCANCODE_I, "I"}}) {
            devserver::Hero::restoreHealthAndMana(player());
            waitUntil(
                [] { return hero().isInFixState(EntityStateType::Idle) || hero().isInFixState(EntityStateType::Run); });
            holdFor(skill, 0.2f, fmt::format("casting the skill on {}", key));
            playChecking(2, "after the skill");
        }
    }

    std::optional<KeyboardHero> m_keys;
    std::set<std::string> m_faults;
    int m_framesAtAnEnd = 0; // that the camera stood still at an end of the map
};

// A hero of each career walks into a wall at an end of the map and swings there, with her strike and every skill, and
// turns about and back: on every frame her figure and what she holds stay beside that corner's controls and inside
// the window. Nothing else is there to move her: the monsters stand where the server put them, and the lane's end is
// hers alone here.
class LaneEndSwingTest : public SwingTest, public testing::WithParamInterface<std::tuple<EDT_CAREER, bool>> {
protected:
    void SetUp() override {
        enterAs(std::get<0>(GetParam()));
        const float end = atStart() ? 0 : LogicMap::getSingleton()->getMapSize().width;
        hero().setPosition({end - outwards() * 400, hero().getPositionY()});
        step(3);
        m_keys.emplace();
    }

    bool atStart() const { return std::get<1>(GetParam()); }
    float outwards() const { return atStart() ? -1.0f : 1.0f; }
    SDL_Scancode outKey() const { return atStart() ? SDL_SCANCODE_A : SDL_SCANCODE_D; }
    SDL_Scancode inKey() const { return atStart() ? SDL_SCANCODE_D : SDL_SCANCODE_A; }
};

TEST_P(LaneEndSwingTest, HerSwingAtTheWallStaysBesideTheCornersControls) {
    holdFor(outKey(), 1.5f, "walking into the wall");
    const engine::Rect& lane = LogicMask::getSingleton()->getLaneRect();
    ASSERT_FLOAT_EQ(hero().getPositionX(), atStart() ? lane.minX() : lane.maxX()) << "she is not at the wall";
    // Strikes with the way held into the wall, as a player does.
    m_keys->hold(outKey(), true);
    holdFor(SDL_SCANCODE_J, 2.5f, "striking into the wall");
    castEverySkill();
    m_keys->releaseAll();
    // About, a step away from the wall, and back into it with a strike.
    holdFor(inKey(), 0.1f, "turning away from the wall");
    holdFor(outKey(), 0.1f, "turning to the wall");
    holdFor(SDL_SCANCODE_J, 1, "striking after the turn");
    holdFor(inKey(), 0.05f, "turning away from the wall");
    m_keys->hold(outKey(), true);
    playChecking(0.05f, "turning to the wall");
    m_keys->releaseAll();
    holdFor(SDL_SCANCODE_J, 1, "striking after a turn on the spot");
    screenshot(
        fmt::format("lane_end_swing_{}_{}", static_cast<int>(std::get<0>(GetParam())), atStart() ? "start" : "end"));
}

INSTANTIATE_TEST_SUITE_P(CareersAndEnds, LaneEndSwingTest,
                         testing::Combine(testing::ValuesIn(kPlayableCareers), testing::Bool()));

// Away from the map's ends the camera follows her. A hero of each career walks right into a crowd, fights it with her
// strike and every skill while it fights back, turns and fights her way back out, and is carried either way by more
// than a stride in a frame: on every frame her figure and what she holds stay clear of every control and inside the
// window.
class MidMapSwingTest : public SwingTest, public testing::WithParamInterface<EDT_CAREER> {
protected:
    static constexpr int kGoblinId = 2001;
};

TEST_P(MidMapSwingTest, SheFightsACrowdClearOfEveryControl) {
    enterAs(GetParam());
    // Room for her rush and a push between the crowd and the lane's end, and for her walk back out on a wide window,
    // once the crowd no longer holds her long at each blow.
    const float middle = LogicMap::getSingleton()->getMapSize().width / 2;
    const float ground = hero().getPositionY();
    hero().setPosition({middle - 250, ground});
    step(3);
    std::vector<devserver::MonsterSpawn> crowd;
    for (int goblin = 0; goblin < 8; ++goblin)
        crowd.push_back({kGoblinId, static_cast<int>(middle) - 150 + 40 * goblin,
                         static_cast<int>(ground) + 30 * (goblin % 3) - 30});
    server().feature<devserver::Referee>().spawnMonsters(battlefield(), crowd);
    stepSeconds(0.6f);
    LogicBattleAI::getSingleton()->aiPaused = false;
    m_keys.emplace();

    holdFor(SDL_SCANCODE_D, 1.2f, "walking right into the crowd");
    screenshot(fmt::format("mid_map_crowd_{}", static_cast<int>(GetParam())));
    holdFor(SDL_SCANCODE_J, 2, "striking into the crowd");
    castEverySkill();
    holdFor(SDL_SCANCODE_A, 0.1f, "turning back");
    holdFor(SDL_SCANCODE_J, 1, "striking back");
    holdFor(SDL_SCANCODE_A, 0.25f, "walking back out");
    for (const float push : {0.0f, 300.0f, -300.0f}) {
        hero().setPosition({middle + push, hero().getPositionY()});
        playChecking(0.5f, fmt::format("carried to {:+.0f} from the middle", push));
    }
    EXPECT_EQ(m_framesAtAnEnd, 0) << "the camera stopped at an end of the map";
}

INSTANTIATE_TEST_SUITE_P(Careers, MidMapSwingTest, testing::ValuesIn(kPlayableCareers));

} // namespace

namespace {

// A monster of each figure in the sample content, the chiefs drawn larger among them, stands at its lane's end where
// the camera stops at an end of the map, and swings there with each of its skills, reels and is knocked off its feet,
// facing the corner and facing away from it: its figure and what it holds stay beside that corner's controls and
// inside the window throughout.
// The figures are shared out between a few runs, each short.
constexpr int kFigureShares = 4;

class MonsterLaneEndTest : public StageTest, public testing::WithParamInterface<std::tuple<bool, int>> {
protected:
    // One of each figure at each size, of this run's share.
    static std::vector<int> oneOfEachFigure(int share) {
        std::vector<int> kinds;
        std::set<std::tuple<int, float, int>> seen;
        int figure = 0;
        for (const CDatasetRes_enemyData& row : allRows<CDatasetRes_enemyData>()) {
            const auto* enemy = findRow<CDatasetEnemyData>(row.id);
            if (enemy && enemy->type != EnemyType::Breakable &&
                seen.insert({row.actionBase, row.scale, row.weaponActionBase}).second &&
                figure++ % kFigureShares == share)
                kinds.push_back(row.id);
        }
        return kinds;
    }

    LandMonster* spawnAt(int enemyId, engine::Point place) {
        const devserver::MonsterSpawn spawns[] = {{enemyId, static_cast<int>(place.x), static_cast<int>(place.y)}};
        const std::uint64_t id = server().feature<devserver::Referee>().spawnMonsters(battlefield(), spawns).at(0);
        waitUntil([&] { return entities().getMonster(id) != nullptr; });
        stepSeconds(1.5f); // out of the smoke
        return entities().getMonster(id);
    }

    // Plays on until it stands again, or for that long, and reads every other frame: only this monster's faults count.
    void playChecking(const LandMonster& monster, float seconds, std::string_view doing) {
        const std::string whose = fmt::format("the monster {} is ", monster.getEnemyRow().name);
        for (int frame = 0; frame < static_cast<int>(seconds / kFrameSeconds); ++frame) {
            step();
            // A swing's widest pose lasts for more than a frame.
            if (frame % 2 != 0)
                continue;
            for (const std::string& fault : findFightFaults(scene(), engine::Director::instance().getWindowSize())) {
                const std::string sort =
                    fmt::format("{} ({}): {}", doing, monster.getEnemyRow().id, fault.substr(0, fault.find(" at (")));
                if (fault.starts_with(whose) && m_faults.insert(sort).second)
                    ADD_FAILURE() << doing << ", " << monster.getEnemyRow().id << " at " << monster.getPositionX()
                                  << ": " << fault;
            }
            if (frame > 2 && monster.isInFixState(EntityStateType::Idle))
                return;
        }
    }

    std::set<std::string> m_faults;
};

TEST_P(MonsterLaneEndTest, ASwingAtTheLanesEndStaysBesideTheCornersControls) {
    const auto [atStart, share] = GetParam();
    enterStage(veteran(), kFirstStage);
    LogicBattleAI::getSingleton()->aiPaused = true;
    stepSeconds(1.5f);
    for (LandMonster* monster : entities().monsters)
        monster->setVisible(false);
    const float end = atStart ? 0 : LogicMap::getSingleton()->getMapSize().width;
    const float outwards = atStart ? -1.0f : 1.0f;
    const float ground = hero().getPositionY();
    // She stands at her own lane's end, where the camera stops.
    hero().setPosition({end, ground - 40});
    step(3);
    unsigned serial = 0;
    const std::vector<int> kinds = oneOfEachFigure(share);
    ASSERT_FALSE(kinds.empty());
    for (const int kind : kinds) {
        LandMonster* monster = spawnAt(kind, {end - outwards * 300, ground + 20});
        ASSERT_NE(monster, nullptr) << kind;
        const auto* display = findRow<CDatasetRes_enemyData>(kind);
        for (const bool facingOut : {false, true}) {
            const bool faceRight = facingOut != atStart;
            const auto again = [&] {
                waitUntil([&] { return monster->isInFixState(EntityStateType::Idle); });
                monster->setPosition({end, ground + 20}); // brought onto its lane
                monster->setDirection(faceRight);
                step();
            };
            const std::string facing = facingOut ? "facing the corner" : "facing away from it";
            for (const auto skillId : display->skillIds) {
                if (CSkill* skill = skillId ? SkillCache::getSingleton()->GetSkill(skillId) : nullptr) {
                    again();
                    ASSERT_TRUE(monster->toSkill(skill, ++serial, false));
                    playChecking(*monster, 4, fmt::format("its skill {}, {}", static_cast<int>(skillId), facing));
                }
            }
            again();
            monster->toStiff(0.4f);
            playChecking(*monster, 1, "reeling, " + facing);
            again();
            monster->setForce(-outwards * 300, 1400);
            monster->toStiff(0.15f);
            playChecking(*monster, 4, "knocked off its feet, " + facing);
        }
        monster->setVisible(false);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEnds, MonsterLaneEndTest,
                         testing::Combine(testing::Bool(), testing::Range(0, kFigureShares)));

} // namespace
