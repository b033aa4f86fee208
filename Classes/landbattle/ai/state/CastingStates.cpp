// States that cast skills. This client drives the caster, so it reports each cast to the server.

#include "data/records/HeroRecords.h"
#include "data/records/SkillRecords.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/ai/aibase/StateFactoryManager.h"
#include "landbattle/entity/LandEntity.h"
#include "logic/logicSkillMgr/LogicSkillMgr.h"

#include <cstddef>

namespace {

void castAndReport(LandEntity* caster, int skillId) {
    LogicSkillMgr::getSingleton()->castSkill(caster, skillId, true);
}

// Casts the skill at the position that its first parameter names.
class PositionSkillState : public AIState {
public:
    using AIState::AIState;

protected:
    // Both subclasses cast through here, so that each cast also resets the cooldown of the
    // position it came from. Only then does the state finish.
    void castAndFinish() {
        castAndReport(m_owner, m_skill->id);
        m_controller->resetSkillCD(static_cast<unsigned>(m_position));
        finish();
    }

private:
    // castAndFinish reads m_skill without a check and relies on this test. It is final so that no
    // subclass can loosen it.
    bool isValid() const final { return m_skill != nullptr; }

    const int m_position = m_first.asInt();
    const CDatasetSkillData* const m_skill = AIUtils::getSkillAt(m_position, m_owner);
};

class AIStateSkill : public PositionSkillState {
    using PositionSkillState::PositionSkillState;
    void onStart() override { requireTarget(); }
    void doUpdate(float /*dt*/) override {
        if (m_elapsed >= m_delay) {
            // The owner turns only now, at the end of the delay, because the target may have
            // changed sides since the start.
            faceTarget();
            castAndFinish();
        }
    }

    // The parameter is in milliseconds: 500 gives 0.5 seconds, and 0 casts on the first update.
    const float m_delay = m_second.asFloat() / 1000;
};

class AIStateAimlessSkill : public PositionSkillState {
    using PositionSkillState::PositionSkillState;
    // Needs no target and does not turn the owner, so the skill goes off in whatever direction it
    // faces.
    void onStart() override { castAndFinish(); }
};

// The career's normal attacks, one after the other.
class AIStateComboSkill : public AIState {
    static constexpr float kSeconds = 30;

    using AIState::AIState;
    bool isValid() const override { return m_career != nullptr; }
    void onStart() override {
        m_duration = kSeconds;
        m_next = 0;
        castNext();
    }
    void doUpdate(float /*dt*/) override {
        // Idle means that the last blow is over and the next may follow. While the owner is still
        // in its skill state nothing happens; any other state, such as one it was knocked into,
        // breaks the chain.
        if (m_owner->isInState(EntityStateType::Idle)) {
            castNext();
        } else if (!m_owner->isInFixState(EntityStateType::Skill)) {
            finish();
        }
    }

    void castNext() {
        // The size is tested before the index is used. With three ids, three calls cast and the
        // fourth finishes; an empty list finishes on the first call, as does a lost target at any
        // point.
        if (m_next == m_career->normalAttackIds.size() || !target()) {
            return finish();
        }
        faceTarget();
        castAndReport(m_owner, m_career->normalAttackIds[m_next++]);
    }

    const CDatasetCareerData* const m_career = AIUtils::getCareerRow(m_owner);
    std::size_t m_next = 0;
};

} // namespace

void StateFactoryManager::addCastingStates() {
    add<AIStateSkill>(AIStateKind::Skill);
    add<AIStateAimlessSkill>(AIStateKind::AimlessSkill);
    add<AIStateComboSkill>(AIStateKind::ComboSkill);
}
