/*
 * Fills the client's buff table with made-up rows and checks what they do to entities in a running
 * fight. SetUp turns kBuffs into table lines and enters the fight; the tests then hand buffs out
 * directly with give, through the LogicBufferMgr queue, or by triggers on a skill. Results are
 * read from the entity's BufferState, from buffsOf, from the blows recorded in m_blows and from
 * the messages the client sent. The last two tests use buff ids from outside kBuffs and compare
 * the client's health total with the server's.
 */
#include "landbattle/buffer/BufferEffect.h"
#include "landbattle/buffer/BufferHelper.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicBuffer/LogicBufferMgr.h"
#include "net/messages/FightMessages.h"
#include "tests/landbattle/skill/FightTest.h"

#include <map>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The columns in which the test rows differ; SetUp writes the same constants into the others. Rows
// that leave the type at 50 compete for one place on an entity, where the level decides which of
// them stays.
struct BuffRow {
    int type = 50;
    int level = 1;
    BuffKind kind{};
    BuffMoment moment{};
    int range = 0;
    BuffTargets targets = BuffTargets::OwnSide;
    float value = 0;
    int stacksPerWork = 0;
};

// The values are written out as row ids, so they must stay distinct. kGiver also stores kWard in
// its value column, as the id of the buff to hand on.
enum BuffId {
    kWard = 1,
    kLesserWard,
    kGreaterWard,
    kHeal,
    kFlatHeal,
    kMana,
    kMight,
    kWeakness,
    kHaste,
    kSlow,
    kTooFast,
    kNova,
    kNobody,
    kThorns,
    kLeech,
    kLastWord,
    kGiver,
    kSteady,
    kGhost,
    kClash,
    kWideHeal
};

// Some values are a share and some a flat amount: kHeal gives 0.125 of maximum health, kFlatHeal
// gives 50 points. Rows with a type of their own, such as kThorns and kLastWord, can be held side
// by side.
const std::map<BuffId, BuffRow> kBuffs = {
    {kWard, {.level = 2, .kind = BuffKind::Protection, .value = 0.2f}},
    {kLesserWard, {.level = 1, .kind = BuffKind::Protection, .value = 0.1f}},
    {kGreaterWard, {.level = 3, .kind = BuffKind::Protection, .value = 0.5f}},
    {kHeal, {.kind = BuffKind::Heal, .value = 0.125f}},
    {kFlatHeal, {.kind = BuffKind::Heal, .value = 50}},
    {kMana, {.kind = BuffKind::RestoreMp, .value = 0.25f}},
    {kMight, {.kind = BuffKind::IncreaseAttack, .value = 0.5f}},
    {kWeakness, {.kind = BuffKind::DecreaseAttack, .value = 30}},
    {kHaste, {.kind = BuffKind::SpeedUp, .value = 0.5f}},
    {kSlow, {.kind = BuffKind::SpeedDown, .value = 0.25f}},
    {kTooFast, {.kind = BuffKind::SpeedUp, .value = 1.5f}},
    {kNova, {.kind = BuffKind::Hit, .range = 200, .targets = BuffTargets::OtherSides, .value = 7}},
    {kNobody, {.kind = BuffKind::Hit, .targets = BuffTargets::OtherSides, .value = 7}},
    {kThorns, {51, 1, BuffKind::Hit, BuffMoment::Hit, 300, BuffTargets::OtherSides, 9, 1}},
    {kLeech, {.kind = BuffKind::AbsorbHp, .moment = BuffMoment::Attack, .value = 0.5f}},
    {kLastWord, {52, 1, BuffKind::Hit, BuffMoment::Death, 300, BuffTargets::OtherSides, 11}},
    {kGiver, {.type = 53, .kind = BuffKind::AddBuff, .value = kWard}},
    {kSteady, {.kind = BuffKind::RigidBody}},
    {kGhost, {.kind = BuffKind::Invincible}},
    {kClash, {.type = Buffer::kRigid, .kind = BuffKind::Protection, .value = 0.5f}},
    // A range below 0 reaches nobody but its owner.
    {kWideHeal, {.kind = BuffKind::Heal, .range = -1, .value = 50}},
};

