/*
 * Owns the live casts and carries each blow from touch to health. castSkill asks the caster to
 * enter its skill state; the kSkillCast event leads to onCreateSkill, which files the cast under
 * the state's key, and doUpdate runs it until it is finished. This client's casts are tested
 * against the fighters in doCollisions and their touches reported, while replayed ones strike
 * through strikeAsReported. countAttack rolls the blow and passes it on to health, events and
 * hostility. m_collisionsEnabled gates both ways of striking until clearData turns it on again.
 */
#include "logic/logicSkillMgr/LogicSkillMgr.h"

#include "battle/rule/DamageRule.h"
#include "data/Tables.h"
#include "data/records/ArenaRecords.h"
#include "engine/core/Log.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/controller/ControllerEntity.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandPlayer.h"
#include "landbattle/entity/LandTrap.h"
#include "landbattle/skill/LandSkill.h"
#include "landbattle/skill/SkillCache.h"
#include "landbattle/state/LandSkillArgs.h"
#include "logic/GlobalEventSet.h"
#include "logic/logicArea/LogicArea.h"
#include "logic/logicAthletics/LogicAthletics.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicBattle/LogicEntityMgr.h"
#include "util/TimeUtil.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr std::uint64_t kFirstSerialRange = 1000;
constexpr int kRangedHateFactor = 3;
// Points. Another client's hero whose figure here lags farther behind its reports is out of reach: a blow on the figure
// would be taken from a hero who stands elsewhere.
constexpr float kStep = 60;
// For a reported touch of a cast that is not live here: its caster was busy, or the report came first.
constexpr float kReportedStiffSeconds = 0.3f;

// Only a player moved by a ControllerNetPlayer can fail this. Monsters, and players under another
// controller, have no reports to lag behind.
bool standsWhereItsHeroStands(const LandEntity& candidate) {
    const auto* net = dynamic_cast<const ControllerNetPlayer*>(candidate.getController());
    return candidate.getObjectType() != kObjectPlayer || !net || net->standsAsReported(kStep);
}

DamageRule::Attacker attackerOf(const LandEntityAttr& entity) {
    return {.attack = entity.getAttr(kSlotAttack),
            .attackBonus = entity.getBufferState().getAttackBonus(),
            .critical = entity.getAttr(kSlotCritical),
            .hitLevel = entity.getLevelHit(true)};
}

DamageRule::Defender defenderOf(const LandEntityAttr& entity) {
    return {.objectId = entity.getObjectId(),
            .defence = entity.getAttr(kSlotDefence),
            .dodge = entity.getAttr(kSlotDodge),
            .dodgeLevel = entity.getLevelHit(false),
            .damageFactor = entity.getBufferState().getDamageFactor()};
}

// Applies to blows struck by a hero in an arena. Elsewhere, and for other attackers, the roll gets
// 0.
float arenaDeduction(const LandEntityAttr& attacker, const LandEntityAttr& target) {
    if (!attacker.isHero() || !LogicArea::isArena()) {
        return 0;
    }
    return DamageRule::arenaDeduction(allRows<CDatasetArena_reduceData>(), attacker.getFightNum(), target.getFightNum(),
                                      target.getLevel());
}

// Only targets run by an AI controller keep hostility, and a neutral attacker rouses none. A
// target of player type counts a long-range blow threefold, so 40 damage adds 120.
void addHate(LandEntity* attacker, const LandEntity& target, int damage) {
    auto* ai = dynamic_cast<ControllerEntityAI*>(target.getController());
    if (!ai || attacker->getSide() == kSideNeutral) {
        return;
    }
    if (target.getObjectType() == kObjectPlayer && AIUtils::isLongRangeAtkEntity(attacker)) {
        engine::logDebug("##AI hero is hurted by range attack, dmg*3");
        damage *= kRangedHateFactor;
    }
    ai->addHostility(attacker, damage);
}

// The sum is 64-bit so that it cannot overflow before it is capped: 90 plus 30 with a maximum of
// 100 gives 100.
std::int64_t toppedUp(int value, int amount, int maximum) {
    return std::min<std::int64_t>(std::int64_t{value} + amount, maximum);
}

} // namespace

LogicSkillMgr::LogicSkillMgr() = default;
LogicSkillMgr::~LogicSkillMgr() = default;

void LogicSkillMgr::init() {
    regeditFunc();
}

