// A teammate's outfit in both windows: what one hero puts on, takes off or loses when it runs out is what the other
// window draws on his figure, in town, in a fight, on the next screen and for a teammate who joins later.
#include "battle/BattleFrame.h"
#include "battle/BattleWeapon.h"
#include "data/FrameAnmi.h"
#include "devserver/features/Teams.h"
#include "game/team/MyTeam.h"
#include "landbattle/controller/ControllerEntity.h"
#include "landbattle/entity/LandPlayer.h"
#include "landbattle/entity/LandTransmit.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicFashion/LogicFashion.h"
#include "logic/logicTeam/LogicTeam.h"
#include "net/messages/FashionMessages.h"
#include "net/messages/FightMessages.h"
#include "net/messages/MapMessages.h"
#include "net/messages/SkillMessages.h"
#include "net/messages/TeamMessages.h"
#include "tests/support/ScriptedClient.h"
#include "tests/support/StageTest.h"

#include <array>
#include <chrono>
#include <ostream>
#include <string>

using namespace testing;

namespace {

constexpr int kWarren = 20201;
constexpr int kWarrenScreen = 202011;
// The first career's outfits: the everyday garb, and two costumes with their own body and weapon.
constexpr int kDuskwatch = 101;
constexpr int kEmberfest = 102;

class TeamLooksTest : public StageTest {
protected:
    static LogicTeam& team() { return *LogicTeam::getSingleton(); }

    // A new hero who can wear and pay for every outfit of her career.
    ScriptedClient wellOffPlayer(std::string_view name) {
        auto client = ScriptedClient::newPlayer(server(), name);
        client.role().set(kAttrLevel, 20);
        client.role().set(kAttrVipLevel, 1);
        client.role().set(kAttrDiamonds, 5000);
        return client;
    }

    // The scripted player buys the outfit for a week and puts it on. Its id.
    static std::uint64_t dress(ScriptedClient& client, int typeId) {
        const auto bought = client.ask<MSG_PURCHASE_OR_RENEW_DRESS_R>(MSG_PURCHASE_OR_RENEW_DRESS{.typeId = typeId});
        EXPECT_NE(bought.dress.uid, 0U);
        EXPECT_EQ(client.ask<MSG_PUT_ON_DRESS_R>(MSG_PUT_ON_DRESS{.uid = bought.dress.uid}).uid, bought.dress.uid);
        return bought.dress.uid;
    }

    void joinTeamOf(ScriptedClient& captain) {
        const auto created = captain.ask<MSG_CREATE_TEAM_R>(MSG_CREATE_TEAM{.targetAreaId = kWarren, .name = "Owls"});
        team().onApplyJoinTeam({.teamId = created.teamId});
        ASSERT_TRUE(waitUntil([] { return team().haveTeam(); }));
        captain.sync();
        captain.clearInbox();
    }

    static void followToMap(ScriptedClient& client) {
        client.send(MSG_LOAD_MAP_FINISH{.mapId = client.await<MSG_LOAD_MAP>().position.mapId});
        client.sync();
    }

    void enterWarrenLedBy(ScriptedClient& captain) {
        ASSERT_EQ(captain.ask<MSG_TEAM_ENTER_AREA_R>(MSG_TEAM_ENTER_AREA{}).result, kResultOk);
        followToMap(captain);
        waitForFight();
    }

