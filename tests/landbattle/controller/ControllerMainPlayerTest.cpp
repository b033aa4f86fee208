/*
 * Plays the hero by touch and checks which skills are asked for. A press on the HUD reaches the
 * hero's controller, which answers with MSG_USE_SKILL requests, and casts() reads their skill ids
 * back in order. The stick and the buttons are pressed by different fingers, so a test can hold
 * both at once. Waits run the stage until a state or a number of casts is reached, and the fixed
 * pauses that follow prove that nothing more is cast.
 */
#include "landbattle/controller/ControllerMainPlayer.h"

#include "data/records/SkillRecords.h"
#include "game/battle/BattleHudIds.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicSkillMgr/LogicSkillPlayer.h"
#include "net/messages/SkillMessages.h"
#include "tests/landbattle/FighterTest.h"

#include <cstddef>
#include <vector>

using namespace BattleHud;
using testing::ElementsAre;

namespace {

constexpr int kBlow1 = 1011;
constexpr int kBlow2 = 1021;
constexpr int kBlow3 = 1031;
constexpr int kSecondFinger = 1;

class ControllerMainPlayerTest : public FighterTest {
protected:
    void SetUp() override { enterStage(); }

    // The list grows through the whole test, so a test either compares everything cast since its
    // start or remembers a size and waits for it to be exceeded.
    std::vector<int> casts() {
        std::vector<int> ids;
        for (const MSG_USE_SKILL& cast : requests<MSG_USE_SKILL>())
            ids.push_back(cast.skillId);
        return ids;
    }

