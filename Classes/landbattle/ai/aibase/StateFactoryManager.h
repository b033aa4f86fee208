// Knows the class of each kind of AI state.
#pragma once

#include "landbattle/ai/aibase/AIFactory.h"
#include "landbattle/ai/aibase/AIState.h"
#include "logic/Logic.h"

#include <memory>

using IFactoryState = IAIFactory<AIState, CDatasetAi_state_nodeData>;
// Leaves only the state class open; product and record are the same for all states.
template <class T>
using TplStateFactory = TplAIFactory<T, AIState, CDatasetAi_state_nodeData>;

// Shared by the StateCenters of all controllers, which find the factory by the row's kind.
class StateFactoryManager : public LogicManual<StateFactoryManager>, public AIFactoryRegister<IFactoryState> {
public:
    // Must come before the first createAIState, which returns null for a kind that is not
    // registered.
    void init() override {
        addStandingStates();
        addWalkingStates();
        addClosingStates();
        addEvadingStates();
        addCastingStates();
    }
    // Drops the factories only; existing states belong to their centers.
    void destory() override { removeAllFactory(); }

private:
    // Pairs the class, named explicitly, with the kind that table rows use for it.
    template <class T>
    void add(AIStateKind kind) {
        addFactory(std::make_unique<TplStateFactory<T>>(kind));
    }

    // Each lies with its classes, in ai/state.
    void addStandingStates();
    void addWalkingStates();
    void addClosingStates();
    void addEvadingStates();
    void addCastingStates();
};
