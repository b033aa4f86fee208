/*
 * Checks the client's skill book: which requests it refuses, and how it follows the server in
 * learning, raising and equipping. The fixture subscribes to the book's events and keeps them as
 * triples of event, slot and skill id. A request is answered at once with the reasons against it,
 * while its success shows up later as an event, so the tests step or wait before they read
 * results.
 */
#include "logic/logicSkillMgr/LogicSkillPlayer.h"

#include "devserver/features/Skills.h"
#include "net/messages/SkillMessages.h"
#include "tests/support/WorldTest.h"

#include <array>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Book = LogicSkillPlayer;

// The first two are learnt from the start, and are on buttons 1 and 2.
constexpr int kUpswing = 1041;
constexpr int kCharge = 1051;
constexpr int kWhirlwind = 1061;
constexpr int kOtherCareersSkill = 2061;

class SkillBookTest : public WorldTest {
protected:
    void SetUp() override {
        m_role = &newHero();
        enterTown(*m_role);
        // Relies on the book's event values being consecutive from kLearnt to kEquipped.
        for (int event = Book::kLearnt; event <= Book::kEquipped; ++event) {
            m_subscriptions.add(&book(), event, [this, event](const SkillEventArgs& args) {
                m_events.push_back({event, args.slot, args.skillId});
            });
        }
    }

    static Book& book() { return *Book::getSingleton(); }
    // An empty button reads as 0.
    static std::array<int, 3> buttons() { return {hero().getSkillAt(1), hero().getSkillAt(2), hero().getSkillAt(3)}; }

    devserver::Role* m_role = nullptr;
    std::vector<std::array<int, 3>> m_events;
    Subscriptions m_subscriptions;
};

TEST_F(SkillBookTest, SaysWhatStandsInTheWay) {
    m_role->set({{kAttrGold, 0}, {kAttrDiamonds, 0}});
    step(3);
    EXPECT_EQ(book().doLearnSkill(7), Book::kNoSuchSkill);
    // Another level of a skill already held counts as learnt too: 1043 belongs to the same skill
    // as 1041.
    EXPECT_EQ(book().doLearnSkill(kUpswing + 2), Book::kAlreadyLearnt);
    // The reasons are flags and are joined, so one answer names everything that is missing.
    EXPECT_EQ(book().doLearnSkill(kWhirlwind + 4),
              Book::kLevelTooLow | Book::kNotEnoughGold | Book::kNotEnoughDiamonds);
    EXPECT_EQ(book().doLearnSkill(kOtherCareersSkill), Book::kLevelTooLow | Book::kNotEnoughGold | Book::kOtherCareer);
    EXPECT_EQ(book().doUplevelSkill(kWhirlwind), Book::kNotLearntToRaise);
    EXPECT_EQ(book().doUplevelSkill(kUpswing), Book::kLevelTooLow | Book::kNotEnoughGold);
    // Looks at the level alone: the gold is short as well, but is not in the answer.
    EXPECT_EQ(book().checkUpLevelSkillByLevel(kUpswing), Book::kLevelTooLow);
    EXPECT_EQ(book().doEquipSkill(7, kSkillSlotAttack, true), Book::kBadSlot);
    EXPECT_EQ(book().doEquipSkill(kWhirlwind, kSkillSlot3, true), Book::kNotLearntToEquip);
    step(3);
    // A refused request stays on the client and is never sent.
    EXPECT_THAT(server().log().received<MSG_LEARN_SKILL>(m_role->id()), IsEmpty());

    // Answers the client did not ask for. The first reports a failure, so group 104 has to stay at
    // level 1. The second succeeds and lifts group 105 to level 5, where there is nothing left to
    // raise.
    m_role->send(MSG_LEARN_SKILL_R{.result = 1, .group = 104, .level = 2});
    m_role->send(MSG_LEARN_SKILL_R{.group = 105, .level = 5});
    step(3);
    EXPECT_THAT(m_events.at(0), ElementsAre(Book::kRaiseFailed, -1, 0));
    EXPECT_EQ(book().getSkillLevel(104), 1);
    EXPECT_EQ(book().checkUplevelSkill(kCharge + 4), Book::kNoNextLevel);
}

TEST_F(SkillBookTest, LearnsRaisesAndEquipsInStepWithTheServer) {
    m_role->set({{kAttrLevel, 20}, {kAttrGold, 100'000}});
    step(3);
    EXPECT_THAT(buttons(), ElementsAre(kUpswing, kCharge, 0));

    book().doLearnSkill(kWhirlwind);
    book().doUplevelSkill(kUpswing);
    waitUntil([&] { return m_events.size() == 2; });
    // The button moves from 1041 to 1042 along with the raise. The check on MSG_EQUIP_SKILL shows
    // that the client sends no request for it.
    EXPECT_THAT(buttons(), ElementsAre(kUpswing + 1, kCharge, 0));
    EXPECT_EQ(book().getSkillByid(kUpswing), nullptr);
    EXPECT_THAT(server().log().received<MSG_EQUIP_SKILL>(m_role->id()), IsEmpty());

    // Button 2 held kCharge, which is pushed out, and the raised skill leaves button 1 empty. A
    // skill is on one button at a time.
    book().doEquipSkill(kUpswing + 1, kSkillSlot2, true);
    step(3);
    EXPECT_THAT(buttons(), ElementsAre(0, kUpswing + 1, 0));
    EXPECT_THAT(m_events,
                ElementsAre(ElementsAre(Book::kLearnt, -1, kWhirlwind), ElementsAre(Book::kRaised, -1, kUpswing + 1),
                            ElementsAre(Book::kEquipped, 2, 0)));
    // The server agrees: the displaced kCharge is gone there too, which leaves one entry.
    ASSERT_THAT(devserver::Skills::equipped(*m_role), SizeIs(1));
    EXPECT_EQ(devserver::Skills::equipped(*m_role)[0].slot, kSkillSlot2);
}

} // namespace
