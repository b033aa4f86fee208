// One test that a decision makes of its entity, its target or the world.
#pragma once

#include "data/records/AiRecords.h"
#include "landbattle/ai/aibase/AIElement.h"

class AICondition : public AIElement {
public:
    AICondition(LandEntity* owner, const CDatasetAi_conditionData& row, ControllerEntityAI* controller)
        : AIElement(owner, controller, {row.firstParam}, {row.secondParam}), m_negated(!isNone(row.negation)) {}

    // With the row's negation.
    bool evaluate() {
        m_lastResult = updateCondition();
        return m_lastResult != m_negated;
    }
    // Without it.
    bool getLastResult() const { return m_lastResult; }

protected:
    // For a condition that is made of others, and has no row.
    AICondition(LandEntity* owner, ControllerEntityAI* controller) : AIElement(owner, controller, {}, {}) {}

private:
    virtual bool updateCondition() = 0;

    bool m_negated = false;
    bool m_lastResult = false;
};