// The server does not know these rows, which leaves the client's figures alone.
class BufferTest : public FightTest {
protected:
    void SetUp() override {
        std::string lines;
        for (const auto& [id, row] : kBuffs) {
            // The argument order has to follow the column order of the table. The tests count on
            // the constants here: a buff is still held after 2.8 seconds and gone after 3.2, and
            // kNova works three times within 3.5 seconds.
            lines += fmt::format("{},{},{},0,0,0,0,0,0,,{},{},100,1000,{},{},{},3000,4,{}\n", static_cast<int>(id),
                                 row.type, row.level, static_cast<int>(row.kind), static_cast<int>(row.moment),
                                 row.range, static_cast<int>(row.targets), row.value, row.stacksPerWork);
        }
        addRows("buff_effect", lines);
        enterFight();
    }

    // The buff works within this call, so a test can read the changed figures without a step in
    // between.
    static void give(LandEntity& entity, int id) { BufferHelper::addBufferEffect(&entity, id, 0, true, 0); }

    // Built-in buffs such as the rigid one do not appear in this list; ask hasBuffer about those.
    static std::vector<int> buffsOf(const LandEntity& entity) {
        std::vector<BufferEffect*> buffs;
        entity.getBufferState().getEfxBuffers(buffs);
        std::vector<int> ids;
        for (const BufferEffect* buff : buffs) {
            // The id goes in once per stack, so three stacks of kWard read as 1, 1, 1.
            ids.insert(ids.end(), buff->getStacks(), buff->getRow()->id);
        }
        return ids;
    }
};

TEST_F(BufferTest, EachKindChangesItsFigureAndUndoesThat) {
    LandMonster& monster = spawnDummy({300, 0});
    BufferState& state = monster.getBufferState();
    // The order is health, mana, attack bonus, speed factor, damage factor. With no buff held the
    // last three are 0, 1 and 1.
    const auto figures = [&] {
        return std::array<float, 5>{static_cast<float>(monster.getHp()), static_cast<float>(monster.getMp()),
                                    state.getAttackBonus(), state.getSpeedFactor(), state.getDamageFactor()};
    };
    // The expected figures follow from the attributes set in the loop: kHeal gives 100 + 0.125 *
    // 1000 = 225, kMana 0.25 * 200 = 50, and kMight 0.5 * 80 = 40. kTooFast, with 1.5, leaves the
    // speed factor at 1.
    const std::pair<BuffId, std::array<float, 5>> cases[] = {
        {kHeal, {225, 0, 0, 1, 1}},     {kFlatHeal, {150, 0, 0, 1, 1}},   {kMana, {100, 50, 0, 1, 1}},
        {kMight, {100, 0, 40, 1, 1}},   {kWeakness, {100, 0, -30, 1, 1}}, {kHaste, {100, 0, 0, 1.5f, 1}},
        {kSlow, {100, 0, 0, 0.75f, 1}}, {kTooFast, {100, 0, 0, 1, 1}},    {kGreaterWard, {100, 0, 0, 1, 0.5f}},
        {kNobody, {100, 0, 0, 1, 1}},   {kWideHeal, {150, 0, 0, 1, 1}},
    };
    for (const auto& [id, expected] : cases) {
        // Health and mana gained in one case would carry over to the next, so the starting
        // attributes are set again for each.
        for (const auto& [slot, value] :
             {std::pair{kSlotMaxHp, 1000}, {kSlotHp, 100}, {kSlotMaxMp, 200}, {kSlotMp, 0}, {kSlotAttack, 80}}) {
            monster.setAttr(slot, value);
        }
        give(monster, id);
        EXPECT_EQ(figures(), expected) << id;
        state.clearBuffers();
        // Clearing takes back the bonus and the two factors, but restored health and mana stay:
        // after kHeal the monster keeps its 225.
        EXPECT_THAT(figures(), ElementsAre(expected[0], expected[1], 0, 1, 1)) << id;
    }

    // The two waits straddle the end of the buff: 2.8 seconds in it is still held, at 3.2 it has
    // gone.
    for (const auto& [id, type] : {std::pair{kSteady, Buffer::kRigid}, {kGhost, Buffer::kInvincible}}) {
        give(monster, id);
        stepSeconds(2.8f);
        EXPECT_TRUE(state.hasBuffer(type));
        stepSeconds(0.4f);
        EXPECT_FALSE(state.hasBuffer(type));
    }
    // kGhost was the last buff to run out, so no change of opacity may be left over from it.
    EXPECT_EQ(monster.getOpacity(), engine::kOpaque);
}

