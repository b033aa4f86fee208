/*
 * Builds a list of decisions for the entity's AI group once, then each frame either carries on
 * with the current decision or looks for a new one. List order is priority, since the first
 * decision that passes is taken. m_decision points into m_decisions, so the list must not grow or
 * be reordered once decisions are being made. Dead targets are dropped before anything else uses
 * them.
 */
#include "landbattle/ai/ControllerEntityAI.h"

#include "app/GameConfig.h"
#include "data/Tables.h"
#include "data/records/AiRecords.h"
#include "data/records/HeroRecords.h"
#include "data/records/MonsterRecords.h"
#include "engine/core/Log.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/aibase/AIState.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/entity/LandPlayer.h"
#include "landbattle/skill/CSkill.h"
#include "logic/logicBattle/LogicBattleAI.h"
#include "logic/logicLogin/LogicLogin.h"

namespace {

constexpr float kWarmUpSeconds = 1;

// Every group begins with this decision: what to do while waiting for the server to confirm a lethal blow.
constexpr int kWeakConditionId = 210;
constexpr int kWeakRate = 100;
constexpr int kWeakStateId = 11;

int careerGroup(const LandPlayer& player, int CDatasetCareerData::*column) {
    const CDatasetCareerData* career = player.getCareerRow();
    // Without a career row the group is 0, and the controller is still attached.
    return career ? career->*column : 0;
}

} // namespace

ControllerEntityAI* ControllerEntityAI::createMonsterAI(LandMonster* monster) {
    return monster->attachController<ControllerEntityAI>(monster->getDisplayRow().aiGroup);
}

ControllerEntityAI* ControllerEntityAI::createArenaAI(LandPlayer* opponent) {
    auto* ai =
        opponent->attachController<ControllerEntityAI>(careerGroup(*opponent, &CDatasetCareerData::arenaAiGroup));
    ai->traceIfObserved();
    return ai;
}

ControllerEntityAI* ControllerEntityAI::createApcAI(LandPlayer* opponent) {
    auto* ai =
        opponent->attachController<ControllerEntityAI>(careerGroup(*opponent, &CDatasetCareerData::expeditionAiGroup));
    ai->traceIfObserved();
    return ai;
}

ControllerEntityAI* ControllerEntityAI::of(const LandEntity* entity) {
    // Also null when the entity has no controller, as a dynamic_cast of null gives null.
    return dynamic_cast<ControllerEntityAI*>(entity->getController());
}

ControllerEntityAI::ControllerEntityAI(LandEntity* entity, int aiGroup)
    : ControllerEntity(entity), m_aiGroup(aiGroup), m_hostility(entity), m_conditions(this), m_states(this) {}

void ControllerEntityAI::traceIfObserved() const {
    if (GameConfig::AI_Log && m_aiGroup == GameConfig::AI_GroupID) {
        // Only one id is kept, so the latest opponent attached with the observed group is the one
        // logged.
        LogicBattleAI::getSingleton()->tracedId = getEntity()->getObjectId();
    }
}

void ControllerEntityAI::toggleAI(bool on) {
    // The current decision is kept, and is taken up again on switching back on unless a death has
    // cleared it meanwhile.
    m_aiOn = on;
    if (!on) {
        getEntity()->toIdle();
    }
}

void ControllerEntityAI::setSkillCDTime(unsigned position) {
    if (const CDatasetSkillData* skill = AIUtils::getSkillAt(static_cast<int>(position), getEntity())) {
        m_skillCDs.setCDTime(position, CSkill::getSkillCDTime(skill));
    }
}

void ControllerEntityAI::lazyInitialize() {
    ControllerEntity::lazyInitialize();
    initDecisions();
}

void ControllerEntityAI::initDecisions() {
    // Must come before the table's rows, so that it is tried ahead of them all.
    _decisionInWeak();
    for (const CDatasetAi_configData& row : allRows<CDatasetAi_configData>()) {
        if (row.aiGroup == m_aiGroup) {
            insertDecision(row);
        }
    }
}

void ControllerEntityAI::_decisionInWeak() {
    m_decisions.emplace_back(m_conditions.createAICondition(kWeakConditionId), kWeakRate, createAIState(kWeakStateId),
                             nullptr);
}

void ControllerEntityAI::insertDecision(const CDatasetAi_configData& row) {
    AICondition* condition = parseAICondition(row.conditions);
    AIState* state = createAIState(row.stateId);
    // A condition or state may be null where the tables lack it. The decision is added all the
    // same, which is why makeDecision() asks isValid() before its other tests.
    m_decisions.emplace_back(condition, row.ratePercent, state, parseAIEndCondition(row.interruptGroup));
}

void ControllerEntityAI::update(float dt) {
    ControllerEntity::update(dt);
    // The update that crosses the limit still returns: with a dt of 0.4 the first three only warm
    // up and the fourth is the first to act.
    if (m_warmUpTime < kWarmUpSeconds) {
        m_warmUpTime += dt;
        return;
    }

    // Comes before the on/off test, so the lists do not hold on to the dead while the AI is off.
    dropDeadTargets();
    if (!m_aiOn) {
        return;
    }
    // Returning here also halts hostility and cool-downs for the length of the pause.
    if (LogicBattleAI::getSingleton()->aiPaused || !LogicLogin::getSingleton()->isInGame()) {
        getEntity()->toIdle();
        return;
    }

    // These run before canAct(), so cool-downs go on while the entity is in a state in which it
    // cannot act. The current decision merely waits then.
    m_hostility.doUpdate(dt);
    m_skillCDs.doUpdate(dt);
    if (!canAct()) {
        return;
    }
    if (m_decision) {
        followDecision(dt);
    } else if (!makeDecision()) {
        getEntity()->toIdle();
    }
}

void ControllerEntityAI::dropDeadTargets() {
    // Both lists are cleared in statements of their own, because a single expression with || would
    // skip the callers whenever an enemy had died. A death in either list ends the decision, even
    // if it was aimed at someone else.
    const bool enemyDied = m_hostility.removeDead();
    const bool callerDied = m_callhelp.removeDead();
    if (enemyDied || callerDied) {
        m_decision = nullptr;
    }
}

bool ControllerEntityAI::canAct() const {
    return isInFixState(EntityStateType::Idle) || isInFixState(EntityStateType::Run) ||
           isInFixState(EntityStateType::Stiff) || isCasingMoveInSkillState();
}

void ControllerEntityAI::followDecision(float dt) {
    m_decision->doUpdate(dt);
    if (m_decision->isOver(dt)) {
        // The next decision is chosen in a later update, not in this one.
        m_decision = nullptr;
    }
}

bool ControllerEntityAI::makeDecision() {
    for (AIDecision& decision : m_decisions) {
        // The chance is rolled before the condition is examined, so a failed roll saves that work.
        // If a decision with a rate of 30 fails its roll, the search goes on to the next in the
        // list.
        if (decision.isValid() && decision.isInRate() && decision.isReachCondition()) {
            // Set before logDecision(), which reads the state, roll and rate through m_decision.
            m_decision = &decision;
            logDecision();
            decision.start();
            return true;
        }
    }
    return false;
}

void ControllerEntityAI::logDecision() const {
    if (GameConfig::AI_Log && LogicBattleAI::getSingleton()->tracedId == getEntity()->getObjectId()) {
        engine::logInfo("AI group {}: {} (rolled {} against {})", m_aiGroup, m_decision->getState()->getRow().name,
                        m_decision->getLastRoll(), m_decision->getRate());
    }
}
