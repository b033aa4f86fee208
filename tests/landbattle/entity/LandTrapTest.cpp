/*
 * Lays traps through the server's message and checks when they spring, what they take and when
 * they go. The hero's losses of hp and mp land in one list, m_losses, in the order they are
 * reported.
 */
#include "landbattle/entity/LandTrap.h"

#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "net/messages/FightMessages.h"
#include "tests/support/WorldTest.h"

#include <cstdint>
#include <vector>

namespace {

using testing::ElementsAre;

class LandTrapTest : public WorldTest {
protected:
    // The values count up from 9901 and match the refresh rows below. The dud's row points to trap
    // 99, added there; the last one's points to 98, which has no row.
    enum Spawn { kSpikes = 9901, kBurner, kDud, kNoSuchTrap };
    static constexpr std::uint64_t kTrapId = 900'001;
    static constexpr engine::Point kPlace{600, 120};

    void SetUp() override {
        addRows("scene_trap", "99,52,0,100,1,10,0,90,50,0,1\n");
        addRows("cfg_refresh_list", "9901,0,2,1,600,120,0,0,0,0\n"
                                    "9902,0,2,2,600,120,0,0,0,0\n"
                                    "9903,0,2,99,600,120,0,0,0,0\n"
                                    "9904,0,2,98,600,120,0,0,0,0\n");
        enterTown(veteran());
        enterBattle(firstStageScreen());
        for (const int event : {LogicSkillMgr::kBlowLanded, LogicSkillMgr::kMpLost}) {
            m_listening.add(LogicSkillMgr::getSingleton(), event,
                            [this](const EventSkillAtk& loss) { m_losses.push_back(loss.amount); });
        }
        // A fixed hp makes the losses exact: a tenth of 1234, cut to a whole number, is the 123
        // that the spikes take.
        hero().setAttr(kSlotHp, 1234);
    }

    void lay(Spawn spawn) {
        push(MSG_TRAP_GENERATED_IN_SCENE{}, {TrapInfo{.typeId = int{spawn}, .objectId = kTrapId}});
    }

    std::vector<int> m_losses;
    Subscriptions m_listening;
};

TEST_F(LandTrapTest, SpikesSpringOnceUnderTheHeroAndGoWhenTheServerSays) {
    lay(kSpikes);
    stepSeconds(1);
    EXPECT_THAT(m_losses, testing::IsEmpty());

    walk({1, 0}, 0.75f);
    waitUntil([&] { return !m_losses.empty(); }, 1);
    screenshot("trap_spikes");
    stepSeconds(2);
    // Back onto sprung spikes: neither a second loss nor a second request may follow, though the
    // trap still lies there until the server's answer removes it.
    hero().setPosition(kPlace);
    stepSeconds(2);
    EXPECT_THAT(m_losses, ElementsAre(123));
    ASSERT_EQ(requests<MSG_TRAP_TRIGGER>().size(), 1u);

    push(MSG_TRAP_TRIGGER_R{.disappears = 1, .objectId = kTrapId});
    EXPECT_TRUE(entities().traps.empty());
}

TEST_F(LandTrapTest, ABurnerGoesOffOnItsTimerAndTakesManaToo) {
    hero().setPosition(kPlace);
    lay(kBurner);
    // He stands on it from the start, so the quiet 2.8 seconds show that the timer sets it off and
    // not his step.
    stepSeconds(2.8f);
    EXPECT_THAT(m_losses, testing::IsEmpty());
    waitUntil([&] { return !m_losses.empty(); }, 1);
    EXPECT_THAT(m_losses, ElementsAre(98, hero().getMp() * 5 / 100));
    screenshot("trap_burner");

    const LandTrap& burner = *entities().traps.getEntity(kTrapId);
    waitUntil([&] { return burner.isInState(EntityStateType::Idle); }, 2);
    waitUntil([&] { return burner.isInState(EntityStateType::Skill); }, 3);
}

TEST_F(LandTrapTest, ATrapWithoutSkillsOrARowDoesNothing) {
    hero().setPosition(kPlace);
    // Both traps use the same object id, which works because this one never becomes an entity.
    lay(kNoSuchTrap);
    EXPECT_TRUE(entities().traps.empty());
    lay(kDud);
    stepSeconds(1);
    EXPECT_TRUE(entities().traps.getEntity(kTrapId)->isInState(EntityStateType::Idle));
}

} // namespace