// All the wards share type 50. An equal level adds a stack, a lower level is dropped, and a higher
// level takes the place of what is held.
TEST_F(BufferTest, ABuffOfAHeldTypeStacksYieldsOrReplaces) {
    BufferState& state = hero().getBufferState();
    for (const BuffId id : {kWard, kWard, kLesserWard, kWard}) {
        give(hero(), id);
        step(10);
    }
    EXPECT_THAT(buffsOf(hero()), ElementsAre(kWard, kWard, kWard));
    // Three stacks of 0.2 take 0.6 off the factor, which leaves 0.4. Had kLesserWard counted as
    // well, it would be 0.3.
    EXPECT_FLOAT_EQ(state.getDamageFactor(), 0.4f);

    // The level 3 ward replaces the three stacks, so the factor is 1 - 0.5, with nothing of the
    // earlier 0.6 left in it.
    give(hero(), kGreaterWard);
    EXPECT_FLOAT_EQ(state.getDamageFactor(), 0.5f);

    // The shorter time comes second and must not cut the longer one. With the 2 added below, the
    // buff lasts 2 + 2 = 4 seconds and outlives the wait of 3.5; 1 + 2 would not.
    BufferHelper::addLimitRigid(&hero(), 2, false);
    BufferHelper::addLimitRigid(&hero(), 1, false);
    give(hero(), kClash);
    EXPECT_THAT(buffsOf(hero()), ElementsAre(kGreaterWard));
    EXPECT_FLOAT_EQ(state.getDamageFactor(), 0.5f) << "a row of a held built-in type is ignored, not worked";

    state.addTime(2);
    stepSeconds(3.5f);
    EXPECT_TRUE(state.hasBuffer(Buffer::kRigid)) << "a frame stop lengthens the built-in buffs";
    // The added time does not reach buffs that come from rows: kGreaterWard runs out on its usual
    // schedule.
    EXPECT_THAT(buffsOf(hero()), IsEmpty());
}

TEST_F(BufferTest, AnAreaBuffWorksOnItsSideWithinRangeAndReportsItsLaterWorks) {
    LandMonster& near = spawnDummy({190, 0});
    // In a straight line this monster is about 178 away, less than the range of 200, yet it takes
    // no blow. The offset of 95 in depth is what keeps it out.
    spawnDummy({150, 95});
    give(hero(), kNova);
    // The first work happens as the buff is given and is not reported. Of the three works counted
    // below, the two later ones are.
    EXPECT_THAT(requests<MSG_BUFFER_CD_PASSED>(), IsEmpty());
    stepSeconds(3.5f);
    EXPECT_THAT(m_blows, SizeIs(3));
    EXPECT_EQ(near.getHp(), kDummyHp - 3 * 7);
    EXPECT_THAT(requests<MSG_BUFFER_CD_PASSED>(), SizeIs(2));
}

TEST_F(BufferTest, BuffsWorkOnAttackingOnBeingHitAndOnDying) {
    LandMonster& monster = spawnDummy({100, 0});
    hero().setAttr(kSlotHp, 1000);
    give(hero(), kLeech);
    give(monster, kThorns);
    give(monster, kLastWord);
    cast(hero(), kStrike);
    // The leech returns half of the blow and the thorns take 9. A blow of 101 would give 1000 + 50
    // - 9 = 1041, as the halving drops the remainder.
    const int expected = 1000 + m_blows.at(0).amount / 2 - 9;
    EXPECT_EQ(hero().getHp(), expected);
    EXPECT_THAT(buffsOf(monster), ElementsAre(kLastWord)) << "its one stack is used up";

    // A strike cannot kill a dummy, so the server deals the lethal damage. The monster's death on
    // the client then sets off kLastWord, which costs the hero 11.
    referee().hurt(*m_field, onServer(monster), kDummyHp);
    waitUntil([&] { return hero().getHp() == expected - 11; }, 2);
}

TEST_F(BufferTest, QueuedBuffsArriveOnceWhateverBecomesOfTheOthersInTheQueue) {
    LogicBufferMgr& buffs = *LogicBufferMgr::getSingleton();
    LandMonster& dead = spawnDummy({300, 0});
    dead.toDead();
    // This monster is not in the scene yet, so its queued buff has to wait until it gets a parent
    // further down.
    const auto waiting = LandMonster::create(900, onServer(dead).enemy->id, false);
    buffs.addNewBufferEfx(&hero(), kGiver, 0);
    buffs.addNewBufferEfx(&dead, kWard, 0);
    // The test keeps no pointer to this monster past the statement. Its entry must not hold up the
    // one queued after it.
    buffs.addNewBufferEfx(LandMonster::create(901, onServer(dead).enemy->id, false).get(), kWard, 0);
    buffs.addNewBufferEfx(waiting.get(), kWard, 0);
    step(10);
    // kGiver hands on kWard, and the two have different types, so both are held. A single kWard
    // shows that the queue entry was worked once.
    EXPECT_THAT(buffsOf(hero()), ElementsAre(kWard, kGiver));
    EXPECT_THAT(buffsOf(dead), IsEmpty());
    EXPECT_THAT(requests<MSG_BUFFER_BROADCAST>(), IsEmpty());

    hero().getParent()->addChild(waiting);
    step(3);
    EXPECT_THAT(buffsOf(*waiting), ElementsAre(kWard));
}