    // The second finger leaves the stick's touch alone: release() without an argument later lifts
    // the stick only.
    void pressButton(int id) { press(centerOf(view(id)), kSecondFinger); }
    void clickButton(int id) {
        pressButton(id);
        release(kSecondFinger);
    }
    void holdStick(engine::Point direction) {
        press(kStick);
        moveTo(kStick + direction * 70);
    }
    void waitUntilStanding() {
        waitUntil([] { return hero().isInFixState(State::Idle); });
    }
};

TEST_F(ControllerMainPlayerTest, APressDuringABlowQueuesTheNextAndHoldingCyclesTheCombo) {
    clickButton(kAttack);
    clickButton(kAttack);
    stepSeconds(3);
    EXPECT_THAT(casts(), ElementsAre(kBlow1, kBlow2));

    // Two casts are already listed, so six means four blows from one held press: 1, 2, 3 and then
    // 1 again. That it opens with the first blow shows that the three idle seconds ended the
    // earlier combo.
    pressButton(kAttack);
    waitUntil([&] { return casts().size() == 6; });
    release(kSecondFinger);
    stepSeconds(3);
    EXPECT_THAT(casts(), ElementsAre(kBlow1, kBlow2, kBlow1, kBlow2, kBlow3, kBlow1));
}

TEST_F(ControllerMainPlayerTest, ABlowOnTheHeroEndsHisCombo) {
    clickButton(kAttack);
    clickButton(kAttack);
    // The stagger comes before the queued second blow has begun, so that click is lost, and the
    // next one starts over with the first blow instead of going on to the second.
    hero().toStiff(0.1f);
    step();
    waitUntilStanding();
    clickButton(kAttack);
    stepSeconds(2);
    EXPECT_THAT(casts(), ElementsAre(kBlow1, kBlow1));
}

// A finger or key that stays on the strike button strikes on once the hero stands again, whether it was down when a
// blow staggered or floored him or came down while he reeled.
TEST_F(ControllerMainPlayerTest, AHeldStrikeButtonStrikesOnOnceTheHeroStandsAgain) {
    // The push lifts him off his feet before he stiffens; without it he only staggers. The step
    // lets the new state take hold, or the wait for standing that follows could end at once.
    const auto reel = [this](bool floored) {
        if (floored)
            hero().setForce(300, 1400);
        hero().toStiff(0.15f);
        step();
    };
    // The count is taken only once he stands, so a blow asked for earlier can't pass for the new
    // one.
    const auto strikesAgain = [&] {
        waitUntilStanding();
        const std::size_t before = casts().size();
        return waitUntil([&] { return casts().size() > before; }, 2);
    };
    for (const bool floored : {false, true}) {
        SCOPED_TRACE(floored ? "floored" : "staggered");
        pressButton(kAttack);
        // Read after the press, so that the wait ends on a blow which the held button brings in a
        // later frame.
        const std::size_t before = casts().size();
        waitUntil([&] { return casts().size() > before; });
        reel(floored);
        EXPECT_TRUE(strikesAgain()) << "held through the blow";
        release(kSecondFinger);
        waitUntilStanding();

        reel(floored);
        pressButton(kAttack);
        EXPECT_TRUE(strikesAgain()) << "pressed while he reels";
        release(kSecondFinger);
        waitUntilStanding();
    }
    const std::size_t released = casts().size();
    stepSeconds(2);
    EXPECT_EQ(casts().size(), released) << "strikes on after the finger is lifted";
}

TEST_F(ControllerMainPlayerTest, TheJoystickTurnsTheNextBlowAndWalksHimOnAfterIt) {
    pressButton(kAttack);
    holdStick({-1, 0});
    // The stick doesn't turn him while the first blow is under way; he faces left only when the
    // second is cast.
    EXPECT_FALSE(hero().isFlippedX());
    waitUntil([&] { return casts().size() == 2; });
    EXPECT_TRUE(hero().isFlippedX());

    // With the button up and the stick still held he goes over to running. Lifting the stick makes
    // him idle at once, with no frame in between.
    release(kSecondFinger);
    waitUntil([] { return hero().isInState(State::Run); });
    release();
    EXPECT_TRUE(hero().isInState(State::Idle));
}

TEST_F(ControllerMainPlayerTest, AutoAttackStrikesWhileHeStandsAndStopsWhenSwitchedOff) {
    // A cast to a reference throws if the hero has some other controller, which fails the test
    // here.
    auto& controller = dynamic_cast<ControllerMainPlayer&>(*hero().getController());
    controller.setAutoAttack(true);
    waitUntil([&] { return casts().size() == 3; });
    controller.setAutoAttack(false);
    stepSeconds(3);
    EXPECT_THAT(casts(), ElementsAre(kBlow1, kBlow2, kBlow3));
}

TEST_F(ControllerMainPlayerTest, ASkillButtonNeedsManaAndItsCooldownLastsUntilTheStagesResult) {
    const int mp = hero().getMp();
    hero().setAttrValue(kAttrMp, 0);
    // Without mana the button's cooldown display is switched off. The mana is put back afterwards
    // because the cast below needs it.
    EXPECT_FALSE(view<ColdDownView>(kSkill1)->isColdViewEnabled());
    hero().setAttrValue(kAttrMp, mp);

    // Long enough to outlast the loading of two screens.
    edit<CDatasetSkillData>(LogicSkillPlayer::getSingleton()->getSkillIdByPos(kSkillSlot1)).cooldownMs = 60000;
    loadMap(firstStageScreen(), 300, 120, kLandBattleScene);
    ControllerMainPlayer::clearCD();
    // The cooldown of 60000 ms is 60 s, so 60 elapsed seconds make the button ready for the click.
    view<ColdDownView>(kSkill1)->setElapsed(60);
    clickButton(kSkill1);
    EXPECT_THAT(casts(), ElementsAre(LogicSkillPlayer::getSingleton()->getSkillIdByPos(kSkillSlot1)));

    loadMap(firstStageScreen(), 300, 120, kLandBattleScene);
    EXPECT_FALSE(view<ColdDownView>(kSkill1)->isReady());
    // Loading the stage anew isn't enough to clear the cooldown; it is the changed result count
    // that makes the next load start with a ready button.
    ++LogicArea::getSingleton()->resultCount;
    loadMap(firstStageScreen(), 300, 120, kLandBattleScene);
    EXPECT_TRUE(view<ColdDownView>(kSkill1)->isReady());
}

TEST_F(ControllerMainPlayerTest, NoHealthLaysHimDeadAndHealthRevivesHimInvincible) {
    setHeroAttribute(kAttrHp, 0);
    // The dead hero ignores the button, so the list of casts stays empty.
    clickButton(kAttack);
    EXPECT_TRUE(hero().isInState(State::Dead));
    EXPECT_THAT(casts(), ElementsAre());

    setHeroAttribute(kAttrHp, 100);
    EXPECT_TRUE(hero().isInState(State::Idle));
    EXPECT_NEAR(secondsWhile([] { return has(hero(), Buffer::kInvincible); }), 1, 0.1f);
}

TEST_F(ControllerMainPlayerTest, ALockedHeroIsPutBackAndCastsNothing) {
    const engine::Point spot = hero().getPosition();
    LogicHeroData::getSingleton()->lockHero();
    // The push would carry him off, so finding him on exactly the same spot half a second later
    // shows that he is put back.
    hero().setForce(2000, 0);
    clickButton(kAttack);
    stepSeconds(0.5f);
    EXPECT_EQ(hero().getPosition(), spot);
    EXPECT_THAT(casts(), ElementsAre());
}

} // namespace
