/*
 * Plays battle scenes by pushing messages as the server would send them, or by letting a second
 * scripted client act, and then looks at the entities on the land and at the requests the client
 * has sent. An object has the same id in the messages and in the entity lists, which ties the two
 * together. Walking, dying and falling take time, so tests step the clock before such checks, and
 * an entity whose removal is tested is held by a RefPtr.
 */
#include "logic/logicBattle/LogicBattle.h"

#include "app/DisplayManager.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "game/battle/BattleHudIds.h"
#include "landbattle/LandLayer.h"
#include "landbattle/entity/LandItem.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandPet.h"
#include "logic/logicMap/LogicMask.h"
#include "logic/logicSetting/LogicSetting.h"
#include "net/messages/FightMessages.h"
#include "net/messages/PetMessages.h"
#include "net/messages/RoleMessages.h"
#include "net/messages/SkillMessages.h"
#include "tests/support/ScreenAreas.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/WorldTest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using testing::ElementsAre;

namespace {

constexpr int kPetType = 9001;
// An id under which none of the tests brings an object into being. The crowd counts up from it,
// starting at kNobody + 1, so kNobody itself stays unknown there as well.
constexpr std::uint64_t kNobody = 987654;

class LogicBattleTest : public WorldTest {
protected:
    static LogicBattle& battle() { return *LogicBattle::getSingleton(); }

    static int enemyOf(EnemyType type) {
        return findRowIf<CDatasetEnemyData>([type](const auto& row) { return row.type == type; })->id;
    }

    static int shownStrangers() {
        int shown = 0;
        for (const LandPlayer* player : entities().players) {
            shown += !player->isHero() && player->isVisible();
        }
        return shown;
    }

    // Gives the number of entries in each request of one type, in the order sent, which shows how
    // a long list was cut up: 25 ids asked for in tens give 10, 10, 5.
    template <class ListMsg>
    std::vector<std::size_t> pageSizes() {
        std::vector<std::size_t> sizes;
        for (const ListMsg& page : requests<ListMsg>()) {
            sizes.push_back(page.entries().size());
        }
        return sizes;
    }

    void enterEmptyStage() {
        enterTown(veteran());
        enterBattle(firstStageScreen());
    }