TEST_F(BufferTest, TriggersGiveBuffsThatTheServerFollows) {
    constexpr int kWarCry = 1073;
    constexpr int kRally = 101;
    constexpr int kBleed = 105;
    // The trigger belongs to the hero's strike, but the bleed lands on the monster that is struck.
    // The war cry needs no such call to give kRally.
    LogicBufferMgr::getSingleton()->addSkillTrigger(kBleed, &hero(), kStrike);
    LandMonster& monster = spawnDummy({100, 0});
    BufferHelper::addForeverRigid(&monster);

    cast(hero(), kWarCry);
    EXPECT_THAT(buffsOf(hero()), ElementsAre(kRally));
    EXPECT_THAT(buffsOf(monster), IsEmpty());
    cast(hero(), kStrike);
    EXPECT_THAT(buffsOf(monster), ElementsAre(kBleed));
    stepSeconds(5);

    int total = 0;
    for (const Blow& blow : m_blows) {
        total += blow.amount;
    }
    // One broadcast for the rally and one for the bleed.
    EXPECT_THAT(requests<MSG_BUFFER_BROADCAST>(), SizeIs(2));
    EXPECT_THAT(requests<MSG_BUFFER_CD_PASSED>(), SizeIs(4));
    // The blows of the bleed are in m_blows beside the strike itself, so the sum covers what the
    // server has to have taken off.
    EXPECT_EQ(onServer(monster).attributes().hp, kDummyHp - total);
}

// While a hint or a story holds the fight, the server ages no buff. A bleed then waits on both sides, and each blow of
// it that the screen shows is one that the server takes.
TEST_F(BufferTest, ABuffWaitsWithTheServerWhileTheFightIsHeld) {
    constexpr int kBleed = 105;
    LogicBufferMgr::getSingleton()->addSkillTrigger(kBleed, &hero(), kStrike);
    LandMonster& monster = spawnDummy({100, 0});
    BufferHelper::addForeverRigid(&monster);
    cast(hero(), kStrike);
    ASSERT_THAT(buffsOf(monster), ElementsAre(kBleed));
    stepSeconds(1.5f);

    const auto paused = [this] { return m_field->state<devserver::Fight>().pausedSince.has_value(); };
    LogicBattleAI::getSingleton()->aiPaused = true;
    // The pause takes a moment to reach the server. The counts are taken after it has, so that a
    // blow from that gap is not mistaken for one made during the pause.
    ASSERT_TRUE(waitUntil(paused, 1));
    const std::size_t blows = m_blows.size();
    const std::size_t reports = requests<MSG_BUFFER_CD_PASSED>().size();
    // Far longer than the bleed lasts: once the fight goes on, 5 seconds are enough for it to run
    // out on both sides.
    stepSeconds(20);
    EXPECT_EQ(m_blows.size(), blows) << "the bleed works behind the hint";
    EXPECT_EQ(requests<MSG_BUFFER_CD_PASSED>().size(), reports);
    EXPECT_THAT(buffsOf(monster), ElementsAre(kBleed)) << "the bleed ran out behind the hint";
    EXPECT_EQ(onServer(monster).buffs.size(), 1u);

    LogicBattleAI::getSingleton()->aiPaused = false;
    ASSERT_TRUE(waitUntil([&] { return !paused(); }, 1));
    stepSeconds(5);
    EXPECT_THAT(buffsOf(monster), IsEmpty());
    EXPECT_THAT(onServer(monster).buffs, IsEmpty());
    int total = 0;
    for (const Blow& blow : m_blows) {
        total += blow.event == LogicSkillMgr::kBlowMissed ? 0 : blow.amount;
    }
    EXPECT_EQ(onServer(monster).attributes().hp, kDummyHp - total);
}

} // namespace