// An arena fight that ends and an area that is passed or failed all lead to onBattleEnd. The end
// of the scene is separate, as only then are the casts dropped.
void LogicSkillMgr::regeditFunc() {
    GlobalEventSet* global = GlobalEventSet::getSingleton();
    subscribe(global, GlobalEventSet::kLandSceneEnded, {&LogicSkillMgr::clearData, this});
    subscribe(global, GlobalEventSet::kSkillCast, {&LogicSkillMgr::onCreateSkill, this});
    subscribe(global, GlobalEventSet::kSkillEnded, {&LogicSkillMgr::onCasterEndSkill, this});
    subscribe(LogicAthletics::getSingleton(), LogicAthletics::kFightEnded, {&LogicSkillMgr::onBattleEnd, this});
    LogicArea* area = LogicArea::getSingleton();
    subscribe(area, LogicArea::kPassed, {&LogicSkillMgr::onBattleEnd, this});
    subscribe(area, LogicArea::kFailed, {&LogicSkillMgr::onBattleEnd, this});
    subscribe(area, LogicArea::kEntered, {&LogicSkillMgr::onBattleStart, this});
}

// Starts the serials between 0 and 999, so 1234567 milliseconds give 567. Since the serial goes
// into each roll, battles do not all begin with the same rolls.
void LogicSkillMgr::onBattleStart() {
    m_nextSerial = static_cast<std::uint32_t>(TimeUtil::getSystemMilliSecond() % kFirstSerialRange);
}

// Casts already under way keep running for their looks but strike nothing more. An expedition goes
// on striking after such an end.
void LogicSkillMgr::onBattleEnd() {
    if (!LogicArea::getSingleton()->isExpedition()) {
        m_collisionsEnabled = false;
    }
}

// The map is emptied into a temporary before the casts are destroyed. An end of skill that this
// sets off then finds no entry in onCasterEndSkill, instead of a map that is half torn down.
void LogicSkillMgr::clearData() {
    // A cast may hold the last reference to its caster, which ends its skill state as it goes.
    std::exchange(m_casts, {});
    m_replaysDue.clear();
    m_collisionsEnabled = true;
}

// Casts

bool LogicSkillMgr::castSkill(LandEntity* caster, int skillId, bool report, std::uint32_t serial) {
    CSkill* skill = skillId > 0 ? SkillCache::getSingleton()->GetSkill(skillId) : nullptr;
    if (!caster || !skill || !caster->checkCastSkill(skill)) {
        return false;
    }
    // A replay brings the serial of the client that cast, so only casts begun here draw on the
    // counter. A number is used up even if the caster then refuses.
    if (serial == 0) {
        serial = m_nextSerial++;
    }
    if (!caster->toSkill(skill, serial, report)) {
        return false;
    }
    if (report) {
        // The other windows replay the cast, its step included, from where they were last told the caster is: a cast
        // that follows another at once, or a push, without a stop between, would set off from where an earlier ended.
        if (const ControllerEntity* controller = caster->getController()) {
            controller->reportLeg();
        }
        LogicBattle::getSingleton()->sendUseSkill(caster, serial, skillId);
    }
    return true;
}

bool LogicSkillMgr::replaySkill(LandEntity* caster, int skillId, std::uint32_t serial) {
    if (!caster) {
        return false;
    }
    // The key goes in before the cast, because onCreateSkill looks for it as soon as the caster
    // begins. If the cast is refused it is taken out again, or it would stay behind and mark a
    // later cast with the same serial as a replay.
    const CastKey key{caster->getObjectId(), serial};
    m_replaysDue.insert(key);
    if (!castSkill(caster, skillId, false, serial)) {
        m_replaysDue.erase(key);
        return false;
    }
    return true;
}

// The map is keyed by skill state, which another client's report does not know, so the cast is
// sought by caster and serial. Casts begun here are passed over, even with an equal serial.
LandSkill* LogicSkillMgr::findReplay(const LandEntity& caster, std::uint32_t serial) const {
    for (const auto& [key, cast] : m_casts) {
        if (cast->isReplayed() && cast->getCaster() == &caster && cast->getSerial() == serial) {
            return cast.get();
        }
    }
    return nullptr;
}