    // Announces a monster as the server does and looks it up by id. Where the id is already taken,
    // the result is the monster that had it, not a new one.
    LandMonster* spawn(std::uint64_t id, EnemyType type, int x = 1500, int entranceId = 0) {
        push(MSG_MONSTER_GENERATED_IN_SCENE{}, {MonsterInfo{entranceId, enemyOf(type), id, x, 120}});
        return entities().getMonster(id);
    }
};

TEST_F(LogicBattleTest, AnotherPlayerAppearsWithItsPetWalksAndLeaves) {
    addRows("pet_data", "9001,Pup,1,1,0,9001,0,0,0,0,0,0,0,0,0\n");
    addRows("res_pet", "9001,42,0,0,70,0,0,0,1\n");
    // Connected before either player enters, so that the first description of Brenna already
    // carries the pet. Other roles get pet type 0.
    const auto withPet = maps().describing.connect([](const devserver::Role& role, NearbyRoleInfo& info) {
        info.petTypeId = role.name == "Brenna" ? kPetType : 0;
        info.petLevel = 3;
    });
    enterTown(veteran());
    devserver::Role& role = newHero("Brenna", kCareerThird);
    role.set(kAttrVipLevel, 2);
    auto client = ScriptedClient::playing(server(), role);
    waitUntil([&] { return entities().pets.getEntity(role.id()); });
    const engine::RefPtr<LandPlayer> other = entities().getPlayer(role.id());
    EXPECT_EQ(other->getName(), "Brenna");

    // Lower on the ground is nearer to the viewer: at y 200 Brenna is drawn behind the hero, at y
    // 50 in front. The hero's own y must therefore lie between the two.
    for (const auto& [y, inFront] : {std::pair(200, false), std::pair(50, true)}) {
        client.send(
            MSG_OBJECT_MOVE{}.assign(std::array{ObjectVelocityPostion{.objectId = role.id(), .x = 1330, .y = y}}));
        stepSeconds(1.5f);
        EXPECT_NEAR(other->getPositionY(), y, 10);
        EXPECT_EQ(other->getZOrder() > hero().getZOrder(), inFront);
    }
    screenshot("town-two-players");

    client.send(MSG_REQUEST_TRANSMIT_TO{.portalId = 100111});
    // The RefPtr keeps the player alive once the scene has let it go, so its missing parent can
    // still be checked.
    waitUntil([&] { return !entities().getPlayer(role.id()); });
    EXPECT_FALSE(other->getParent());
    EXPECT_FALSE(entities().pets.getEntity(role.id()));
}

TEST_F(LogicBattleTest, ACrowdIsAskedForInTensAndDrawnUpToTheLimit) {
    veteran().position = {kEastScreen, 900, 100};
    enterTown(veteran());
    MSG_OBJECT_ENTER crowd{.mapId = kEastScreen};
    for (int i = 1; i <= 25; ++i) {
        crowd.add(
            {.kind = kObjectPlayer, .typeId = kCareerFirst, .motion = {.objectId = kNobody + i, .x = 40 * i, .y = 90}});
    }
    push(crowd);
    EXPECT_THAT(pageSizes<MSG_GET_NEARBY_ROLE_INFO>(), ElementsAre(10, 10, 5));
    EXPECT_EQ(shownStrangers(), 20);

    // The same call with the same argument goes on a step each time: from 20 shown to none, and
    // then to all 25, past the earlier limit. The hero is not among the players it hides.
    LogicSetting::getSingleton()->setShowPlayerNum(false);
    EXPECT_EQ(shownStrangers(), 0);
    EXPECT_TRUE(hero().isVisible());
    LogicSetting::getSingleton()->setShowPlayerNum(false);
    EXPECT_EQ(shownStrangers(), 25);

    // The unknown id stands between two known ones: if it ended the loop, the last player would
    // stay at x 80, where it entered.
    push(MSG_OBJECT_MOVE{}, {ObjectVelocityPostion{.objectId = kNobody + 1, .x = 200, .y = 90},
                             {.objectId = kNobody},
                             {.objectId = kNobody + 2, .x = 200, .y = 90}});
    stepSeconds(1);
    EXPECT_GT(entities().getPlayer(kNobody + 1)->getPositionX(), 150);
    EXPECT_GT(entities().getPlayer(kNobody + 2)->getPositionX(), 150) << "an unknown id is passed over";
}

TEST_F(LogicBattleTest, DeadMonstersLeaveTheSceneButABossStays) {
    enterEmptyStage();
    const engine::RefPtr<LandMonster> killed = spawn(1, EnemyType::Common);
    const engine::RefPtr<LandMonster> dismissed = spawn(2, EnemyType::Common);
    const engine::RefPtr<LandMonster> boss = spawn(3, EnemyType::Boss);
    EXPECT_TRUE(boss->isFlippedX()) << "it faces the hero";
    EXPECT_EQ(spawn(1, EnemyType::Boss), killed.get());
    push(MSG_MONSTER_ATTR_CHANGED{.objectId = 1}, {AttrTypeValueSSB{kAttrHp, 7}});
    EXPECT_EQ(killed->getHp(), 7);

    std::vector<int> vanished;
    Subscriptions subscriptions;
    subscriptions.add(&battle(), LogicBattle::kMonsterVanished,
                      [&](const EventMonsterDisapper& event) { vanished.push_back(event.enemyId); });
    // All three leave the list of living monsters at once, but on different paths. The killed one
    // is still on the scene for a while, and so far only the one dismissed with killed = false has
    // been reported as vanished.
    push(MSG_MONSTER_DIED{.killed = true}, {1, 3});
    push(MSG_MONSTER_DIED{.killed = false}, {2});
    EXPECT_TRUE(entities().monsters.empty());
    EXPECT_TRUE(killed->isRunning());
    EXPECT_THAT(vanished, ElementsAre(dismissed->getEnemyId()));

    stepSeconds(6);
    EXPECT_FALSE(killed->isRunning());
    EXPECT_FALSE(dismissed->isRunning());
    EXPECT_TRUE(boss->isRunning());
    EXPECT_EQ(entities().deadMonsters.size(), 1);
}

TEST_F(LogicBattleTest, MonstersEnterAsTheirSpawnRowsSay) {
    addRows("cfg_refresh_list", "9001,1,1,0,0,0,0,2,4,0\n9002,1,1,0,0,0,2000,0,0,0\n");
    enterEmptyStage();
    // The last argument ties each monster to one of the added rows. The entity exists from the
    // moment of the message but joins the scene later: neither is running after one second, both
    // are within ten.
    const LandMonster* runner = spawn(1, EnemyType::Common, 700, 9001);
    const LandMonster* latecomer = spawn(2, EnemyType::Common, 700, 9002);
    stepSeconds(1);
    EXPECT_FALSE(runner->isRunning());
    EXPECT_FALSE(latecomer->isRunning());
    waitUntil([&] { return runner->isRunning() && latecomer->isRunning(); }, 10);
}

TEST_F(LogicBattleTest, ADropFallsFromItsMonsterAndGoesOnlyWhenThePickUpSucceeds) {
    enterEmptyStage();
    spawn(1, EnemyType::Common, 1500);
    push(MSG_MONSTER_DIED{.killed = true}, {1});
    // The message puts the drop at x 100, but sourceId names the monster that died at 1500, and
    // that decides where it lands, give or take 250.
    push(MSG_OBJECT_ENTER{.mapId = firstStageScreen()},
         {ObjectEnter{
             .kind = kObjectGoldDrop, .typeId = 50, .motion = {.objectId = 7, .x = 100, .y = 100}, .sourceId = 1}});
    stepSeconds(1);
    const engine::RefPtr<LandItem> drop = entities().getItem(7);
    ASSERT_TRUE(drop && drop->isRunning());
    EXPECT_NEAR(drop->getPositionX(), 1500, 250);

    push(MSG_PICKUP_DROP_R{.result = 1, .objectId = 7});
    EXPECT_TRUE(drop->isRunning());
    push(MSG_PICKUP_DROP_R{.objectId = 7});
    EXPECT_FALSE(drop->isRunning());
}

TEST_F(LogicBattleTest, TheDropsOfAMonsterThatFallsUnderTheButtonsLandWhereTheyCanBeSeen) {
    enterEmptyStage();
    settle();
    // Buttons and monsters are placed in different coordinate spaces: the button's centre is taken
    // in world coordinates and converted into those of the main land layer, which gives the x at
    // which a monster stands beneath it.
    const engine::Rect attack = view(BattleHud::kAttack)->getNode()->getWorldBoundingBox();
    const float underTheButton = land().getLayer(kLandLayerMain)->convertToNodeSpace(attack.center()).x;
    spawn(1, EnemyType::Common, static_cast<int>(underTheButton));
    push(MSG_MONSTER_DIED{.killed = true}, {1});
    std::vector<ObjectEnter> drops;
    for (std::uint64_t id = 7; id < 17; ++id) {
        drops.push_back({.kind = kObjectGoldDrop, .typeId = 50, .motion = {.objectId = id}, .sourceId = 1});
    }
    push(MSG_OBJECT_ENTER{.mapId = firstStageScreen()}.assign(drops));
    stepSeconds(1);
    const float windowWidth = DisplayManager::getInstance()->getWindowSize().width;
    for (std::uint64_t id = 7; id < 17; ++id) {
        const LandItem* drop = entities().getItem(id);
        ASSERT_TRUE(drop && drop->isRunning());
        const engine::Rect seen = screen_areas::shownArea(*drop);
        EXPECT_GE(seen.minX(), 0) << id;
        EXPECT_LE(seen.maxX(), windowWidth) << id;
        for (const int button : {BattleHud::kAttack, BattleHud::kSkill1, BattleHud::kSkill2, BattleHud::kSkill3,
                                 BattleHud::kSkill4, BattleHud::kPotion}) {
            if (isShown(button)) {
                EXPECT_FALSE(seen.intersects(view(button)->getNode()->getWorldBoundingBox()))
                    << "drop " << id << " under button " << button;
            }
        }
    }
    screenshot("drops_clear_of_the_buttons");
}

TEST_F(LogicBattleTest, HitsAreReportedTwentyToAMessage) {
    enterEmptyStage();
    const std::vector<LandEntity*> targets(45, spawn(1, EnemyType::Common));
    // 45 targets make messages of 20, 20 and 5. Exactly 20 make one full message with no empty one
    // behind it, and 0 make none, hence four sizes in all.
    for (const std::size_t count : {45, 20, 0}) {
        battle().sendHit(&hero(), std::span(targets).first(count), 1, 1011, 0);
    }
    EXPECT_THAT(pageSizes<MSG_HIT_BY_SKILL>(), ElementsAre(20, 20, 5, 20));
}

TEST_F(LogicBattleTest, ADummyFightsUntilTheServerKillsIt) {
    enterEmptyStage();
    const DummyInfo record{.objectId = 9,
                           .summary = {.name = "Rival", .career = kCareerSecond, .level = 50},
                           .attributes = veteran().fightAttributes(),
                           .x = 700};
    push(MSG_DUMMY_GENERATE_IN_SCENE{}, {record});
    const LandPlayer* dummy = entities().getPlayer(9);
    ASSERT_TRUE(dummy);
    // The dummy's casts are sent by this client: it lets the dummy fight and reports the skills
    // under the dummy's id, 9, while attributes and death still come in as messages.
    waitUntil([&] {
        return std::ranges::any_of(requests<MSG_USE_SKILL>(),
                                   [](const auto& cast) { return cast.caster.objectId == 9; });
    });
    push(MSG_DUMMY_ATTRIBUTE_CHANGE{.objectId = 9}, {AttrTypeValueSSB{kAttrHp, 5}});
    EXPECT_EQ(dummy->getHp(), 5);
    push(MSG_DUMMY_DIED{}, {9});
    waitUntil([&] { return dummy->isDead(); }, 3);
}

// A velocity is the bytes that a peer chose: whatever they hold, the mover stays on the ground, where blows can be
// weighed against it.
TEST_F(LogicBattleTest, APlayerWhoseVelocityIsNoFiniteNumberStaysOnTheGroundAndFights) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // NaN compares false with everything, so a plain clamp to the edges can let it through; the
    // infinities and the huge finite values overrun the ground in one step instead.
    const float velocities[] = {std::nanf(""), kInfinity, -kInfinity, std::numeric_limits<float>::max(), -1e9F};
    enterEmptyStage();
    const engine::Rect& ground = LogicMask::getSingleton()->getWalkRect();
    // Where the edges of the ground would hold a mover that ran off to no number, and where the movers start.
    const engine::Point places[] = {ground.origin(), {ground.maxX(), ground.maxY()}, {660, 120}};
    std::uint64_t monster = 0;
    for (const engine::Point place : places) {
        push(MSG_MONSTER_GENERATED_IN_SCENE{}, {MonsterInfo{.typeId = enemyOf(EnemyType::Common),
                                                            .objectId = ++monster,
                                                            .x = static_cast<std::int16_t>(place.x),
                                                            .y = static_cast<std::int16_t>(place.y)}});
    }
    std::uint64_t id = 500;
    for (const float velocity : velocities) {
        // The id goes up once per velocity, not per pass: the player that enters with this motion
        // is the same one that then receives it again as a move.
        const ObjectVelocityPostion motion{
            .objectId = ++id, .velocityX = velocity, .velocityY = velocity, .x = 660, .y = 120};
        for (const bool entering : {true, false}) {
            if (entering) {
                push(MSG_OBJECT_ENTER{.mapId = firstStageScreen()},
                     {ObjectEnter{.kind = kObjectPlayer, .typeId = kCareerFirst, .motion = motion}});
            } else {
                push(MSG_OBJECT_MOVE{}, {motion});
            }
            const LandPlayer* player = entities().getPlayer(id);
            ASSERT_TRUE(player) << velocity;
            push(MSG_USE_SKILL{.caster = {kObjectPlayer, id}, .skillId = 1011});
            stepSeconds(0.5f);
            const engine::Point place = player->getPosition();
            const char* how = entering ? " enters" : " moves";
            EXPECT_TRUE(std::isfinite(place.x) && std::isfinite(place.y)) << velocity << how;
            EXPECT_TRUE(ground.contains(place)) << velocity << how;
            // Widened to 64 bits first, because a z-order driven to the end of the int range could
            // overflow the subtraction. Two movers on the ground can differ in depth by no more
            // than its height.
            const std::int64_t depthApart = std::int64_t{player->getZOrder()} - hero().getZOrder();
            EXPECT_LE(std::abs(depthApart), ground.height) << velocity << how << ": drawn at its depth";
        }
    }
}

