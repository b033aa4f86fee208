// Conditions on the skill at the position that the first parameter names.

#include "data/records/SkillRecords.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/ai/aibase/ConditionFactoryManager.h"
#include "landbattle/entity/LandMonster.h"
#include "landbattle/skill/CSkill.h"
#include "logic/logicBattle/LogicEntityMgr.h"

namespace {

class AICdtIsSkillCDEnd : public AICondition {
public:
    // Building the condition already acts on the controller, whoever the second parameter names.
    // Members are initialised before this body runs, so m_position is set although it is declared
    // further down. The controller must not be null here.
    AICdtIsSkillCDEnd(LandEntity* owner, const CDatasetAi_conditionData& row, ControllerEntityAI* controller)
        : AICondition(owner, row, controller) {
        controller->setSkillCDTime(m_position);
    }

private:
    // Any other number is a row of enemy.csv.
    static constexpr int kOwner = 0;
    static constexpr int kTarget = 1;

    bool updateCondition() override {
        // A second parameter of 0 asks about the owner, 1 about the target, and 205 about any
        // monster whose enemy id is 205. Enemy ids 0 and 1 therefore cannot be asked for.
        switch (m_whose) {
        case kOwner: return isReady(m_controller);
        case kTarget: return target() && isReady(ControllerEntityAI::of(target()));
        default: return isReadyForAnyOfType();
        }
    }

    // An entity without an AI controller counts as not ready.
    bool isReady(const ControllerEntityAI* ai) const { return ai && !ai->isInSkillCD(m_position); }

    bool isReadyForAnyOfType() const {
        // One ready monster is enough. The owner is not left out, so it can satisfy the condition
        // itself if its id matches; with no monster of that id the result is false.
        for (const LandMonster* monster : LogicEntityMgr::getSingleton()->monsters) {
            if (monster->getEnemyId() == m_whose && isReady(ControllerEntityAI::of(monster))) {
                return true;
            }
        }
        return false;
    }

    const unsigned m_position = static_cast<unsigned>(m_first.asInt());
    const int m_whose = m_second.asInt();
};

class AICdtIsEnoughMp : public AICondition {
    static constexpr int kCostWithoutSkill = 3;

    using AICondition::AICondition;
    // The cost is fixed when the condition is built, while the points are read at each check. An
    // owner that is no LandEntityAttr never passes, even at a cost of 0.
    bool updateCondition() override {
        const auto* fighter = dynamic_cast<const LandEntityAttr*>(m_owner);
        return fighter && fighter->getMp() >= m_cost;
    }

    static int costOf(const CDatasetSkillData* skill) {
        return skill ? CSkill::getSkillWasteMP(skill) : kCostWithoutSkill;
    }

    const int m_cost = costOf(AIUtils::getSkillAt(m_first.asInt(), m_owner));
};

class AICdtIsSkillGroundHit : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override {
        // Looked up at each check, unlike the cost above, so a skill that changes at this position
        // is noticed. An empty position gives false.
        const CDatasetSkillData* skill = AIUtils::getSkillAt(m_position, m_owner);
        return skill && skill->hitsGround == 1;
    }

    const int m_position = m_first.asInt();
};

} // namespace

void ConditionFactoryManager::addSkillConditions() {
    add<AICdtIsSkillCDEnd>(AIConditionKind::IsSkillCDEnd);
    add<AICdtIsEnoughMp>(AIConditionKind::IsEnoughMp);
    add<AICdtIsSkillGroundHit>(AIConditionKind::IsSkillGroundHit);
}