void LogicSkillMgr::strikeAsReported(LandEntity* attacker, std::uint32_t serial, int skillId, LandEntity* target) {
    if (!attacker || !target || !m_collisionsEnabled) {
        return;
    }
    // A live replay deals the blow itself. Without one the blow is rolled here, with the reported
    // serial, so that the hit is not lost.
    if (LandSkill* cast = findReplay(*attacker, serial)) {
        cast->strikeAsReported(target);
        return;
    }
    int damage = 0;
    const CSkill* skill = SkillCache::getSingleton()->GetSkill(skillId);
    // The dead check comes first so that a dead figure gets no roll and no event. A miss ends here
    // too, without push or stiffness.
    if (!target->isInFixState(EntityStateType::Dead) && countAttack(attacker, target, skill, serial, damage)) {
        // Pushed as in the caster's window, or a monster that walked would stand here where its blow found it, and
        // lie there, while the caster's window has it thrown back.
        if (skill && !target->getBufferState().hasBuffer(Buffer::kRigid)) {
            LandSkill::pushAsReported(*skill, *attacker, target);
        }
        target->toStiff(kReportedStiffSeconds);
    }
}

LandSkill* LogicSkillMgr::getLandSkill(int key) const {
    const auto cast = m_casts.find(key);
    return cast == m_casts.end() ? nullptr : cast->second.get();
}

// Taking the key out of m_replaysDue both tests and uses it up, so one request marks one cast. The
// mark is set before the cast is filed, so doCollisions never sees a replay that lacks it.
void LogicSkillMgr::onCreateSkill(const LandSkillArgs& args) {
    auto cast = std::make_unique<LandSkill>(args.serial, args.caster, args.skill, args.report);
    if (m_replaysDue.erase({args.caster->getObjectId(), args.serial}) > 0) {
        cast->setReplayed();
    }
    m_casts[args.instanceKey] = std::move(cast);
}

// The cast is told but not removed, as its effects may outlast the caster's skill state.
// updateSkills drops it once it is finished.
void LogicSkillMgr::onCasterEndSkill(const LandSkillArgs& args) {
    if (LandSkill* cast = getLandSkill(args.instanceKey)) {
        cast->notifyCasterOver(args.breakEffects);
    }
}

void LogicSkillMgr::effectsBindCheck() {
    for (const auto& [key, cast] : m_casts) {
        cast->effectBindCheck();
    }
}

// The casts move first, so a cast that finishes in this frame is gone before touches are sought.
void LogicSkillMgr::doUpdate(float dt) {
    if (!m_casts.empty()) {
        updateSkills(dt);
        doCollisions();
    }
}

void LogicSkillMgr::updateSkills(float dt) {
    for (auto entry = m_casts.begin(); entry != m_casts.end();) {
        // The loop steps past the entry before the update, so taking the current one out leaves
        // its iterator good. A cast that is added meanwhile does no harm either, as inserting into
        // a map invalidates no iterators.
        const auto current = entry++;
        current->second->doUpdate(dt);
        if (current->second->isFinished()) {
            m_casts.extract(current); // out of the map before its caster is released
        }
    }
}

void LogicSkillMgr::doCollisions() {
    // Counted even while collisions are off. The number is sent with each hit report and tells the
    // passes of one cast apart.
    ++m_collisionPass;
    if (!m_collisionsEnabled) {
        return;
    }
    for (const auto& [key, cast] : m_casts) {
        if (cast->isReplayed()) {
            continue;
        }
        const std::vector<LandEntity*> touched = findTouched(*cast);
        // A cast that does not report is still tested and strikes here; only the message is left
        // out.
        if (cast->isReporting() && !touched.empty()) {
            LogicBattle::getSingleton()->sendHit(cast->getCaster(), touched, static_cast<int>(cast->getSerial()),
                                                 cast->getSkill()->getId(), static_cast<int>(m_collisionPass));
        }
    }
}

std::vector<LandEntity*> LogicSkillMgr::findTouched(LandSkill& cast) const {
    std::vector<LandEntity*> touched;
    const auto offer = [&](const auto& candidates) {
        for (LandEntity* candidate : candidates) {
            // checkCollision stands last because it may change the cast: it must not run for a
            // fighter that is not running or whose figure lags too far behind.
            if (candidate->isRunning() && standsWhereItsHeroStands(*candidate) && cast.checkCollision(candidate)) {
                touched.push_back(candidate);
            }
        }
    };
    const LogicEntityMgr& world = *LogicEntityMgr::getSingleton();
    offer(world.players);
    offer(world.monsters);
    // Dead monsters are offered as well, so a cast can still touch a body.
    offer(world.deadMonsters);
    return touched;
}

