// Knows the class of each kind of AI condition.
#pragma once

#include "landbattle/ai/aibase/AICondition.h"
#include "landbattle/ai/aibase/AIFactory.h"
#include "logic/Logic.h"

#include <memory>

using IFactoryCondition = IAIFactory<AICondition, CDatasetAi_conditionData>;
// Fixes the product and the record, leaving only the condition class to be named.
template <class T>
using TplConditionFactory = TplAIFactory<T, AICondition, CDatasetAi_conditionData>;

// One register serves all controllers: their ConditionCenters look up a row's kind here.
class ConditionFactoryManager : public LogicManual<ConditionFactoryManager>,
                                public AIFactoryRegister<IFactoryCondition> {
public:
    // Has to run before conditions are created, because a kind that is not yet registered yields
    // null.
    void init() override {
        addEntityConditions();
        addRangeConditions();
        addSkillConditions();
        addWorldConditions();
    }
    // Conditions already made are unaffected, since their centers own them.
    void destory() override { removeAllFactory(); }

private:
    // T is named by the caller, as it cannot be deduced from the kind.
    template <class T>
    void add(AIConditionKind kind) {
        addFactory(std::make_unique<TplConditionFactory<T>>(kind));
    }

    // Each lies with its classes, in ai/condition.
    void addEntityConditions();
    void addRangeConditions();
    void addSkillConditions();
    void addWorldConditions();
};