TEST_F(LogicBattleTest, MessagesAboutNothingChangeNothing) {
    enterEmptyStage();
    const int screenId = firstStageScreen();
    const FightObjectInfoSSB ghost{kObjectMonster, kNobody};
    push(MSG_OBJECT_ENTER{.mapId = kHomeScreen},
         {ObjectEnter{.kind = kObjectPlayer, .typeId = 1, .motion = {kNobody}}});
    // Three entries that must bring nothing into the scene: a player without an object id, a trap
    // without a type, and a player whose career does not exist.
    push(MSG_OBJECT_ENTER{.mapId = screenId},
         {ObjectEnter{.kind = kObjectPlayer, .typeId = 1},
          {.kind = kObjectTrap, .motion = {kNobody}},
          {.kind = kObjectPlayer, .typeId = 1'735'288'118, .motion = {kNobody + 1}}});
    push(MSG_OBJECT_LEAVE{}, {ObjectLeaveSSB{kObjectPlayer, kNobody}, {kObjectGoldDrop, kNobody}});
    push(MSG_MONSTER_GENERATED_IN_SCENE{}, {MonsterInfo{.typeId = -1, .objectId = kNobody}});
    push(MSG_MONSTER_ATTR_CHANGED{.objectId = kNobody}, {AttrTypeValueSSB{kAttrHp, 1}});
    push(MSG_MONSTER_DIED{.killed = true}, {kNobody});
    push(MSG_ROLE_ATTRIBUTE{.roleId = kNobody}, {AttrTypeValueSSB{kAttrHp, 0}});
    push(MSG_USE_SKILL{.caster = ghost, .skillId = 1011});
    push(MSG_HIT_BY_SKILL{}, {ghost});
    push(MSG_TRAP_GENERATED_IN_SCENE{}, {TrapInfo{.typeId = 65000, .objectId = kNobody}});
    push(MSG_TRAP_TRIGGER_R{.disappears = true, .objectId = kNobody});
    push(MSG_PICKUP_DROP_R{.objectId = kNobody});
    push(MSG_DUMMY_DIED{}, {kNobody});
    push(MSG_BROADCAST_ROLE_CHANGE_PET{.roleId = kNobody, .petTypeId = 1});

    EXPECT_EQ(entities().getPlayerAmount(), 1);
    EXPECT_TRUE(entities().monsters.empty() && entities().traps.empty() && entities().pets.empty());
    EXPECT_FALSE(hero().isDead());
}

} // namespace