// Blows

bool LogicSkillMgr::countAttack(LandEntity* attacker, LandEntity* target, const CSkill* skill, std::uint32_t serial,
                                int& damage) {
    // Cleared before any way out, so the caller reads 0 after a miss or a missing argument. A trap
    // also leaves it at 0 while the result is true, as it deals its harm through its own
    // countAttack.
    damage = 0;
    if (!attacker || !target || !skill) {
        return false;
    }
    if (auto* trap = dynamic_cast<LandTrap*>(attacker)) {
        countAttackTrap(trap, target);
        return true;
    }
    auto* striker = dynamic_cast<LandEntityAttr*>(attacker);
    auto* victim = dynamic_cast<LandEntityAttr*>(target);
    return striker && victim && countAttackNormal(striker, victim, *skill, serial, damage);
}

bool LogicSkillMgr::countAttackNormal(LandEntityAttr* attacker, LandEntityAttr* target, const CSkill& skill,
                                      std::uint32_t serial, int& damage) {
    // The serial is an input of the roll, so a reported blow must be rolled with the serial of the
    // cast that struck. One drawn here could turn a hit into a miss.
    const DamageRule::Blow blow = DamageRule::rollBlow(skill.getFigures(), attackerOf(*attacker), defenderOf(*target),
                                                       serial, arenaDeduction(*attacker, *target));
    if (blow.outcome == DamageRule::Outcome::Miss) {
        // A miss leaves before health, the hero's count in LogicArea and hostility are touched.
        fireEvent(kBlowMissed, EventSkillAtk(target, attacker, 0));
        return false;
    }
    damage = blow.damage;
    const bool critical = blow.outcome == DamageRule::Outcome::Critical;
    reduceHP(attacker, target, damage, true, critical);
    if (attacker->isHero()) {
        LogicArea::getSingleton()->addCaromNum();
    }
    addHate(attacker, *target, damage);
    return true;
}

// Only a hero sets off a trap. The one who stepped in is always struck, and a team trap adds the
// players of the same side: with two teammates present, three are struck but one trigger is sent.
void LogicSkillMgr::countAttackTrap(LandTrap* trap, LandEntity* target) {
    if (!target->isHero()) {
        return;
    }
    for (LandPlayer* player : LogicEntityMgr::getSingleton()->players) {
        if (player == target || (trap->isTargetTeam() && player->getSide() == target->getSide())) {
            trap->countAttack(player);
        }
    }
    LogicBattle::getSingleton()->sendTrapTrigger(trap);
}

// The stored health stops at 1, and the mark tells that the blow would have taken more: 30 health
// less 50 damage stores 1 and sets the mark, while 29 damage leaves a true 1 without it. A target
// already at 0 keeps its health, but the event is fired all the same. It carries the full damage,
// not what was taken off.
void LogicSkillMgr::reduceHP(LandEntity* source, LandEntityAttr* target, int damage, bool notify, bool critical) {
    if (target->getHp() > 0) {
        const std::int64_t left = std::int64_t{target->getHp()} - damage;
        target->setAttrValue(kAttrHp, std::max<std::int64_t>(left, 1));
        // After the store, which clears the mark.
        target->setHpFloored(left < 1);
    }
    if (notify) {
        fireEvent(critical ? kCriticalLanded : kBlowLanded, EventSkillAtk(target, source, damage));
    }
}

void LogicSkillMgr::restoreHP(LandEntityAttr* target, int amount, bool notify) {
    // Storing health would revive a dead player, which only the server may do.
    if (target->getHp() <= 0) {
        return;
    }
    // The event carries the amount asked for, not the gain: 90 of 100 restored by 30 stores 100
    // and announces 30.
    target->setAttrValue(kAttrHp, toppedUp(target->getHp(), amount, target->getMaxHp()));
    if (notify) {
        fireEvent(kHpRestored, EventSkillAtk(target, target, amount));
    }
}

// Unlike health, mana is restored from 0 as well.
void LogicSkillMgr::restoreMP(LandEntityAttr* target, int amount, bool notify) {
    target->setAttrValue(kAttrMp, toppedUp(target->getMp(), amount, target->getMaxMp()));
    if (notify) {
        fireEvent(kMpRestored, EventSkillAtk(target, target, amount));
    }
}