    static LandPlayer* figureOf(const devserver::Role& role) { return team().getTeamMemberPlayerByid(role.id()); }
};

// The folders of the figure's body and weapon pictures, and the weapon's hue: which look it wears, whatever the frame.
struct Look {
    std::string body;
    std::string weapon;
    float weaponHue = 0;
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "{" << look.body << ", " << look.weapon << " at hue " << look.weaponHue << "}";
}

std::string folderOf(const BattleEntity* part) {
    const std::string picture =
        part && part->getDisplayFrame() ? part->getDisplayFrame()->getRecord().name : std::string();
    return picture.substr(0, picture.rfind('/') + 1);
}

Look lookOf(LandPlayer& figure) {
    const auto& shift = figure.getWeaponEntity()->getColorShift();
    return {folderOf(&figure), folderOf(figure.getWeaponEntity()), shift ? shift->hue : 0};
}

// In town and then standing in the fight, where her figure was brought from town and the scene change took its
// animation away: each change of hers is drawn at once, the weapon too, and the outfit that runs out leaves her
// figure in her garb.
TEST_F(TeamLooksTest, ACaptainsOutfitChangesHerFigureAtOnceInTownAndInTheFight) {
    auto captain = wellOffPlayer("Brina");
    standAtPortal(veteran());
    joinTeamOf(captain);
    LandPlayer& figure = *figureOf(captain.role());
    const Look garb = lookOf(figure);
    ASSERT_THAT(garb.body, EndsWith("/guard/"));
    ASSERT_THAT(garb.weapon, Not(IsEmpty()));

    const std::uint64_t duskwatch = dress(captain, kDuskwatch);
    step(3);
    const Look dusk = lookOf(figure);
    EXPECT_THAT(dusk.body, EndsWith("/guard_1/"));
    EXPECT_THAT(dusk.weapon, Not(AnyOf(IsEmpty(), garb.weapon)));

    enterWarrenLedBy(captain);
    stepSeconds(1);
    ASSERT_EQ(entities().getPlayer(captain.role().id()), &figure);
    EXPECT_EQ(lookOf(figure), dusk) << "she came in dressed";
    const BattleFrame* first = figure.getDisplayFrame();
    EXPECT_TRUE(waitUntil([&] { return figure.getDisplayFrame() != first; }, 2)) << "she breathes as she stands";
    dress(captain, kEmberfest);
    step(3);
    const Look ember = lookOf(figure);
    EXPECT_EQ(ember.body, dusk.body);
    EXPECT_THAT(ember.weapon, Not(IsEmpty()));
    EXPECT_NE(ember, dusk) << "the festival weapon";
    captain.ask<MSG_PUT_ON_DRESS_R>(MSG_PUT_OFF_DRESS{});
    step(3);
    EXPECT_EQ(lookOf(figure), garb);
    screenshot("team_looks_fight");

    captain.ask<MSG_PUT_ON_DRESS_R>(MSG_PUT_ON_DRESS{.uid = duskwatch});
    step(3);
    ASSERT_EQ(lookOf(figure), dusk);
    server().clock().setSeconds(server().clock().seconds() + std::chrono::seconds(std::chrono::weeks(1)).count());
    EXPECT_TRUE(waitUntil([&] { return lookOf(figure) == garb; })) << lookOf(figure);
}

// Her outfit comes with the team's record, to a hero who joins after she put it on, as to a window relaunched.
TEST_F(TeamLooksTest, AHeroWhoJoinsLaterSeesTheOutfitThatHisCaptainPutOnBefore) {
    auto captain = wellOffPlayer("Brina");
    dress(captain, kEmberfest);
    standAtPortal(veteran());
    joinTeamOf(captain);
    LandPlayer& figure = *figureOf(captain.role());
    EXPECT_EQ(figure.getFashionId(), kEmberfest);
    EXPECT_THAT(lookOf(figure).body, EndsWith("/guard_1/"));
    enterWarrenLedBy(captain);
    stepSeconds(1);
    EXPECT_THAT(lookOf(figure).body, EndsWith("/guard_1/"));
}

// What the hero puts on and takes off, in town and in the fight, his teammate's client is told at once.
TEST_F(TeamLooksTest, TheHerosOwnOutfitIsToldToHisTeammate) {
    auto captain = wellOffPlayer("Brina");
    veteran().set(kAttrDiamonds, 1000);
    standAtPortal(veteran());
    joinTeamOf(captain);
    LogicFashion& fashions = *LogicFashion::getSingleton();
    const auto wear = [&](int typeId) {
        CFashion& fashion = *fashions.getFashionByTypeid(typeId);
        if (!fashion.isDefault()) {
            fashions.sendBuyFashion(fashion);
            ASSERT_TRUE(waitUntil([&] { return fashion.uid != 0; }));
        }
        EXPECT_EQ(fashions.sendEquipFashion(fashion), 0U);
        const int worn = fashion.isDefault() ? 0 : typeId; // the garb is the want of an outfit
        EXPECT_TRUE(waitUntil([&] { return hero().getFashionId() == worn; }));
        EXPECT_EQ(captain.await<MSG_TEAMMATE_DRESS_CHANGED>().fashionId, worn);
    };
    wear(kDuskwatch);
    enterWarrenLedBy(captain);
    captain.clearInbox();
    wear(fashions.getFashionByIndex(0)->typeId);
}

// The hero leads his dressed teammate to the next screen, where her figure comes dressed and changes again at once.
TEST_F(TeamLooksTest, AMembersOutfitGoesWithHerFigureToTheNextScreen) {
    auto mate = wellOffPlayer("Brina");
    const devserver::Role& her = mate.role();
    const std::uint64_t duskwatch = dress(mate, kDuskwatch);
    standAtPortal(veteran());
    joinTeamOf(mate);
    server().feature<devserver::Teams>().promote(veteran());
    step(3);
    LandPlayer& figure = *figureOf(her);
    const Look dusk = lookOf(figure);
    ASSERT_THAT(dusk.body, EndsWith("/guard_1/"));
    mate.ask<MSG_PUT_ON_DRESS_R>(MSG_PUT_OFF_DRESS{});
    step(3);
    const Look garb = lookOf(figure);
    mate.ask<MSG_PUT_ON_DRESS_R>(MSG_PUT_ON_DRESS{.uid = duskwatch});
    open(MODULE_MY_TEAM);
    tap(MyTeam::kStart);
    followToMap(mate);
    waitForFight();

    killWave();
    stepSeconds(2);
    ASSERT_FALSE(entities().portals.empty());
    const engine::Point portal = entities().portals.getEntityByIndex(0)->getPosition();
    hero().setPosition(portal - engine::Point(300, 0));
    stepSeconds(1);
    // The team portal takes both once both stand in it.
    const ObjectVelocityPostion there{.objectId = her.id(),
                                      .velocityX = 0.1f,
                                      .x = static_cast<std::int16_t>(portal.x + 15),
                                      .y = static_cast<std::int16_t>(portal.y)};
    mate.send(MSG_OBJECT_MOVE{}.assign(std::array{there}));
    step(2);
    hero().setPosition(portal);
    ASSERT_TRUE(waitUntil([&] { return her.position.mapId == kWarrenScreen + 1; }));
    followToMap(mate);
    waitForFight();
    ASSERT_TRUE(waitUntil([&] { return figure.getParent() != nullptr; }));
    stepSeconds(0.5f);
    EXPECT_EQ(lookOf(figure), dusk);
    const BattleFrame* first = figure.getDisplayFrame();
    EXPECT_TRUE(waitUntil([&] { return figure.getDisplayFrame() != first; }, 2)) << "she breathes as she stands";
    mate.ask<MSG_PUT_ON_DRESS_R>(MSG_PUT_OFF_DRESS{});
    step(3);
    EXPECT_EQ(lookOf(figure), garb);
    screenshot("team_looks_next_screen");
}

// A teammate whose outfit ran out while her line was down comes back to the fight in her garb.
TEST_F(TeamLooksTest, AnOutfitThatRanOutWhileHerLineWasDownIsGoneWhenSheIsBack) {
    auto captain = wellOffPlayer("Brina");
    standAtPortal(veteran());
    joinTeamOf(captain);
    LandPlayer& figure = *figureOf(captain.role());
    const Look garb = lookOf(figure);
    dress(captain, kDuskwatch);
    enterWarrenLedBy(captain);
    step(3);
    ASSERT_NE(lookOf(figure), garb);

    captain.loseLine();
    step(3);
    ASSERT_EQ(entities().getPlayer(captain.role().id()), nullptr);
    server().clock().setSeconds(server().clock().seconds() + std::chrono::seconds(std::chrono::weeks(1)).count());
    auto back = ScriptedClient::reentering(server(), captain.role());
    ASSERT_TRUE(waitUntil([&] { return figure.getParent() != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return lookOf(figure) == garb; })) << lookOf(figure);
    const BattleFrame* first = figure.getDisplayFrame();
    EXPECT_TRUE(waitUntil([&] { return figure.getDisplayFrame() != first; }, 2)) << "she breathes as she stands";
}

// A teammate's figure is kept from the fight for town, in whatever state the scene change found it: the scene takes
// every running animation away, and the state must show itself again, or end where it cannot go on. Each case puts
// the captain's figure in this window into its state the moment before the team leaves.
struct KeptState {
    const char* name;
    EntityStateType state;
    void (*enter)(ScriptedClient& captain, LandPlayer& figure);
};

std::ostream& operator<<(std::ostream& out, const KeptState& kept) {
    return out << kept.name;
}

class TeamKeptFigureTest : public TeamLooksTest, public WithParamInterface<KeptState> {};

constexpr int kWarCry = 1071;

const std::array kKeptStates{
    // His client tells a cast, which this window replays.
    KeptState{"Casting", EntityStateType::Skill,
              [](ScriptedClient& captain, LandPlayer&) {
                  captain.send(MSG_USE_SKILL{.caster = {.kind = kObjectPlayer, .objectId = captain.role().id()},
                                             .skillId = kWarCry,
                                             .castSerial = 41,
                                             .facing = WireFacing::Right});
                  captain.sync();
              }},
    // What a monster's blows do to him here.
    KeptState{"Reeling", EntityStateType::Stiff,
              [](ScriptedClient&, LandPlayer& figure) { figure.getController()->stiff(2); }},
    KeptState{"Dazed", EntityStateType::Dizzy,
              [](ScriptedClient&, LandPlayer& figure) { figure.getController()->dizzy(2); }},
    KeptState{"Flying", EntityStateType::Fly,
              [](ScriptedClient&, LandPlayer& figure) {
                  figure.setHeight(150);
                  figure.getController()->fly();
              }},
    KeptState{"Cheering", EntityStateType::Victory,
              [](ScriptedClient&, LandPlayer& figure) { figure.getController()->win(); }},
};

// Each frame in town his figure plays the animation of the state it is in, also the stars of a daze; a cast that the
// scene change cut off ends, for nothing of it came along; and he ends standing, breathing.
TEST_P(TeamKeptFigureTest, AFigureKeptFromTheFightShowsItsStateInTown) {
    auto captain = wellOffPlayer("Brina");
    // Where the hero stands in town, so that his window shows her figure there.
    captain.role().position = {kPortalScreen, 1850, 125};
    standAtPortal(veteran());
    joinTeamOf(captain);
    LandPlayer& figure = *figureOf(captain.role());
    enterWarrenLedBy(captain);
    stepSeconds(1);
    GetParam().enter(captain, figure);
    ASSERT_TRUE(waitUntil([&] { return figure.isInState(GetParam().state); }, 1));
    step(2);

    captain.send(MSG_REQUEST_LEAVE_AREA{});
    followToMap(captain);
    LogicArea::getSingleton()->sendLeaveArea();
    waitForScene(kCityScene);
    ASSERT_TRUE(waitUntil([&] { return figure.getParent() != nullptr; }));
    int frozen = 0;
    int casting = 0;
    int stillParts = 0;
    for (int frame = 0; frame < 180; ++frame) {
        if (figure.isInState(EntityStateType::Skill)) {
            ++casting;
        } else if (figure.getActionCount() == 0) {
            ++frozen;
        }
        for (const auto& child : figure.getChildren()) {
            const auto* part = dynamic_cast<const BattleEntity*>(child.get());
            if (part && part != figure.getWeaponEntity() && part->isVisible() && part->getActionCount() == 0) {
                ++stillParts;
            }
        }
        step(1);
    }
    EXPECT_EQ(frozen, 0) << "frames on which his figure showed one frame of its state";
    EXPECT_EQ(casting, 0) << "frames on which he went on with a cast of the fight";
    EXPECT_EQ(stillParts, 0) << "frames on which a part of his state stood still";
    EXPECT_TRUE(figure.isInState(EntityStateType::Idle));
    const BattleFrame* first = figure.getDisplayFrame();
    EXPECT_TRUE(waitUntil([&] { return figure.getDisplayFrame() != first; }, 2)) << "he breathes as he stands";
}

INSTANTIATE_TEST_SUITE_P(Kept, TeamKeptFigureTest, ValuesIn(kKeptStates),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
