// Turns skill uses into live casts, runs them, finds what they touch and rolls each blow. It lowers health only for
// show and never to 0: the server rolls the same blows and decides who dies.
//
// The client that casts decides what its cast touches: its own hero's casts, and those of the monsters that it drives.
// Another client's cast is replayed here for its looks and touches nothing by itself; what it touched comes from that
// client's report, relayed by the server, and is rolled here from the same figures. So every window shows the same
// blows with the same outcomes, though its copies of the fighters stand a little apart from the caster's.
#pragma once

#include "logic/Logic.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class CSkill;
class LandEntity;
class LandEntityAttr;
class LandSkill;
class LandTrap;
struct LandSkillArgs;

struct EventSkillAtk : EventArgs {
    EventSkillAtk(LandEntity* target, LandEntity* source, int amount)
        : target(target), source(source), amount(amount) {}

    LandEntity* target;
    LandEntity* source;
    int amount;
};

class LogicSkillMgr : public Logic<LogicSkillMgr> {
public:
    // All carry EventSkillAtk.
    enum Event {
        kBlowLanded = 2,
        kBlowMissed = 3,
        kCriticalLanded = 4,
        kMpLost = 5, // fired by traps
        kHpRestored = 6,
        kMpRestored = 7,
        kGoldPickedUp = 8, // fired by LogicArea
    };

    LogicSkillMgr();
    ~LogicSkillMgr() override;

    void init() override;
    void reset() override { clearData(); }
    void destory() override { clearData(); }

    // `report` tells the server of the cast and its hits. Serial 0 takes the next of this client's own.
    bool castSkill(LandEntity* caster, int skillId, bool report, std::uint32_t serial = 0);
    // Another client's cast, which it has reported.
    bool replaySkill(LandEntity* caster, int skillId, std::uint32_t serial);
    // Another client has reported that its cast touched the target.
    void strikeAsReported(LandEntity* attacker, std::uint32_t serial, int skillId, LandEntity* target);
    LandSkill* getLandSkill(int key) const;

    // In this order every frame of a battle.
    void effectsBindCheck();
    void doUpdate(float dt);

    // False for a miss.
    bool countAttack(LandEntity* attacker, LandEntity* target, const CSkill* skill, std::uint32_t serial, int& damage);
    void reduceHP(LandEntity* source, LandEntityAttr* target, int damage, bool notify, bool critical);
    void restoreHP(LandEntityAttr* target, int amount, bool notify);
    void restoreMP(LandEntityAttr* target, int amount, bool notify);

private:
    using CastKey = std::pair<std::uint64_t, std::uint32_t>; // caster, cast serial

    void regeditFunc();
    void onCreateSkill(const LandSkillArgs& args);
    void onCasterEndSkill(const LandSkillArgs& args);
    void onBattleStart();
    void onBattleEnd();
    void clearData();

    void updateSkills(float dt);
    void doCollisions();
    std::vector<LandEntity*> findTouched(LandSkill& cast) const;
    bool countAttackNormal(LandEntityAttr* attacker, LandEntityAttr* target, const CSkill& skill, std::uint32_t serial,
                           int& damage);
    void countAttackTrap(LandTrap* trap, LandEntity* target);
    LandSkill* findReplay(const LandEntity& caster, std::uint32_t serial) const;

    std::map<int, std::unique_ptr<LandSkill>> m_casts; // by the key that the skill state gave them
    std::set<CastKey> m_replaysDue;                    // asked for, and not yet begun by their casters
    bool m_collisionsEnabled = true;
    std::uint32_t m_nextSerial = 0;
    std::uint32_t m_collisionPass = 0;
};
