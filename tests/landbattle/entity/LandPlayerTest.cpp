/*
 * Checks how players, pets and dummies take on what the server's records say: looks, name labels,
 * skills, fight power and presence. Tests about looks bring strangers into the hero's town through
 * meet(), change them with setters and compare the frames drawn. Tests about records create a bare
 * player or dummy, feed it a record and read its getters.
 */
#include "battle/BattleFrame.h"
#include "battle/BattleWeapon.h"
#include "data/FrameAnmi.h"
#include "data/records/PropRecords.h"
#include "engine/text/Label.h"
#include "landbattle/entity/LandDummy.h"
#include "landbattle/entity/LandPet.h"
#include "logic/logicSetting/LogicSetting.h"
#include "net/messages/RoleMessages.h"
#include "net/records/RoleRecords.h"
#include "net/records/TeamRecords.h"
#include "tests/landbattle/FighterTest.h"

#include <string>

using testing::Contains;
using testing::HasSubstr;

namespace {

constexpr int kSteelHammer = 11000011;
constexpr int kBetterSteelHammer = 11000101;
constexpr int kFieryHammer = 11000504;
constexpr int kCostume = 9001;
constexpr int kDrake = 1;

class LandPlayerTest : public FighterTest {
protected:
    void SetUp() override {
        addRows("fashion", "9001,1,Parade,1,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
        enterTown(veteran());
    }

    // Places the player and adds him to the battle's display before his record is applied. The
    // local handle ends with the call, so the returned reference leans on the battle's own hold:
    // after removePlayer(id) it must not be used.
    LandPlayer& meet(std::uint64_t id, int career, const NearbyRoleInfo& info, engine::Point position = {500, 120}) {
        const auto player = entities().createPlayer(id, career, kObjectPlayer, true, 0);
        player->setPosition(position);
        LogicBattle::getSingleton()->addDisplayEntity(player.get());
        player->updateFullInfo(info);
        return *player;
    }

    static bool showsName(const BattleEntity& entity) {
        return entity.getNameLabel() && entity.getNameLabel()->isVisible();
    }
    // At the start of the animation, where a change of look puts it.
    static std::string pictureOf(const BattleEntity* part) { return part->getDisplayFrame()->getRecord().name; }
    // A weapon may have no glow at all or a hidden one; both count as not glowing. The weapon
    // itself must exist.
    static bool glows(BattleWeapon* weapon) { return weapon->getGlow() && weapon->getGlow()->isVisible(); }
};

TEST_F(LandPlayerTest, AWeaponOrACostumeShowsAtOnceAndTheCostumeHidesTheWeapon) {
    LandPlayer& player = meet(1, kCareerFirst, {.weapon = {kSteelHammer, 0}});
    const std::string body = pictureOf(&player);
    // Held by a RefPtr, the first weapon stays alive after it is replaced, so its address cannot
    // be reused and the later comparison of addresses is sound.
    const engine::RefPtr<BattleWeapon> steel = player.getWeaponEntity();
    player.setEquipID(kBetterSteelHammer, 10);
    // From one steel hammer to the other the entity is kept, and at 10 it glows.
    EXPECT_EQ(steel, player.getWeaponEntity());
    EXPECT_EQ(player.getWeaponEquipId(), kBetterSteelHammer);
    EXPECT_TRUE(glows(steel.get()));

    // The fiery hammer needs an entity of its own, and even 99 gives it no glow.
    player.setEquipID(kFieryHammer, 99);
    const BattleFrame* fiery = player.getWeaponEntity()->getDisplayFrame();
    ASSERT_TRUE(fiery);
    EXPECT_NE(steel, player.getWeaponEntity());
    EXPECT_FALSE(glows(player.getWeaponEntity()));

    player.setEquipID(kSteelHammer, 0);
    player.setFashionID(kCostume);
    EXPECT_NE(pictureOf(&player), body);
    const int costumeWeapon = player.getAttr(kSlotWeaponAction);
    // Under the costume the new hammer leaves the action slot as the costume set it, yet it is
    // remembered: once the costume is off, the picture drawn is the fiery one.
    player.setEquipID(kFieryHammer, 0);
    EXPECT_EQ(player.getAttr(kSlotWeaponAction), costumeWeapon);

    player.setFashionID(0);
    // Ids without a row change nothing: the body stays the plain one and the weapon stays the last
    // known one.
    player.setFashionID(999999);
    player.setEquipID(999999, 0);
    EXPECT_EQ(pictureOf(&player), body);
    EXPECT_EQ(player.getWeaponEntity()->getDisplayFrame(), fiery);
}

TEST_F(LandPlayerTest, NamesFollowTheSettingButForTheHerosAndAGuests) {
    LandPlayer& stranger = meet(1, kCareerSecond, {.card = {.name = "Brynn"}});
    // The guest's label is hidden while the setting still shows names, so it is the name that
    // decides here.
    const LandPlayer& guest = meet(2, kCareerThird, {.card = {.name = "aGUEST7"}});
    const LandPet* pet = LogicBattle::getSingleton()->addPet(kDrake, &stranger, 3);
    EXPECT_TRUE(showsName(stranger));
    EXPECT_EQ(pet->getNameLabel()->getText(), "<Brynn>");
    EXPECT_FALSE(showsName(guest));

    // The switch reaches figures already standing there: the stranger and her pet lose their
    // labels at once, the hero keeps his.
    LogicSetting::getSingleton()->setDisplayPlayerName(false);
    EXPECT_FALSE(showsName(stranger));
    EXPECT_FALSE(showsName(*pet));
    EXPECT_TRUE(showsName(hero()));

    // Those who have left no longer listen.
    LogicBattle::getSingleton()->removePlayer(1);
    LogicBattle::getSingleton()->removePet(1);
    LogicSetting::getSingleton()->setDisplayPlayerName(true);
}

// The master stands at 500. From 620, 120 away, the pet does not stir; from 660, 160 away, it sets
// off and halts near 570, about 70 away. The gap between the two distances keeps it from
// flickering between running and standing at a single limit.
TEST_F(LandPlayerTest, APetSetsOffLaterThanItStops) {
    LandPlayer& master = meet(1, kCareerSecond, {});
    EXPECT_FALSE(LandPet::create(999999, &master, 1));
    LandPet& pet = *LogicBattle::getSingleton()->addPet(kDrake, &master, 1);
    pet.setPosition(620, 120);
    stepSeconds(0.5f);
    EXPECT_EQ(pet.getPositionX(), 620);
    pet.setPosition(660, 120);
    stepSeconds(1);
    // The pet moves in steps, so where it halts is known only to within about one of them.
    EXPECT_NEAR(pet.getPositionX(), 570, 11);
    EXPECT_TRUE(pet.isInState(State::Idle));
}

TEST_F(LandPlayerTest, ATeammatesRecordGivesItsSkillsAndADummysItsFightPower) {
    const RoleFightAttribute attributes{.maxHp = 4000, .maxMp = 50, .attack = 100, .dodge = 21};
    TeammateInfo mate{.attributes = attributes, .captain = 1};
    // Id 104 with 2 reads back as 1042, that is 104 * 10 + 2. An id of 0 is an empty slot and
    // gives 0, not the 3 beside it.
    mate.skills.add({104, 2, kSkillSlot1});
    mate.skills.add({0, 3, kSkillSlot2});
    const auto player = LandPlayer::create(1, kCareerFirst, 0);
    player->updateTeamInfo(mate);
    EXPECT_EQ(player->getSkillAt(kSkillSlot1), 1042);
    EXPECT_EQ(player->getSkillAt(kSkillSlot2), 0);
    EXPECT_EQ(player->getTeamRole(), TeamRole::Captain);
    EXPECT_EQ(player->getFightNum(), 200u);

    const auto dummy = LandDummy::create(2, kCareerFirst, 0);
    // The reported 777 stands in for the computed number and outlives a change of current hp. A
    // change of maximum mp has it computed afresh: 10 more mp than the teammate, so 210 against
    // her 200.
    dummy->updateDummyInfo({.attributes = attributes, .fightPower = 777});
    dummy->setAttrValue(kAttrHp, 5);
    EXPECT_EQ(dummy->getFightNum(), 777u);
    dummy->setAttrValue(kAttrMaxMp, 60);
    EXPECT_EQ(dummy->getFightNum(), 210u);
}

// A figure that the team's record describes again, after it was reported away, is as present as the record says: the
// choice of who drives the monsters reads it.
TEST_F(LandPlayerTest, ATeammatesRecordTellsWhetherSheIsThere) {
    const auto player = LandPlayer::create(1, kCareerFirst, 0);
    for (const bool online : {true, false, true}) {
        SCOPED_TRACE(online ? "there" : "away");
        // Busy before each record: where the record says online, the state must turn to Online;
        // where it says away, Busy stays and isOnline() alone turns false.
        player->setOnlineState(static_cast<int>(OnlineState::Busy));
        player->updateTeamInfo({.online = online});
        EXPECT_EQ(player->getOnlineState(), static_cast<int>(online ? OnlineState::Online : OnlineState::Busy));
        EXPECT_EQ(player->isOnline(), online);
    }
}

TEST_F(LandPlayerTest, TheLevelThatOpensACityIsAnnounced) {
    const CDatasetWorldData& city = allRows<CDatasetWorldData>().back();
    // Exactly the city's minimum level, the lowest that may open it; one less would belong to the
    // case without a toast.
    setHeroAttribute(kAttrLevel, city.minLevel);
    EXPECT_EQ(hero().getLevel(), city.minLevel);
    EXPECT_THAT(toasts(), Contains(HasSubstr(city.name)));
}

TEST_F(LandPlayerTest, TheCareersInTown) {
    const float x = hero().getPositionX();
    hero().setEquipID(kFieryHammer, 20);
    LandPlayer& fighter =
        meet(1, kCareerSecond, {.card = {.name = "Brynn"}, .vipLevel = 3, .weapon = {12000102, 10}}, {x + 220, 70});
    meet(2, kCareerThird, {.card = {.name = "Isolde"}, .fashionId = kCostume}, {x - 200, 60}).setDir(true);
    const LandPet* pet = LogicBattle::getSingleton()->addPet(kDrake, &fighter, 12);
    // The pet is given no order of its own: it must be running half a second later because its
    // master is.
    fighter.toRun(1, 0);
    stepSeconds(0.5f);
    EXPECT_TRUE(pet->isInState(State::Run));
    screenshot("entity_careers");
}

} // namespace
