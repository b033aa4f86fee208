// Conditions on how the owner or its target is faring.

#include "data/records/MonsterRecords.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/ai/aibase/ConditionFactoryManager.h"
#include "landbattle/buffer/BufferState.h"
#include "landbattle/entity/LandMonster.h"

namespace {

// Both sides are fractions: 50 of 200 at 30 percent compares 0.25 with 0.3 and holds. The casts
// prevent integer division. For 0 of 0 the quotient is not a number, so the comparison fails.
bool isAtMostPercent(int value, int maximum, float percent) {
    return static_cast<float>(value) / static_cast<float>(maximum) <= percent / 100;
}

// For rows that need no test; with the row's negation it blocks its decision instead.
class AICdtTrue : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override { return true; }
};

class AICdtHasTarget : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override { return target() != nullptr; }
};

// Measures how long the hate list has been empty, which is not the same as having no target: a
// list can hold entries while none is chosen.
class AICdtNoTargetInSeconds : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override { return m_controller->getHostilityList().noTargetInSeconds(m_seconds); }

    // Read once, at construction, after the base has stored the parameters. The same holds for the
    // other parsed members here.
    const float m_seconds = m_first.asFloat();
};

// Looks at the controller's call-help target, separate from the one that target() gives.
class AICdtIsCall : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override { return m_controller->getCallhelpTarget() != nullptr; }
};

// About the owner, not its enemy.
class AICdtIsBoss : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override { return AIUtils::isBoss(m_owner); }
};

// Relies on the entity's own floor for hit points and takes no percentage, unlike AICdtHpLess.
class AICdtWeak : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override { return m_owner->isHpFloored(); }
};

class AICdtIsInvincibleTime : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override { return m_owner->getBufferState().hasBuffer(Buffer::kStartUp); }
};

class AICdtMPLess : public AICondition {
    using AICondition::AICondition;
    bool updateCondition() override {
        const auto* fighter = dynamic_cast<const LandEntityAttr*>(m_owner);
        // An owner without these attributes fails the test, so a negated row holds for it.
        return fighter && isAtMostPercent(fighter->getMp(), fighter->getMaxMp(), m_percent);
    }

    const float m_percent = m_first.asFloat();
};

class AICdtIsLongRangeAtkTarget : public AICondition {
    using AICondition::AICondition;
    // Without a target the result is false, and the helper is not called.
    bool updateCondition() override { return target() && AIUtils::isLongRangeAtkEntity(target()); }
};

// The first parameter says whom it is about: one of these two numbers. With any other it never holds.
template <int Owner = 0, int Target = 1>
class SubjectCondition : public AICondition {
public:
    using AICondition::AICondition;

private:
    // Receives an existing entity, so implementations need no null test.
    virtual bool holdsFor(const LandEntity& subject) const = 0;

    // Final, so that derived kinds supply only holdsFor and the choice of subject stays the same
    // for all.
    bool updateCondition() final {
        if (m_subject == Owner) {
            return holdsFor(*m_owner);
        }
        // With the default numbers, 1 asks about the target and fails when there is none; 2 fails
        // in any case.
        return m_subject == Target && target() && holdsFor(*target());
    }

    // Text that is no number reads as 0, which means the owner by default but the target in
    // AICdtMonsterCategory.
    const int m_subject = m_first.asInt();
};

class AICdtInState : public SubjectCondition<> {
    // No state of the entity, but a question to the owner's controller.
    static constexpr int kCastingOnTheMove = 101;

    using SubjectCondition::SubjectCondition;
    bool holdsFor(const LandEntity& subject) const override {
        // The special number is answered for the owner even if the subject is the target, though a
        // target must then exist for this line to be reached.
        return m_state == kCastingOnTheMove ? m_controller->isCasingMoveInSkillState()
                                            : subject.isInState(static_cast<EntityStateType>(m_state));
    }

    // Apart from the special number, this is cast directly to EntityStateType, so table values
    // depend on the order of that enumeration.
    const int m_state = m_second.asInt();
};

class AICdtHpLess : public SubjectCondition<> {
    using SubjectCondition::SubjectCondition;
    bool holdsFor(const LandEntity& subject) const override {
        const auto* fighter = dynamic_cast<const LandEntityAttr*>(&subject);
        // With parameters 1 and 30, a target at 50 of 200 hit points passes. A subject without
        // attributes does not.
        return fighter && isAtMostPercent(fighter->getHp(), fighter->getMaxHp(), m_percent);
    }

    const float m_percent = m_second.asFloat();
};

// Needs only the subject; the second parameter is not read.
class AICdtIsReadytoRigid : public SubjectCondition<> {
    using SubjectCondition::SubjectCondition;
    bool holdsFor(const LandEntity& subject) const override {
        return subject.getBufferState().hasBuffer(Buffer::kPrepareRigid);
    }
};

// The tables number its subjects the other way round.
class AICdtMonsterCategory : public SubjectCondition<1, 0> {
    using SubjectCondition::SubjectCondition;
    bool holdsFor(const LandEntity& subject) const override {
        const auto* monster = dynamic_cast<const LandMonster*>(&subject);
        // Players and other entities that are no LandMonster fail here, whatever the id.
        return monster && monster->getDisplayRow().id == m_displayId;
    }

    const int m_displayId = m_second.asInt();
};

} // namespace

// Each class becomes reachable from table rows only through its line here. A kind left out makes
// createAICondition return null, and with it every expression that names such a row.
void ConditionFactoryManager::addEntityConditions() {
    add<AICdtTrue>(AIConditionKind::True);
    add<AICdtHasTarget>(AIConditionKind::HasTarget);
    add<AICdtNoTargetInSeconds>(AIConditionKind::NoTargetInSeconds);
    add<AICdtIsCall>(AIConditionKind::IsCall);
    add<AICdtIsBoss>(AIConditionKind::IsBoss);
    add<AICdtWeak>(AIConditionKind::Weak);
    add<AICdtIsInvincibleTime>(AIConditionKind::IsInvincibleTime);
    add<AICdtMPLess>(AIConditionKind::MPLess);
    add<AICdtIsLongRangeAtkTarget>(AIConditionKind::IsLongRangeAtkTarget);
    add<AICdtInState>(AIConditionKind::InState);
    add<AICdtHpLess>(AIConditionKind::HpLess);
    add<AICdtIsReadytoRigid>(AIConditionKind::IsReadytoRigid);
    add<AICdtMonsterCategory>(AIConditionKind::MonsterCategory);
}
