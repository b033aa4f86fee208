#include "landbattle/entity/LandTransmit.h"

#include "data/records/HeroRecords.h"
#include "engine/input/Touch.h"
#include "landbattle/entity/LandHero.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicMap/LogicAutoRun.h"
#include "logic/logicMap/LogicMap.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "tests/support/WorldTest.h"

#include <string>
#include <vector>

namespace {

using engine::Point;

class LandTransmitTest : public WorldTest {
protected:
    static constexpr int kPortal = 990'001;
    static constexpr Point kPlace{1300, 80};

    void addPortal(PortalType type, int screenId) {
        addRows("transmit", fmt::format("{},Test,{},{},{},{},{},0,0,300051\n", kPortal, static_cast<int>(type),
                                        screenId, kPlace.x, kPlace.y, kEastScreen));
    }

    // The server does not know the portal, so the hero stays and is freed again.
    std::size_t tripsAfterStepTo(Point fromPortal) {
        hero().setPosition(kPlace + fromPortal);
        stepSeconds(0.3f);
        LogicMap::getSingleton()->noitifyTransmitOver();
        return requests<MSG_REQUEST_TRANSMIT_TO>().size();
    }
};

TEST_F(LandTransmitTest, ItTakesTheHeroOnceAndAgainOnlyAfterHeHasLeftItWell) {
    addPortal(PortalType::Direct, kHomeScreen);
    enterTown(veteran());
    EXPECT_EQ(tripsAfterStepTo({0, -11}), 0u);
    EXPECT_EQ(tripsAfterStepTo({0, -10}), 1u);
    EXPECT_EQ(tripsAfterStepTo({75, 0}), 1u);
    EXPECT_EQ(tripsAfterStepTo({0, 0}), 1u);
    EXPECT_EQ(tripsAfterStepTo({76, 0}), 1u);
    EXPECT_EQ(tripsAfterStepTo({50, 90}), 2u);
    screenshot("portal");
}

TEST_F(LandTransmitTest, AHeroWhoArrivesOnItStaysUntilARunEndsThere) {
    addPortal(PortalType::Direct, kEastScreen);
    enterTown(veteran());
    loadMap(kEastScreen, kPlace.x, kPlace.y, kCityScene);
    EXPECT_EQ(tripsAfterStepTo({20, 20}), 0u);

    LogicAutoRun::getSingleton()->autoRunByPos(kPlace + Point(-20, 20));
    stepSeconds(1);
    EXPECT_EQ(requests<MSG_REQUEST_TRANSMIT_TO>().size(), 1u);
}

TEST_F(LandTransmitTest, ARunToAnNpcPassesOverIt) {
    constexpr int kNpc = 4;
    addPortal(PortalType::Direct, kHomeScreen);
    enterTown(veteran());
    hero().setPosition(kPlace + Point(-200, 20));
    LogicAutoRun::getSingleton()->autoRunByPos(kHomeScreen, kPlace + Point(200, 20), kNpc);
    stepSeconds(2);
    EXPECT_GT(hero().getPositionX(), kPlace.x + 150);
    EXPECT_THAT(requests<MSG_REQUEST_TRANSMIT_TO>(), testing::IsEmpty());
}

TEST_F(LandTransmitTest, InBattleItSaysWhenItIsOutOfSightAndHaltsTheAI) {
    addPortal(PortalType::Team, firstStageScreen());
    enterTown(veteran());
    enterBattle(firstStageScreen());
    std::vector<int> events;
    Subscriptions listening;
    for (const int id : {GlobalEventSet::kPortalOffScreen, GlobalEventSet::kPortalOnScreen}) {
        listening.add(GlobalEventSet::getSingleton(), id,
                      [&](const EventGuide& event) { events.push_back(event.type); });
    }

    push(MSG_CURRENT_SCENE_PASSED{});
    EXPECT_THAT(events,
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(GlobalEventSet::kPortalOffScreen)));
    stepSeconds(1);
    screenshot("portal_marker");

    tripsAfterStepTo({-200, 0});
    stepSeconds(1);
    EXPECT_EQ(tripsAfterStepTo({0, 0}), 1u);
    EXPECT_THAT(events, testing::Contains(GlobalEventSet::kPortalOnScreen));
    EXPECT_TRUE(LogicBattleAI::getSingleton()->aiPaused);
}

// A blow's step may carry the hero onto the portal, where she then stands still: she goes through once the blow is
// done, as if she had walked there.
TEST_F(LandTransmitTest, AHeroWhoseBlowCarriesHerOntoItGoesThroughOnceSheStands) {
    addPortal(PortalType::Team, firstStageScreen());
    enterTown(veteran());
    enterBattle(firstStageScreen());
    push(MSG_CURRENT_SCENE_PASSED{});
    tripsAfterStepTo({-200, 0});
    ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(&hero(), hero().getCareerRow()->normalAttackIds[0], true));
    hero().setPosition(kPlace);
    step();
    EXPECT_THAT(requests<MSG_REQUEST_TRANSMIT_TO>(), testing::IsEmpty()) << "not in the midst of her blow";
    ASSERT_TRUE(waitUntil([&] { return hero().isInState(EntityStateType::Idle); }));
    step(2);
    ASSERT_NEAR(hero().getPositionX(), kPlace.x, 40) << "she stands on it";
    EXPECT_THAT(requests<MSG_REQUEST_TRANSMIT_TO>(), testing::SizeIs(1));
}

