// The hero's skill book: one learnt level in each skill group, the four slots of the skill buttons, and the checks and
// requests that change them. A skill's id is its group * 10 + its level.
#pragma once

#include "logic/Logic.h"
#include "net/Codes.h"

#include <map>
#include <vector>

class CSkill;
struct MSG_LEARN_SKILL_R;
struct MSG_LOAD_SKILL_INFO_R;

struct SkillEventArgs : EventArgs {
    static constexpr int kNoSlot = -1;

    SkillEventArgs(int slot, int skillId) : slot(slot), skillId(skillId) {}

    int slot;
    int skillId;
};

class LogicSkillPlayer : public LogicNet<LogicSkillPlayer> {
public:
    // All carry SkillEventArgs.
    enum Event {
        kLearnt = 0, // with the new id
        kLearnFailed = 1,
        kRaised = 2, // with the new id
        kRaiseFailed = 3,
        kEquipped = 4, // with the slot
    };

    // The bits that the checks and requests answer.
    enum Error : unsigned {
        kAllowed = 0,
        kNoSuchSkill = 1,
        kAlreadyLearnt = 2,
        kLevelTooLow = 4,
        kNoNextLevel = 8,
        kNotLearntToRaise = 16,
        kNotLearntToEquip = 32,
        kBadSlot = 64,
        kNotEnoughGold = 128,
        kNotEnoughDiamonds = 256,
        kOtherCareer = 512,
    };

    void init() override { initFun(); }
    void reset() override { resetData(); }
    void destory() override { resetData(); }

    // Null, 0 or kSkillSlotNone for what is not learnt or not equipped.
    CSkill* getSkillByid(int id) const;
    CSkill* getSkillBygroup(int group) const { return getSkillByid(getSkillIdBygroup(group)); }
    int getSkillIdBygroup(int group) const;
    int getSkillLevel(int group) const;
    int getSkillIdByPos(SKILL_POSITION slot) const;
    SKILL_POSITION getSkillPosByid(int id) const;
    CSkill* getSkillByPos(SKILL_POSITION slot) const { return getSkillByid(getSkillIdByPos(slot)); }
    // In the order of learning. Index 0 gives none.
    int getSkillIdByIndex(int index) const;
    CSkill* getSkillByIndex(int index) const { return getSkillByid(getSkillIdByIndex(index)); }

    unsigned checkLearnSkill(int id) const;
    unsigned checkUplevelSkill(int id) const;
    // As checkUplevelSkill, without the costs and the career.
    unsigned checkUpLevelSkillByLevel(int id) const;
    static unsigned checkUnlockSkill(int id);
    unsigned checkEquipSkill(int id, SKILL_POSITION slot) const;

    // Each does nothing when its check refuses, and answers what that does.
    unsigned doLearnSkill(int id);
    unsigned doUplevelSkill(int id);
    // Only a change `byPlayer` is sent and announced.
    unsigned doEquipSkill(int id, SKILL_POSITION slot, bool byPlayer);
    // True when the skill window opened.
    bool doOpenSkillByTask(int group);

    // Gives the hero's entity the equipped skills.
    void flushToPlayer() const;

private:
    void initFun();
    void resetData();
    void processLearnSkill(const MSG_LEARN_SKILL_R& reply);
    void processSkillInfo(const MSG_LOAD_SKILL_INFO_R& message);

    static unsigned checkNormalSkill(const CSkill& skill);
    unsigned checkNextLevel(int id, unsigned (*check)(const CSkill& next)) const;
    void sendLearnMsg(int id);
    void sendEquipMsg(int id, SKILL_POSITION slot);
    // In place of the level that the group had. Gives the id.
    int addSkill(int group, int level);
    void removeSkill(int id);
    void unequip(int id);

    std::vector<int> m_learntIds;
    std::map<int, int> m_groupLevels;
    std::map<SKILL_POSITION, int> m_slots;
};
