/*
 * Evaluates groups of borrowed conditions, each with its own negation applied, and stops as soon
 * as the result is settled.
 */
#include "landbattle/ai/condition/CompoundConditions.h"

#include "data/Tables.h"
#include "landbattle/ai/AIUtils.h"
#include "landbattle/ai/ControllerEntityAI.h"

#include <algorithm>
#include <utility>

AICdtCompose::AICdtCompose(LandEntity* owner, ControllerEntityAI* controller, std::vector<AICondition*> members)
    : AICondition(owner, controller), m_members(std::move(members)) {}

bool AICdtCompose::updateCondition() {
    // Members after the first failure are not evaluated and keep their earlier last result.
    return std::ranges::all_of(m_members, &AICondition::evaluate);
}

AICdtInterrupt::AICdtInterrupt(LandEntity* owner, ControllerEntityAI* controller, int group)
    : AICondition(owner, controller) {
    for (const CDatasetAi_interruptData& row : allRows<CDatasetAi_interruptData>()) {
        if (row.interruptGroup != group) {
            continue;
        }
        // A row whose conditions cannot be made is left out. If none remain, the interrupt does
        // not hold.
        if (AICondition* condition = controller->parseAICondition(row.conditions)) {
            m_members.push_back({condition, row.ratePercent});
        }
    }
}

bool AICdtInterrupt::updateCondition() {
    return std::ranges::any_of(m_members, [](const Member& member) {
        // The chance is rolled only once the condition holds, and again at each evaluation, so a
        // lasting condition gets repeated tries.
        return member.condition->evaluate() && AIUtils::isInRate(member.ratePercent);
    });
}