// She strikes on as the screen is cleared and the portal comes, and her blows' steps carry her onto it: she left it
// well before, though in the midst of a blow, and goes through once she stands.
TEST_F(LandTransmitTest, AHeroWhoStrikesHerWayOntoItAsItComesGoesThroughOnceSheStands) {
    addPortal(PortalType::Team, firstStageScreen());
    enterTown(veteran());
    enterBattle(firstStageScreen());
    hero().setPosition(kPlace + Point(-200, 0));
    step(2);
    const int blow = hero().getCareerRow()->normalAttackIds[0];
    ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(&hero(), blow, true));
    push(MSG_CURRENT_SCENE_PASSED{});
    hero().setPosition(kPlace + Point(-190, 0));
    step();
    hero().setPosition(kPlace);
    step();
    ASSERT_TRUE(waitUntil([&] { return hero().isInState(EntityStateType::Idle); }));
    step(2);
    ASSERT_NEAR(hero().getPositionX(), kPlace.x, 40) << "she stands on it";
    EXPECT_THAT(requests<MSG_REQUEST_TRANSMIT_TO>(), testing::SizeIs(1));
}

// A fight's exit stands within the hero's lane, wherever its row puts it; the translucent copy in front of the figures
// stands with it, or a second, faint portal shows where the row has it.
TEST_F(LandTransmitTest, InAFightItsCopyInFrontStandsWhereItStands) {
    addRows("transmit", fmt::format("{},Test,{},{},5000,{},{},0,0,300051\n", kPortal,
                                    static_cast<int>(PortalType::Team), firstStageScreen(), kPlace.y, kEastScreen));
    enterTown(veteran());
    enterBattle(firstStageScreen());
    push(MSG_CURRENT_SCENE_PASSED{});
    step(2);
    ASSERT_FALSE(entities().portals.empty());
    LandTransmit& portal = *entities().portals.getEntityByIndex(0);
    ASSERT_LT(portal.getPositionX(), 4000) << "within the lane";
    EXPECT_EQ(portal.getMirrorTransmit()->getPosition(), portal.getPosition());
}

// The exit comes as the screen is cleared, where she may be fighting the last foe: she did not arrive through it, so
// she goes through once she stands on it, whether it came under her, under her blow, or beside her as she struck.
struct ExitComesCase {
    const char* name;
    Point fromPortal; // as it comes
    bool striking;
    Point then; // where her blow's step carries her
};

class ExitComesTest : public LandTransmitTest, public testing::WithParamInterface<ExitComesCase> {};

TEST_P(ExitComesTest, AHeroWhereTheExitComesGoesThroughOnceSheStandsOnIt) {
    const ExitComesCase& c = GetParam();
    addPortal(PortalType::Team, firstStageScreen());
    enterTown(veteran());
    enterBattle(firstStageScreen());
    hero().setPosition(kPlace + c.fromPortal);
    step(2);
    if (c.striking) {
        ASSERT_TRUE(LogicSkillMgr::getSingleton()->castSkill(&hero(), hero().getCareerRow()->normalAttackIds[0], true));
    }
    push(MSG_CURRENT_SCENE_PASSED{});
    hero().setPosition(kPlace + c.then);
    step();
    ASSERT_TRUE(waitUntil([&] { return hero().isInState(EntityStateType::Idle); }));
    stepSeconds(0.5f);
    ASSERT_NEAR(hero().getPositionX(), kPlace.x, 40) << "she stands on it";
    EXPECT_THAT(requests<MSG_REQUEST_TRANSMIT_TO>(), testing::SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Where, ExitComesTest,
                         testing::Values(ExitComesCase{"UnderHer", {0, 20}, false, {0, 20}},
                                         ExitComesCase{"UnderHerBlow", {10, 20}, true, {10, 20}},
                                         ExitComesCase{"BesideHerBlow", {-60, 20}, true, {-5, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every town screen has a portal at its left end, which lies behind the joystick when the view is there.
TEST_F(LandTransmitTest, TheStickOverAPortalSteersTheHeroAndDoesNotSendHimThrough) {
    veteran().position = {kHomeScreen, 2100, 125};
    enterTown(veteran());
    walk({1, 0}, 2);
    ASSERT_TRUE(waitUntil([] { return LogicMap::getSingleton()->getScreenId() == kEastScreen; }, 10));
    settle();
    hero().setPosition({300, 125});
    step(3);
    const engine::Touch onStick{.id = 1, .position = kStick};
    ASSERT_TRUE(entities().portals.getEntityByIndex(0)->isOnMe(onStick)) << "the portal lies under the stick";

    const float start = hero().getPositionX();
    walk({1, 0}, 1);
    stepSeconds(1);
    EXPECT_EQ(LogicMap::getSingleton()->getScreenId(), kEastScreen);
    EXPECT_GT(hero().getPositionX(), start + 100) << "he went the stick's way";
    EXPECT_THAT(requests<MSG_REQUEST_TRANSMIT_TO>(), testing::SizeIs(1));
}

} // namespace
