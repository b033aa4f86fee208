/*
 * Creates a state the first time its node is named and hands out the same object afterwards.
 */
#include "landbattle/ai/aibase/StateCenter.h"

#include "data/Tables.h"
#include "landbattle/ai/ControllerEntityAI.h"
#include "landbattle/ai/aibase/StateFactoryManager.h"

StateCenter::StateCenter(ControllerEntityAI* controller) : m_controller(controller) {}

// Defined where AIState is complete, so that the states can be deleted.
StateCenter::~StateCenter() = default;

AIState* StateCenter::createAIState(int nodeId) {
    // A failed creation leaves a null slot, so a later call looks the row up again.
    std::unique_ptr<AIState>& state = m_states[nodeId];
    if (state) {
        return state.get();
    }
    const auto* row = findRow<CDatasetAi_state_nodeData>(nodeId);
    if (const IFactoryState* factory = row ? StateFactoryManager::getSingleton()->getFactory(row->kind) : nullptr) {
        state = factory->create(m_controller->getEntity(), *row, m_controller);
    }
    return state.get();
}
