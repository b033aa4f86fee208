/*
 * Builds a trap from its spawn row and its trap row, and decides when it casts. With a cast
 * interval in the row, doUpdate drives the casts; without one, the hero's movement events do, and
 * the first touch starts them. Both ways meet in onCastSkill, which takes the skill at
 * m_skillIndex, while onCastSkillEnd steps that index on and casts again. Losses are worked out
 * separately in countAttack and go out as events.
 */
#include "landbattle/entity/LandTrap.h"

#include "battle/rule/TrapRule.h"
#include "data/Tables.h"
#include "data/records/MonsterRecords.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/controller/ControllerNetPlayer.h"
#include "landbattle/entity/LandEntityAttr.h"
#include "logic/logicBattle/LogicBattle.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"
#include "util/DrawUtil.h"

using engine::Point;

namespace {

// A victim with nothing left to lose, or a share of zero, fires no event.
void count_attack_helper(LandEntityAttr* victim, LandTrap* trap, int value, int percent, LogicSkillMgr::Event event) {
    if (value > 0 && percent > 0) {
        const int amount = trapLoss(value, percent, victim->getBufferState().getDamageFactor());
        LogicSkillMgr::getSingleton()->fireEvent(event, EventSkillAtk(victim, trap, amount));
    }
}

} // namespace

engine::RefPtr<LandTrap> LandTrap::create(std::uint64_t id, int refreshId) {
    const auto* spawn = findRow<CDatasetCfg_refresh_listData>(refreshId);
    const auto* row = spawn ? findRow<CDatasetScene_trapData>(spawn->typeId) : nullptr;
    if (!row) {
        return nullptr;
    }
    auto trap = engine::makeRef<LandTrap>(*row);
    trap->setObjectId(id);
    trap->setPosition(static_cast<float>(spawn->x), static_cast<float>(spawn->y));
    trap->setObjectType(kObjectTrap);
    trap->attachController<ControllerNetPlayer>();
    return trap;
}

// The row is held by reference, so it must outlive the trap.
LandTrap::LandTrap(const CDatasetScene_trapData& row) : m_row(row), m_skills(numbersOf(row.skillIds)) {
    setSide(row.side);
}

bool LandTrap::isTargetTeam() const {
    return m_row.target == TrapTarget::WholeSide;
}

bool LandTrap::isPeriodic() const {
    return m_row.castIntervalMs > 0;
}

engine::Rect LandTrap::getTrapRect() const {
    return rectAround(getPosition());
}

// Only the halves are rounded down: a width of 101 around x = 200 starts at 150 and is still 101
// wide.
engine::Rect LandTrap::rectAround(Point center) const {
    const int halfWidth = m_row.width / 2;
    const int halfHeight = m_row.height / 2;
    return {center - Point(static_cast<float>(halfWidth), static_cast<float>(halfHeight)),
            {static_cast<float>(m_row.width), static_cast<float>(m_row.height)}};
}

int LandTrap::getActionAnimId(EAction action) const {
    return m_row.actionBase * kActionsPerBase + action;
}

// A trap on the enemy side accepts heroes only; one on another side accepts every target.
bool LandTrap::checkAttack(LandEntity* target, CSkill* /*skill*/) const {
    return getSide() != kSideEnemy || target->isHero();
}

void LandTrap::countAttack(LandEntityAttr* victim) {
    count_attack_helper(victim, this, victim->getHp(), m_row.hpDamagePercent, LogicSkillMgr::kBlowLanded);
    count_attack_helper(victim, this, victim->getMp(), m_row.mpDamagePercent, LogicSkillMgr::kMpLost);
}

void LandTrap::onEnter() {
    LandEntity::onEnter();
    if (isPeriodic()) {
        toIdle();
        return;
    }
    LogicHeroData* heroData = LogicHeroData::getSingleton();
    m_subscriptions.add(heroData, LogicHeroData::kHeroMoved, {&LandTrap::OnHeroPosEvent, this});
    // The hero may already be standing here without moving, so his present position is checked at
    // once.
    OnHeroPosEvent(EventHeroPos(heroData->position));
}

void LandTrap::onExit() {
    m_subscriptions.clear();
    LandEntity::onExit();
}

void LandTrap::doUpdate(float dt) {
    LandEntity::doUpdate(dt);
    if (!isRunning() || !isPeriodic()) {
        return;
    }
    // Its timer waits with the rest of the fight behind a hint or a story: it burns nobody who is still reading.
    if (LogicBattle::exists() && LogicBattle::getSingleton()->isPausedOnServer()) {
        return;
    }
    m_elapsed += dt;
    if (m_elapsed >= static_cast<float>(m_row.castIntervalMs) / 1000) {
        onCastSkill();
        // Starting from zero drops the excess: with 2000 ms, a cast at 2.01 s loses 0.01 s, and
        // one long frame gives one cast, not several.
        m_elapsed = 0;
    }
}

void LandTrap::OnHeroPosEvent(const EventHeroPos& moved) {
    // m_touched is never reset, so stepping off and on again starts nothing new.
    if (!m_touched && getTrapRect().contains(moved.position)) {
        m_touched = true;
        onCastSkill();
    }
}

// Every client runs the trap for its own hero, so the cast is not reported.
void LandTrap::onCastSkill() {
    if (!m_skills.empty()) {
        // The index wraps here, not where it grows: after the last of three skills it is 3 and
        // becomes 0. An empty list must be ruled out first, since the modulo would divide by zero.
        m_skillIndex %= m_skills.size();
        LogicSkillMgr::getSingleton()->castSkill(this, m_skills[m_skillIndex], false);
    }
}

void LandTrap::onCastSkillEnd() {
    ++m_skillIndex;
    onCastSkill();
}

void LandTrap::draw(engine::Renderer& renderer, const engine::Transform& toWorld) {
    LandEntity::draw(renderer, toWorld);
    if (!isPeriodic()) {
        DrawUtil::DrawTriggerArea(renderer, toWorld, rectAround(getAnchorPointInPoints()));
    }
}
