/*
 * Builds conditions on demand and keeps them for the controller's life with this object. An
 * expression resolves to single conditions by id, and several of them are wrapped in a composition
 * that borrows them. Interrupt groups are cached by number.
 */
#include "landbattle/ai/aibase/ConditionCenter.h"

#include "data/Tables.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/ai/aibase/ConditionFactoryManager.h"
#include "landbattle/ai/condition/CompoundConditions.h"
#include "util/Assert.h"
#include "util/StringUtil.h"

#include <utility>

ConditionCenter::ConditionCenter(ControllerEntityAI* controller) : m_controller(controller) {}

// Defined here, where AICondition is a complete type, as deleting through unique_ptr requires.
ConditionCenter::~ConditionCenter() = default;

AICondition* ConditionCenter::createAICondition(int id) {
    // Indexing adds an empty slot for a new id. If nothing can be made, the slot stays null and
    // the next call tries again.
    std::unique_ptr<AICondition>& condition = m_conditions[id];
    if (condition) {
        return condition.get();
    }
    const auto* row = findRow<CDatasetAi_conditionData>(id);
    if (const IFactoryCondition* factory =
            row ? ConditionFactoryManager::getSingleton()->getFactory(row->kind) : nullptr) {
        condition = factory->create(m_controller->getEntity(), *row, m_controller);
    }
    return condition.get();
}

AICondition* ConditionCenter::parseAICondition(std::string_view expression) {
    if (!GAME_ASSERT(!expression.empty())) {
        return nullptr;
    }
    std::vector<int> ids;
    StringUtil::splitstrToInt(expression, ';', ids);

    std::vector<AICondition*> members;
    for (const int id : ids) {
        AICondition* member = createAICondition(id);
        if (!member) {
            // One bad id voids the whole expression; conditions already made stay cached.
            return nullptr;
        }
        members.push_back(member);
    }
    if (members.size() == 1) {
        // A single id needs no wrapper and yields the shared object itself, whereas "3;4" gets a
        // new composition on each call.
        return members.front();
    }
    auto composition = std::make_unique<AICdtCompose>(m_controller->getEntity(), m_controller, std::move(members));
    return m_compositions.emplace_back(std::move(composition)).get();
}

AICondition* ConditionCenter::parseAIInterruptCondition(int group) {
    if (group < 1) {
        return nullptr;
    }
    std::unique_ptr<AICondition>& interrupt = m_interrupts[group];
    if (!interrupt) {
        // The constructor asks the controller to parse further conditions. Map references survive
        // insertions, so the slot stays valid meanwhile.
        interrupt = std::make_unique<AICdtInterrupt>(m_controller->getEntity(), m_controller, group);
    }
    return interrupt.get();
}
