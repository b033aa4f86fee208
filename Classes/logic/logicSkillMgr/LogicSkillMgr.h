// Turns skill uses into live casts, runs them, finds what they touch and rolls each blow. It lowers health only for
// show and never to 0: the server rolls the same blows and decides who dies.
#pragma once

#include "logic/Logic.h"

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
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
    LandSkill* getLandSkill(int key) const;

    // In this order every frame of a battle.
    void effectsBindCheck();
    void doUpdate(float dt);

    // Another client has reported that touch of its cast, which the server has counted or is counting now.
    void noteTouchCounted(std::uint64_t attackerId, std::uint32_t serial, std::uint64_t targetId);
    // False for a miss.
    bool countAttack(LandEntity* attacker, LandEntity* target, const CSkill* skill, std::uint32_t serial, int& damage);
    void reduceHP(LandEntity* source, LandEntityAttr* target, int damage, bool notify, bool critical);
    void restoreHP(LandEntityAttr* target, int amount, bool notify);
    void restoreMP(LandEntityAttr* target, int amount, bool notify);

private:
    // The touches of one cast on one target: replayed here, and reported by the client that cast it. A touch that
    // the server has counted before it was replayed here is shown, but not taken again from the health that the
    // server has sent.
    using TouchKey = std::tuple<std::uint64_t, std::uint32_t, std::uint64_t>; // attacker, cast serial, target
    struct Touches {
        int here = 0;
        int counted = 0;
    };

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
    // True when the server has already counted this touch.
    bool touchHere(const LandEntity& attacker, std::uint32_t serial, const LandEntity& target);
    void forgetTouches(const LandSkill& cast);
    void announceBlow(LandEntity* source, LandEntityAttr* target, int damage, bool critical);

    std::map<int, std::unique_ptr<LandSkill>> m_casts; // by the key that the skill state gave them
    std::map<TouchKey, Touches> m_touches;
    bool m_collisionsEnabled = true;
    std::uint32_t m_nextSerial = 0;
    std::uint32_t m_collisionPass = 0;
};
