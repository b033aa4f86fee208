// What the clients report of a fight. Each report is passed on to the others, and never back to its sender, which
// would cast, stagger or stack twice.
#include "battle/rule/DamageRule.h"
#include "data/TableSet.h"
#include "data/records/ArenaRecords.h"
#include "data/records/HeroRecords.h"
#include "data/records/SkillRecords.h"
#include "devserver/core/Server.h"
#include "devserver/features/FightBuffs.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Referee.h"
#include "net/messages/FightMessages.h"
#include "net/messages/SkillMessages.h"

#include <algorithm>
#include <utility>

namespace devserver {
namespace {

// In the fight that the role is in.
Fighter* findFighter(const Role& role, std::uint64_t id) {
    return Referee::fighterOf(role) ? Maps::instanceOf(role)->state<Fight>().find(id) : nullptr;
}

// A client speaks for its own hero, with that career's skills, and for the monsters and dummies.
Fighter* findCaster(const Role& role, std::uint64_t id, const CDatasetSkillData* skill) {
    Fighter* caster = skill ? findFighter(role, id) : nullptr;
    if (caster && caster->kind == kObjectPlayer) {
        const bool ownSkill = skill->career == role.career() || skill->career == kCareerNone;
        return caster->role == &role && caster->isAlive() && ownSkill ? caster : nullptr;
    }
    return caster;
}

bool isArena(const MapInstance& instance) {
    return instance.screen().type == ScreenType::Arena;
}

DamageRule::SkillFigures figuresOf(TableSet& tables, const MapInstance& instance, const CDatasetSkillData& skill) {
    return DamageRule::figuresOf(skill,
                                 isArena(instance) ? tables.findRow<CDatasetArena_skillData>(skill.id) : nullptr);
}

DamageRule::Attacker attackerOf(TableSet& tables, const Fighter& fighter) {
    const RoleFightAttribute values = fighter.attributes();
    return {.attack = values.attack,
            .attackBonus = fighter.factors().attackBonus,
            .critical = values.critical,
            .hitLevel = DamageRule::hitLevel(tables.findRow<CDatasetLevel_hitData>(fighter.level()), values.hit)};
}

DamageRule::Defender defenderOf(TableSet& tables, const Fighter& fighter) {
    const RoleFightAttribute values = fighter.attributes();
    return {.objectId = fighter.id,
            .defence = values.defence,
            .dodge = values.dodge,
            .dodgeLevel = DamageRule::dodgeLevel(tables.findRow<CDatasetLevel_hitData>(fighter.level()), values.dodge),
            .damageFactor = fighter.factors().damageFactor};
}

float deductionOf(TableSet& tables, const MapInstance& instance, const Fighter& attacker, const Fighter& target) {
    if (!isArena(instance) || !attacker.role || !target.dummy) {
        return 0;
    }
    return DamageRule::arenaDeduction(tables.allRows<CDatasetArena_reduceData>(), attacker.role->fightPower(),
                                      target.dummy->fightPower, target.level());
}

bool isGivenByBlows(TableSet& tables, int buffId) {
    return std::ranges::any_of(tables.allRows<CDatasetBuff_triggerData>(), [buffId](const auto& trigger) {
        return trigger.buffId == buffId &&
               (trigger.type == BuffTriggerType::Attack || trigger.type == BuffTriggerType::Hit);
    });
}

} // namespace

void Referee::onUseSkill(Role& role, const MSG_USE_SKILL& report) {
    const auto* skill = server().tables().findRow<CDatasetSkillData>(report.skillId);
    const Fighter* caster = findCaster(role, report.caster.objectId, skill);
    if (!caster) {
        return;
    }
    const MapInstance& instance = *Maps::instanceOf(role);
    instance.broadcast(report, &role);
    // The client has checked the cost against mana that may be a few points ahead of the figure here.
    if (const int cost = figuresOf(server().tables(), instance, *skill).mpCost; caster->role && cost > 0) {
        role.add(kAttrMp, -cost);
    }
}

void Referee::onHit(Role& role, const MSG_HIT_BY_SKILL& report) {
    const auto* skill = server().tables().findRow<CDatasetSkillData>(report.skillId);
    Fighter* attacker = findCaster(role, report.attacker.objectId, skill);
    if (!attacker) {
        return;
    }
    MapInstance& instance = *Maps::instanceOf(role);
    MSG_HIT_BY_SKILL relayed{.attacker = report.attacker,
                             .skillId = report.skillId,
                             .castSerial = report.castSerial,
                             .collisionPass = report.collisionPass};
    relayed.assign(report.entries());
    instance.broadcast(relayed, &role);

    Fight& fight = instance.state<Fight>();
    for (const FightObjectInfoSSB& touched : report.entries()) {
        Fighter* target = fight.find(touched.objectId);
        // A hero whose connection is lost is out of the others' view; a report from before they knew is void.
        const bool away = target && target->role && target->role->isAway();
        if (target && target->isAlive() && !away && target->side != attacker->side && !fight.ended) {
            strike(instance, *attacker, *target, *skill, report.castSerial);
        }
    }
}

void Referee::strike(MapInstance& instance, Fighter& attacker, Fighter& target, const CDatasetSkillData& skill,
                     std::uint32_t serial) {
    TableSet& tables = server().tables();
    const DamageRule::Blow blow =
        DamageRule::rollBlow(figuresOf(tables, instance, skill), attackerOf(tables, attacker),
                             defenderOf(tables, target), serial, deductionOf(tables, instance, attacker, target));
    if (blow.outcome == DamageRule::Outcome::Miss) {
        return;
    }
    blowLanded.emit(instance, attacker, target, blow.damage);
    hurt(instance, target, blow.damage, &attacker);
    grantAwaited(instance, &attacker, blow.damage);
    grantAwaited(instance, &target, blow.damage);
    FightBuffs(*this, instance).afterBlow(attacker, target, blow.damage, serial);
}

void Referee::onBuffGained(Role& role, const MSG_BUFFER_BROADCAST& report) {
    const auto* row = server().tables().findRow<CDatasetBuff_effectData>(report.buffId);
    Fighter* receiver = findFighter(role, report.target.objectId);
    // A report carries no time, and a client back on a new connection would start the buff only then, after it had
    // ended in the reporter's window: the report is not kept for one whose line is down. Such a hero has left the
    // others' windows too, so none of them shows a buff given to her meanwhile, and she is given none.
    if (!row || !receiver || (receiver->role && receiver->role->isAway())) {
        return;
    }
    MapInstance& instance = *Maps::instanceOf(role);
    instance.broadcastToPresent(report, &role);
    const auto seed = static_cast<std::uint32_t>(report.seed);
    if (isGivenByBlows(server().tables(), row->id)) {
        instance.state<Fight>().awaitedBuffs.push_back({receiver->id, row, seed});
    } else {
        FightBuffs(*this, instance).gain(*receiver, *row, seed, 0);
    }
}

// To that receiver, or without one to all.
void Referee::grantAwaited(MapInstance& instance, const Fighter* receiver, int damage) {
    Fight& fight = instance.state<Fight>();
    for (const AwaitedBuff& buff : std::exchange(fight.awaitedBuffs, {})) {
        if (!receiver || buff.receiverId == receiver->id) {
            FightBuffs(*this, instance).gain(*fight.find(buff.receiverId), *buff.row, buff.seed, damage);
        } else {
            fight.awaitedBuffs.push_back(buff);
        }
    }
}

void Referee::onBuffWorked(Role& role, const MSG_BUFFER_CD_PASSED& report) {
    const auto* row = server().tables().findRow<CDatasetBuff_effectData>(report.buffId);
    Fighter* owner = findFighter(role, report.owner.objectId);
    if (row && owner) {
        FightBuffs(*this, *Maps::instanceOf(role)).workAgain(*owner, *row);
    }
}

// Only a hero alone can pause her fight. A second pause keeps the first one's start, and going on without a pause does
// nothing.
void Referee::onPause(Role& role, const MSG_FIGHT_STATE_OPERATION& request) {
    MapInstance* instance = Maps::instanceOf(role);
    if (!fighterOf(role)) {
        return;
    }
    Fight& fight = instance->state<Fight>();
    if (request.operation != FightOperation::Pause) {
        endPause(*instance);
    } else if (!fight.pausedSince && !fight.ended && instance->roles().size() == 1) {
        fight.pausedSince = server().clock().elapsed();
    }
}

} // namespace devserver
