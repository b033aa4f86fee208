// The battle HUD under two thumbs: the stick walks the hero while a skill button casts, and the skill then cools down.
#include "app/ui/custom/ColdDownView.h"
#include "game/battle/BattleHudIds.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "net/messages/MapMessages.h"
#include "net/messages/SkillMessages.h"
#include "tests/support/StageTest.h"

namespace {

using namespace BattleHud;

// Tells the touches apart, so that one can be held while the other comes and goes.
enum Finger { kLeftThumb, kRightThumb };

class BattleHudTest : public StageTest {};

TEST_F(BattleHudTest, TheStickAndASkillTakeTwoThumbsAndTheSkillCoolsDown) {
    enterStage(veteran(), kFirstStage);
    LogicBattleAI::getSingleton()->aiPaused = true;
    stepSeconds(1.2f);
    // The counts below are totals since this point: one cast, still one after the refused press,
    // then two.
    server().log().clear();
    ColdDownView& skill = *view<ColdDownView>(kSkill1);
    ASSERT_TRUE(skill.isReady());

    const engine::Point stick = centerOf(view(kJoystick));
    press(stick, kLeftThumb);
    // The stick stays pulled to the right until the left thumb lifts, well after the skill's press
    // has ended. One thumb must not cancel the other.
    moveTo(stick + engine::Point(70, 0), 0.2f, kLeftThumb);
    press(centerOf(&skill), kRightThumb);
    step(2);
    release(kRightThumb);
    stepSeconds(0.6f);
    release(kLeftThumb);
    EXPECT_FALSE(requests<MSG_OBJECT_MOVE>().empty());
    EXPECT_EQ(requests<MSG_USE_SKILL>().size(), 1u);

    ASSERT_FALSE(skill.isReady());
    const float elapsed = skill.getElapsed();
    stepSeconds(0.5f);
    EXPECT_GT(skill.getElapsed(), elapsed) << "the mask sweeps round";
    screenshot("battle_skill_cooling");
    tap(&skill);
    EXPECT_EQ(requests<MSG_USE_SKILL>().size(), 1u) << "a cooling skill refuses presses";

    waitUntil([&] { return skill.isReady(); }, skill.getColdTime() + 1);
    // A ready skill is not enough: the hero should also be done with the earlier action, or the
    // tap could come too early.
    waitUntil([] { return hero().isInFixState(EntityStateType::Idle); });
    tap(&skill);
    EXPECT_EQ(requests<MSG_USE_SKILL>().size(), 2u);
}

} // namespace
